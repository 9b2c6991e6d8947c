#pragma once
#include <span>
#include <string>

#include "nucleo/resultado_analise.h"

// Sensor de posição linear: faixa, média e falhas curtas ao mover a peça.
namespace nucleo {

void analisarSinalLinear(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade);

}  // namespace nucleo
