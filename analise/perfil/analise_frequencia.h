#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sinal de pulsos: frequência de um sensor ou comando PWM de um atuador.
namespace nucleo {

enum class ModoPulsos { frequencia, pwm };

void analisarFrequenciaEPwm(ResultadoAnalise& r, std::span<const double> serie, double taxa, ModoPulsos modo);

}  // namespace nucleo
