#pragma once
#include <optional>
#include <span>
#include <string>

#include "nucleo/resultado_analise.h"

// Picos repetidos de corrente ou tensão (partida, bomba, bobina pela pinça): o maior e se são
// parecidos entre si.
namespace nucleo {

// teto: o maior valor que o canal mostra (o topo da escala), quando quem chama o conhece; um
// pico que chega nele foi cortado.
void analisarPicos(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade,
                   std::optional<double> teto);

}  // namespace nucleo
