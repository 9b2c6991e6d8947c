/*
 * Builds the 1-2-5 series of screen times and finds the neighbours of the current one. The
 * searches rely on the ascending order that janelasDaBarra produces.
 */
#include "tela/osciloscopio/janelas_da_barra.h"

#include <cmath>

namespace tela {

namespace {

constexpr double kPrimeiraNormal = 1e-4;
constexpr double kTetoNormal = 60.0;
constexpr double kPrimeiraRapida = 1e-7;
constexpr double kTetoRapido = 1e-3;
constexpr double kFatores[] = {1.0, 2.0, 5.0};

}  // namespace

std::vector<double> janelasDaBarra(bool modoRapido, double janelaMaxima) {
    const double teto = modoRapido ? kTetoRapido : kTetoNormal;
    std::vector<double> escolhas;
    // A potência de 10 sai de pow a cada passo, sem somar o erro das multiplicações.
    for (int e = static_cast<int>(std::lround(std::log10(modoRapido ? kPrimeiraRapida : kPrimeiraNormal)));; ++e) {
        const double w = std::pow(10.0, e);
        // Only the power of 10 is tested against the ceiling, not its multiples: in normal mode 10
        // s passes and gives 10, 20 and 50 s, while 100 s ends the loop.
        if (!(w < teto)) break;
        for (const double m : kFatores) {
            if (w * m <= janelaMaxima * 1.001) escolhas.push_back(w * m);
        }
    }
    return escolhas;
}

bool janelaEscolhida(double janela, double valor) { return std::fabs(janela / valor - 1.0) < 0.01; }

std::optional<double> janelaMenor(const std::vector<double>& escolhas, double janela) {
    // Walking down an ascending list, the first hit is the nearest one. The 0.1 % margin skips the
    // current value despite rounding.
    for (auto v = escolhas.rbegin(); v != escolhas.rend(); ++v) {
        if (*v < 0.999 * janela) return *v;
    }
    return std::nullopt;
}

std::optional<double> janelaMaior(const std::vector<double>& escolhas, double janela) {
    for (const double v : escolhas) {
        if (v > 1.001 * janela) return v;
    }
    return std::nullopt;
}

}  // namespace tela
