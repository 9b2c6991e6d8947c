#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Resolver: o enrolamento de excitação e as saídas seno e cosseno, que juntas devem manter a
// mesma relação com a excitação em qualquer ângulo do rotor.
namespace nucleo {

void analisarResolver(ResultadoAnalise& r, std::span<const double> excitacao, std::span<const double> seno,
                      std::span<const double> cosseno, double taxa);

}  // namespace nucleo
