#pragma once
#include <functional>
#include <string>

#include "veiculos/imagens_na_tela.h"

struct ImFont;

namespace tela {

enum class RespostaDaImagemNova { nenhuma, cancelar, guardar };

// O popup "##guardarimagem": a prévia (carregada uma vez, quando ele abre, com `carregar`), o
// tipo, o título e as notas. "Guardar" chama `guardar`, que diz se o popup fecha; "Cancelar"
// e Escape fecham. `motivo` aparece em vermelho acima dos botões quando não é vazio.
RespostaDaImagemNova desenharGuardarImagem(ImagemNova& imagem, ImFont* negrito, const std::string& motivo,
                                           const std::function<void(ImagemNova&)>& carregar,
                                           const std::function<bool()>& guardar);

}  // namespace tela
