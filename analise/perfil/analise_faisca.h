#pragma once
#include <string>
#include <vector>

#include "nucleo/resultado_analise.h"

// Faísca da ignição no primário da bobina, por captador capacitivo em kV ou só pela forma:
// cada disparo, a linha de queima que o segue e as oscilações depois da queima.
namespace nucleo {

// Trabalha sobre a própria cópia da série (tira a mediana e vira o sinal para cima).
void analisarFaisca(ResultadoAnalise& r, std::vector<double> serie, double taxa, const std::string& unidade);

}  // namespace nucleo
