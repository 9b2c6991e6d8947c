/*
 * Finds the pulses in one channel's 8-bit samples and sums up their timing. A histogram gives a
 * low and a high level, then a single pass with a hysteresis band around their midpoint finds the
 * edges, and the pulses gathered there are reduced to medians. The 1-2-5 rounding at the end
 * shares no state with the analysis.
 */
#include "nucleo/analise_pulsos.h"

#include <algorithm>
#include <array>

#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

constexpr int kFaixaMinima = 12;       // níveis mais próximos que isso: usa os extremos
constexpr int kFaixaDosExtremos = 24;  // extremos mais próximos que isso: sem pulsos

enum class Estado { indefinido, alto, baixo };

std::vector<double> larguras(const std::vector<PulsoMedido>& pulsos) {
    std::vector<double> l;
    l.reserve(pulsos.size());
    for (const PulsoMedido& p : pulsos) l.push_back(p.largura);
    return l;
}

}  // namespace

AnalisePulsos analisarPulsos(const std::vector<std::uint8_t>& codigos, double taxa) {
    // Written as a negation so that NaN is refused too; the sample times below divide by this
    // rate.
    if (!(taxa > 0.0)) return {};
    std::array<std::uint64_t, 256> contagem{};
    for (const std::uint8_t c : codigos) ++contagem[c];
    // Os níveis deixam de fora três milésimos das amostras de cada ponta.
    const std::uint64_t q = codigos.size() * 3 / 1000;
    // With 10,000 samples q is 30, so the low level is the code of the 31st smallest sample. Below
    // 334 samples q is 0 and the levels are the plain extremes.
    int baixo = 255;
    std::uint64_t acumulado = 0;
    for (int i = 0; i < 256; ++i) {
        acumulado += contagem[static_cast<std::size_t>(i)];
        if (acumulado > q) {
            baixo = i;
            break;
        }
    }
    int alto = 0;
    acumulado = 0;
    for (int i = 255; i >= 0; --i) {
        acumulado += contagem[static_cast<std::size_t>(i)];
        if (acumulado > q) {
            alto = i;
            break;
        }
    }
    // Pulses rare enough to fall inside the discarded tails leave both levels almost equal, so the
    // true extremes get a second chance. Empty input also lands here: menor stays 256, maior stays
    // -1, and the result is invalid.
    if (alto - baixo < kFaixaMinima) {
        int menor = 256;
        int maior = -1;
        for (int i = 0; i < 256; ++i) {
            if (contagem[static_cast<std::size_t>(i)] == 0) continue;
            menor = std::min(menor, i);
            maior = i;
        }
        if (maior - menor < kFaixaDosExtremos) return {};
        baixo = menor;
        alto = maior;
    }

    AnalisePulsos r;
    const double meio = (baixo + alto) / 2.0;
    // Levels 50 and 200 give a midpoint of 125 and h = 30: high starts above 155, low below 95,
    // and codes between them keep the current state, so noise there makes no edges.
    const double h = 0.2 * (alto - baixo);
    std::vector<double> periodos;
    Estado estado = Estado::indefinido;
    bool subiu = false;
    bool desceu = false;
    double ultimaSubida = 0.0;
    double ultimaDescida = 0.0;
    for (std::size_t k = 0; k < codigos.size(); ++k) {
        const double c = codigos[k];
        const double t = static_cast<double>(k) / taxa;
        if (c > meio + h && estado != Estado::alto) {
            // Leaving indefinido is not an edge, because the signal may have been at that level
            // before the first sample.
            if (estado == Estado::baixo) {
                r.valido = true;
                if (desceu) r.baixos.push_back({ultimaDescida, t - ultimaDescida});
                if (subiu) periodos.push_back(t - ultimaSubida);
                ultimaSubida = t;
                subiu = true;
            }
            estado = Estado::alto;
        } else if (c < meio - h && estado != Estado::baixo) {
            if (estado == Estado::alto) {
                r.valido = true;
                if (subiu) r.altos.push_back({ultimaSubida, t - ultimaSubida});
                ultimaDescida = t;
                desceu = true;
            }
            estado = Estado::baixo;
        }
    }
    // One edge is enough to be valid, so the lists and the period count may still be empty.
    if (!r.valido) return {};
    r.nivelMedio = meio;
    // The count has to be taken before the vector is moved away on the next line.
    r.periodos = static_cast<std::int32_t>(periodos.size());
    r.periodo = mediana(std::move(periodos));
    r.larguraAlta = mediana(larguras(r.altos));
    r.larguraBaixa = mediana(larguras(r.baixos));
    return r;
}

double arredondar125(double segundos) {
    constexpr std::array<double, 15> kSerie = {0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02,
                                               0.05,   0.1,    0.2,    0.5,   1.0,   2.0,   5.0};
    for (const double v : kSerie) {
        // The 0.1% slack absorbs rounding: 0.0010005 s still gives 0.001 instead of jumping to
        // 0.002.
        if (v >= 0.999 * segundos) return v;
    }
    return 10.0;
}

}  // namespace nucleo
