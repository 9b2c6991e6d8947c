#pragma once
#include <span>
#include <string>

#include "nucleo/resultado_analise.h"

// Linha da bateria (ou corrente de carga): média, ondulação do retificador e os dentes dela.
namespace nucleo {

void analisarOndulacao(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade);

}  // namespace nucleo
