#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sensor de detonação respondendo a batidas leves no bloco do motor.
namespace nucleo {

void analisarDetonacao(ResultadoAnalise& r, std::span<const double> serie, double taxa);

}  // namespace nucleo
