#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Fases do gerador: tensão eficaz de cada par, equilíbrio e fase encostada no metal.
namespace nucleo {

void analisarFasesGerador(ResultadoAnalise& r, std::span<const double> canalA, std::span<const double> canalB,
                          std::span<const double> canalC, double taxa);

}  // namespace nucleo
