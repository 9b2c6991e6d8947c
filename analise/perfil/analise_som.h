#pragma once
#include <optional>
#include <span>
#include <string>

#include "nucleo/resultado_analise.h"

// Microfone ou transdutor de vibração: nível, frequências mais fortes e uma batida que se repete.
namespace nucleo {

void analisarSom(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade);

// Período (segundos) de uma batida que se repete, pela autocorrelação da envoltória em blocos de
// 2 ms, de 10 ms a 1 s; vazio quando nada se repete ou quando a envoltória não sobe a 1,8 vezes a
// própria média (um som constante, cujos blocos só batem com o tom).
std::optional<double> periodoDaBatida(std::span<const double> serie, double taxa);

}  // namespace nucleo
