#pragma once
#include <string>
#include <vector>

#include <imgui.h>

#include "tela/osciloscopio/rotulos_de_valor.h"

// Valores escritos sobre o gráfico atual: os pontos nas ondas e os rótulos em caixas,
// empilhados sem se cobrir (sob o mouse) ou soltos (nas réguas).
namespace tela {

// Ponto cheio na cor do canal com um anel na cor do fundo do gráfico.
void pontoDoValor(ImVec2 centro, float raio, float espessuraDoAnel, int canal);
// Caixa do rótulo (fundo dos rótulos, cantos redondos) com o texto na cor do canal, o
// canto de cima à esquerda dado.
void caixaDoRotulo(ImVec2 canto, const std::string& texto, int canal);
// Tamanho da caixa de um texto, com as margens.
ImVec2 tamanhoDoRotulo(const std::string& texto);

// Os rótulos empilhados, à direita dos pontos (ou à esquerda perto da borda direita).
void desenharRotulosEmpilhados(std::vector<RotuloDeValor>& rotulos);

}  // namespace tela
