#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Sonda lambda de banda estreita: faixa, trocas entre rica e pobre e tempo de resposta.
namespace nucleo {

void analisarSondaLambda(ResultadoAnalise& r, std::span<const double> serie, double taxa);

}  // namespace nucleo
