#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/medidas_canal.h"

// Rodas fônicas sintéticas para os testes.
namespace teste {

// Códigos de um sensor Hall: um pulso alto por dente, posicoes - faltam dentes por
// volta. rpm(t) dá a rotação no instante t; fase é a posição inicial, em voltas.
template <class Rpm>
std::vector<std::uint8_t> rodaSintetica(double taxa, double segundos, Rpm rpm, int posicoes = 60, int faltam = 2,
                                        double fase = 0.37) {
    constexpr double fracaoPulso = 0.3;
    std::vector<std::uint8_t> v(static_cast<std::size_t>(segundos * taxa));
    double voltas = fase;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const double p = (voltas - std::floor(voltas)) * posicoes;
        const int dente = static_cast<int>(p);
        v[k] = dente < posicoes - faltam && p - dente < fracaoPulso ? 200 : 40;
        voltas += rpm(static_cast<double>(k) / taxa) / 60.0 / taxa;
    }
    return v;
}

// Pulsos de ciclos de dentes com passo fixo; depois de cada ciclo vem uma falha de
// passosNaFalha passos. Um dente a mais no fim fecha o intervalo da última falha.
inline std::vector<nucleo::Pulso> pulsosDeCiclos(const std::vector<int>& dentesPorCiclo, double passo = 1e-3,
                                                 int passosNaFalha = 3) {
    std::vector<nucleo::Pulso> pulsos;
    double t = 0.01;
    for (int dentes : dentesPorCiclo) {
        for (int d = 0; d < dentes; ++d) {
            pulsos.push_back({t, passo * 0.3, false});
            t += d + 1 < dentes ? passo : passo * passosNaFalha;
        }
    }
    pulsos.push_back({t, passo * 0.3, false});
    return pulsos;
}

}  // namespace teste
