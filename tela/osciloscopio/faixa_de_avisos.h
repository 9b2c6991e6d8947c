#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tela/osciloscopio/avisos.h"

namespace tela {

// A faixa de avisos sob a barra de cima, sempre com a mesma altura: o primeiro aviso
// na linha, os outros num popup. Um clique no texto de um aviso com chave a põe em
// `ocultos`; `corrigir` desenha o botão "Corrigir CH" de um canal.
void desenharFaixaDeAvisos(const std::vector<Aviso>& avisos, std::set<std::string>* ocultos,
                           const std::function<void(int canal)>& corrigir);

// O botão pequeno "Corrigir CH" + número, com a sua dica; verdadeiro no clique.
bool botaoCorrigir(int canal);

}  // namespace tela
