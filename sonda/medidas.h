#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fabricante/dll_hantek.h"

// Volts das amostras da biblioteca e medidas de um canal para a sonda.
namespace sonda {

struct Medidas {
    double minimo = 0.0;
    double maximo = 0.0;
    double base = 0.0;  // nível baixo
    double topo = 0.0;  // nível alto
    double frequencia = 0.0;
    double ciclo = 0.0;  // fração 0..1 em alto
    double periodoMin = 0.0;
    double periodoMax = 0.0;
    std::int32_t ciclos = 0;
};

// Volts das n primeiras amostras do canal (nunca além do buffer), com os ajustes
// em vigor no aparelho e o fator da ponta.
std::vector<double> voltsDoCanal(const fabricante::DllHantek& dll, int canal, std::size_t n, double ponta);

Medidas medir(const std::vector<double>& valores, double taxa);

// "  CH<canal>: min ... V, ..., período ... a ... us" com a quebra de linha; canal de 1 a 4.
std::string linhaDeMedidas(int canal, const Medidas& m);

}  // namespace sonda
