#pragma once
// Desenho das anotações sobre o gráfico, os itens que as criam e o editor de texto e cor.
#include <optional>
#include <vector>

#include <imgui.h>

#include "tela/osciloscopio/anotacoes.h"
#include "tela/osciloscopio/rotulos.h"

namespace tela {

// Desenha todas (o texto recalcula as suas meias medidas); devolve a do mouse ou -1.
int desenharAnotacoes(std::vector<AnotacaoNaTela>& anotacoes, const AreaDosRotulos& area, ImFont* negrito,
                      bool reageAoMouse);
// Itens "Adicionar texto aqui" e "Adicionar desenho aqui"; devolve o tipo escolhido.
std::optional<TipoAnotacao> itensDeNovaAnotacao(bool mostradas);
// Popup "editarAnotacao"; verdadeiro no quadro em que fecha por "Pronto" ou Escape.
bool editorDaAnotacao(AnotacaoNaTela& anotacao, bool abrir);
// Texto vazio ou só de brancos, tabulações e quebras.
bool textoVazio(const std::string& texto);

}  // namespace tela
