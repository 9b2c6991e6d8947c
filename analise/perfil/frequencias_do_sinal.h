#pragma once
#include <span>
#include <vector>

#include "analise/medidas/frequencias.h"

// As três frequências mais fortes de um trecho, pelo espectro de uma cópia em precisão simples.
namespace nucleo {

std::vector<Pico> frequenciasMaisFortes(std::span<const double> serie, double taxa);

}  // namespace nucleo
