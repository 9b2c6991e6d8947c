/*
 * Estimates engine speed around one history sample: it copies up to 1.5 s of the channel on each
 * side, runs the wheel analysis on the copy and returns the rpm of the nearest valid turn. The
 * result is 0 when no segment holds the sample, the wheel state is below 4 or no turn is valid.
 */
#include "analise/roda/rotacao.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "analise/roda/analise_roda.h"

namespace nucleo {

namespace {

// Parte inteira de segundos x taxa, sem estourar nem aceitar NaN ou negativo.
std::uint64_t amostrasEm(double segundos, double taxa) {
    const double n = std::max(segundos, 0.0) * taxa;
    if (!(n >= 1.0)) return 0;
    // 2^64 is about 1.845e19, so stopping at 1.8e19 keeps the cast below in range.
    if (n >= 1.8e19) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(n);
}

std::uint64_t somarSemEstouro(std::uint64_t a, std::uint64_t b) {
    return a + b < a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

double rotacaoEm(const Historico& h, int canal, std::uint64_t amostra, const Escala& escala) {
    const TrechoHist* g = h.trechoDe(amostra);
    if (!g) return 0.0;
    const std::uint64_t n = amostrasEm(1.5, g->taxa);
    // Subtracting at most amostra keeps the unsigned start from wrapping below 0.
    const std::uint64_t de = std::max({g->primeiro, h.primeiro(), amostra - std::min(n, amostra)});
    const std::uint64_t ate = std::min(somarSemEstouro(amostra, n), g->fim);
    std::vector<std::uint8_t> codigos;
    h.copiarCanal(canal, de, ate, codigos);
    const AnaliseRoda roda = analisarRoda(codigos.data(), codigos.size(), g->taxa, escala);
    if (roda.estado < 4) return 0.0;

    // A volta válida mais perto do instante (distância 0 quando ela o contém).
    const double t = static_cast<double>(amostra - de) / g->taxa;
    double menor = std::numeric_limits<double>::infinity();
    double rpm = 0.0;
    for (const VoltaRoda& v : roda.voltas) {
        if (!v.valida) continue;
        // A turn starting at 1.00 s and lasting 0.05 s is at distance 0 from t = 1.02 and about
        // 0.03 from t = 1.08.
        const double s = roda.dentes[v.primeiroDente].tempo;
        const double distancia = std::max({0.0, s - t, t - s - v.periodo});
        if (distancia < menor) {
            menor = distancia;
            rpm = v.rpm;
        }
    }
    return rpm;
}

}  // namespace nucleo
