/*
 * Finds a bus's bit rate from the durations between level changes. Equal durations are first
 * merged, then each standard rate in a table is scored by how many short runs last close to a
 * whole number of bits. The first rate that is good enough wins and is refined from the measured
 * runs; 0 means none fitted.
 */
#include "analise/medidas/barramento_taxa.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nucleo {

namespace {

// Em ordem crescente: entre taxas igualmente boas, fica a mais lenta.
constexpr std::array<double, 11> kTaxasCan{10000.0,  20000.0,  33333.3,  50000.0,  83333.3,  100000.0,
                                           125000.0, 250000.0, 500000.0, 800000.0, 1000000.0};
// Must stay in ascending order, since the first acceptable entry is chosen.
constexpr std::array<double, 6> kTaxasSerial{1953.125, 4800.0, 9600.0, 10400.0, 15625.0, 19200.0};

constexpr double kMinimoPorBit = 2.2;
constexpr double kCorridaMaisLonga = 11.0;  // bits
constexpr std::size_t kMinimoDeCorridas = 10;
// Tight enough to separate neighbours: a four-bit run at 10400 bit/s measures 3.69 bits at 9600,
// which is 0.31 off and rejected, while runs of one to three bits fit both.
constexpr double kFolga = 0.3;  // bit
constexpr double kNotaMinima = 0.8;
constexpr double kPertoDaMelhor = 0.97;
constexpr double kBitsNoAjuste = 6.0;

// Corridas de mesma duração juntas, com quantas vezes cada uma aparece.
struct Corrida {
    double duracao;
    double vezes;
};

// Numa lista longa, as durações inteiras (amostras contadas) abaixo do teto vão por uma
// tabela de contagem; as outras ficam uma a uma.
std::vector<Corrida> agrupar(std::span<const double> duracoes) {
    constexpr std::size_t listaLonga = 4096;
    constexpr std::size_t teto = 1u << 16;
    std::vector<Corrida> corridas;
    // The upper limit keeps each 32-bit counter from overflowing even if all durations are equal.
    if (duracoes.size() < listaLonga || duracoes.size() > UINT32_MAX) {
        for (const double f : duracoes) corridas.push_back({f, 1.0});
        return corridas;
    }
    std::vector<std::uint32_t> contagem(teto, 0);  // uma lista longa cabe em 2^32
    for (const double f : duracoes) {
        // Fractions, negatives, NaN and values from 65536 up can't index the table, so they are
        // kept as separate runs.
        if (f >= 0.0 && f < static_cast<double>(teto) && f == std::floor(f))
            ++contagem[static_cast<std::size_t>(f)];
        else
            corridas.push_back({f, 1.0});
    }
    for (std::size_t v = 0; v < teto; ++v)
        if (contagem[v] != 0) corridas.push_back({static_cast<double>(v), static_cast<double>(contagem[v])});
    return corridas;
}

// Fração das corridas curtas que caem perto de um número inteiro de bits.
double notaDaTaxa(const std::vector<Corrida>& corridas, double porBit) {
    double curtas = 0.0;
    double boas = 0.0;
    const double limite = kCorridaMaisLonga * porBit;
    for (const Corrida& c : corridas) {
        // Runs of 11 bits or more are idle time and say little about the rate. The negated test
        // also drops NaN.
        if (!(c.duracao < limite)) continue;
        curtas += c.vezes;
        const double bits = c.duracao / porBit;
        const double g = std::round(bits);
        // A run that rounds to 0 bits still counts in curtas, so a rate that is too slow loses
        // score: a one-bit run at 19200 is half a bit at 9600.
        if (g >= 1.0 && std::abs(bits - g) <= kFolga) boas += c.vezes;
    }
    return curtas >= static_cast<double>(kMinimoDeCorridas) ? boas / curtas : 0.0;
}

// A taxa medida pelas corridas de 1 a 6 bits da taxa escolhida.
double taxaAjustada(const std::vector<Corrida>& corridas, double taxaDeAmostragem, double escolhida) {
    const double porBit = taxaDeAmostragem / escolhida;
    double bits = 0.0;
    double amostras = 0.0;
    for (const Corrida& c : corridas) {
        const double x = c.duracao / porBit;
        const double g = std::round(x);
        if (g >= 1.0 && g <= kBitsNoAjuste && std::abs(x - g) <= kFolga) {
            bits += g * c.vezes;
            amostras += c.duracao * c.vezes;
        }
    }
    // Total bits over total time, so long and frequent runs weigh more. At 1.04 MHz with 10400
    // chosen, runs of 102 and 204 samples give 3 bits in 306 samples, about 10196 bit/s. With no
    // usable run the table value is returned.
    return amostras > 0.0 ? bits * taxaDeAmostragem / amostras : escolhida;
}

}  // namespace

double taxaDeBitsPadrao(std::span<const double> duracoes, double taxaDeAmostragem, bool* poucasAmostrasPorBit,
                        std::span<const double> tabela) {
    if (poucasAmostrasPorBit != nullptr) *poucasAmostrasPorBit = false;
    // Written as a negation so that NaN is rejected along with zero and negative rates.
    if (!(taxaDeAmostragem > 0.0) || !std::isfinite(taxaDeAmostragem)) return 0.0;
    const std::vector<Corrida> corridas = agrupar(duracoes);
    const std::size_t n = tabela.size();
    std::vector<double> notas(n, 0.0);
    bool algumaComPoucas = false;
    double melhor = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double porBit = taxaDeAmostragem / tabela[i];
        // Too few samples per bit to judge this rate: its score stays 0 and it can't be chosen,
        // but the skip is remembered for the caller's warning.
        if (porBit < kMinimoPorBit) {
            algumaComPoucas = true;
            continue;
        }
        notas[i] = notaDaTaxa(corridas, porBit);
        melhor = std::max(melhor, notas[i]);
    }
    // Needs a second pass because the best score must be known first. Data at 9600 also fits
    // 19200, with each run twice as many bits; both score alike and the slower, true rate comes
    // first.
    for (std::size_t i = 0; i < n; ++i)
        if (notas[i] >= kNotaMinima && notas[i] >= kPertoDaMelhor * melhor)
            return taxaAjustada(corridas, taxaDeAmostragem, tabela[i]);
    // Raised only when no rate was good enough and at least one was skipped, so more samples per
    // second might help.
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
