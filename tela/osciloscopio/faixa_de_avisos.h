#pragma once
#include <set>
#include <string>
#include <vector>

#include "tela/osciloscopio/avisos.h"

namespace tela {

// A faixa de avisos sob a barra de cima, sempre com a mesma altura: o primeiro aviso
// na linha, os outros num popup. Um clique no texto de um aviso com chave a põe em
// `ocultos`. Devolve o canal cujo "Corrigir CH" foi clicado, -1 nenhum.
int desenharFaixaDeAvisos(const std::vector<Aviso>& avisos, std::set<std::string>* ocultos);

// O botão pequeno "Corrigir CH" + número, com a sua dica; verdadeiro no clique.
bool botaoCorrigir(int canal);

}  // namespace tela
