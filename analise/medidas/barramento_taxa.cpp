#include "analise/medidas/barramento_taxa.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace nucleo {

namespace {

// Em ordem crescente: entre taxas igualmente boas, fica a mais lenta.
constexpr std::array<double, 11> kTaxasCan{10000.0,  20000.0,  33333.3,  50000.0,  83333.3,  100000.0,
                                           125000.0, 250000.0, 500000.0, 800000.0, 1000000.0};
constexpr std::array<double, 6> kTaxasSerial{1953.125, 4800.0, 9600.0, 10400.0, 15625.0, 19200.0};

constexpr double kMinimoPorBit = 2.2;
constexpr double kCorridaMaisLonga = 11.0;  // bits
constexpr std::size_t kMinimoDeCorridas = 10;
constexpr double kFolga = 0.3;  // bit
constexpr double kNotaMinima = 0.8;
constexpr double kPertoDaMelhor = 0.97;
constexpr double kBitsNoAjuste = 6.0;

// Fração das corridas curtas que caem perto de um número inteiro de bits.
double notaDaTaxa(std::span<const double> duracoes, double porBit) {
    std::size_t curtas = 0;
    std::size_t boas = 0;
    const double limite = kCorridaMaisLonga * porBit;
    for (const double f : duracoes) {
        if (!(f < limite)) continue;
        ++curtas;
        const double bits = f / porBit;
        const double g = std::round(bits);
        if (g >= 1.0 && std::abs(bits - g) <= kFolga) ++boas;
    }
    return curtas >= kMinimoDeCorridas ? static_cast<double>(boas) / static_cast<double>(curtas) : 0.0;
}

// A taxa medida pelas corridas de 1 a 6 bits da taxa escolhida.
double taxaAjustada(std::span<const double> duracoes, double taxaDeAmostragem, double escolhida) {
    const double porBit = taxaDeAmostragem / escolhida;
    double bits = 0.0;
    double amostras = 0.0;
    for (const double f : duracoes) {
        const double x = f / porBit;
        const double g = std::round(x);
        if (g >= 1.0 && g <= kBitsNoAjuste && std::abs(x - g) <= kFolga) {
            bits += g;
            amostras += f;
        }
    }
    return amostras > 0.0 ? bits * taxaDeAmostragem / amostras : escolhida;
}

}  // namespace

double taxaDeBitsPadrao(std::span<const double> duracoes, double taxaDeAmostragem, bool* poucasAmostrasPorBit,
                        std::span<const double> tabela) {
    if (poucasAmostrasPorBit != nullptr) *poucasAmostrasPorBit = false;
    if (!(taxaDeAmostragem > 0.0) || !std::isfinite(taxaDeAmostragem)) return 0.0;
    const std::size_t n = tabela.size();
    std::vector<double> notas(n, 0.0);
    bool algumaComPoucas = false;
    double melhor = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double porBit = taxaDeAmostragem / tabela[i];
        if (porBit < kMinimoPorBit) {
            algumaComPoucas = true;
            continue;
        }
        notas[i] = notaDaTaxa(duracoes, porBit);
        melhor = std::max(melhor, notas[i]);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (notas[i] >= kNotaMinima && notas[i] >= kPertoDaMelhor * melhor)
            return taxaAjustada(duracoes, taxaDeAmostragem, tabela[i]);
    if (poucasAmostrasPorBit != nullptr) *poucasAmostrasPorBit = algumaComPoucas && melhor < kNotaMinima;
    return 0.0;
}

double taxaDeBitsCan(std::span<const double> duracoes, double taxaDeAmostragem, bool* poucasAmostrasPorBit) {
    return taxaDeBitsPadrao(duracoes, taxaDeAmostragem, poucasAmostrasPorBit, kTaxasCan);
}

double taxaDeBitsSerial(std::span<const double> duracoes, double taxaDeAmostragem, bool* poucasAmostrasPorBit) {
    return taxaDeBitsPadrao(duracoes, taxaDeAmostragem, poucasAmostrasPorBit, kTaxasSerial);
}

}  // namespace nucleo
