#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sensor de etanol (flex): frequência dá o teor de etanol, largura do pulso a temperatura.
namespace nucleo {

void analisarSensorEtanol(ResultadoAnalise& r, std::span<const double> serie, double taxa);

}  // namespace nucleo
