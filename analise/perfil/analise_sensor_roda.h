#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sensor de roda do ABS com a roda girada à mão: ativo (corrente de 7 e 14 mA) ou passivo
// (indutivo), frequência e regularidade dos períodos.
namespace nucleo {

void analisarSensorRoda(ResultadoAnalise& r, std::span<const double> serie, double taxa);

}  // namespace nucleo
