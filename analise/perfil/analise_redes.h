#pragma once
#include <span>

#include "nucleo/resultado_analise.h"

// Saúde elétrica das redes pela forma de onda, sem ler as mensagens: níveis parados e
// ativos contra janelas fixas e a velocidade pelas corridas de bits.
namespace nucleo {

void analisarCan(ResultadoAnalise& r, std::span<const double> canH, std::span<const double> canL, double taxa);
void analisarLin(ResultadoAnalise& r, std::span<const double> serie, double taxa);
// Linha K (ISO 9141 / KWP2000) ou, com mut, a MUT-II: mudam só a dica do fio parado e o
// esperado da velocidade.
void analisarLinhaK(ResultadoAnalise& r, std::span<const double> serie, double taxa, bool mut);

}  // namespace nucleo
