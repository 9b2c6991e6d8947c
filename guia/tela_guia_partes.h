#pragma once
#include "guia/tela_guia.h"

// Peças de desenho comuns às telas dos testes guiados.
namespace tela {

// Em unidades da interface.
float unidades(float u);
// Texto quebrado na largura que sobra, na cor dada (fonte normal).
void textoNaCor(const Cor& cor, const char* texto);
// Texto quebrado numa fonte e num tamanho em pixels (escalados pela interface).
void textoGrande(ImFont* fonte, float pixels, const Cor& cor, const char* texto);
// botaoAlto que, desligado, aparece apagado e não responde.
bool botaoAltoDesligado(const char* rotulo, const Cor& cor, bool desligado);
// "CHn" do canal 0..3 do aparelho.
std::string nomeDoCanal(std::int32_t canal);
// A cor do canal 0..3 do aparelho.
Cor corDoCanal(std::int32_t canal);

}  // namespace tela
