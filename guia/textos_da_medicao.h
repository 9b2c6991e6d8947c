#pragma once
#include <cstddef>
#include <string>

#include "guia/catalogo_guias.h"

// Os textos que mudam com o relógio na gravação e o conselho do fim de um teste guiado.
namespace nucleo {

// A bomba: "Prepare-se" (0), "LIGUE a chave" (1) ou "DESLIGUE a chave" (2).
int pedidoDaBomba(double segundos, bool demo, bool chaveLigada);
// "Vez n de 10" e a contagem: ", começa em ", ", desligue em " ou ", ligue em " + segundos
// arredondados para cima + " s".
std::string vezDaBomba(double segundos, bool demo, std::size_t marcas);
// "Passo n de 4, faltam s s", com n no máximo 4.
std::string passoDaCarga(double segundos, bool demo);

// O que fazer antes de soltar as pontas.
const char* conselhoDeFechamento(const Guia& guia);

}  // namespace nucleo
