#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Fechamento da agulha do bico injetor pelo lado chaveado: a média de muitos pulsos depois do
// desligamento e o calombo que a agulha deixa na descida ao assentar. Preenche também a curva
// média do resultado.
namespace nucleo {

void analisarFechamentoAgulha(ResultadoAnalise& r, std::span<const double> serie, double taxa);

}  // namespace nucleo
