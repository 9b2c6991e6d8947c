#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sensor de duas trilhas (pedal ou borboleta): a trilha 2 segue a 1 numa reta, sem falhas.
namespace nucleo {

void analisarDuasTrilhas(ResultadoAnalise& r, std::span<const double> trilha1, std::span<const double> trilha2,
                         double taxa);

}  // namespace nucleo
