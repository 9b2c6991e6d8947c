/*
 * Judges each cut cycle against the others and writes the outcome back into the analysis.
 * Alternation in 360 is tested first and ends the comparison, leaving pulsosNormais at -1 and the
 * types untouched. Otherwise a majority pulse count becomes the reference: another count decides
 * the type by itself, and only cycles with the normal count have their first pulse measured
 * against nearby ones. Types and diferentes are not reset here, so the cycles should arrive with
 * their default values.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "analise/roda/ciclos.h"
#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

constexpr std::size_t minimoParaComparar = 4;  // ciclos
constexpr std::size_t vizinhosDeCadaLado = 4;
constexpr std::size_t minimoDeVizinhos = 3;
constexpr std::int32_t maximoDePulsosComparados = 4;
constexpr double desvioDeAngulo = 15.0;           // graus
constexpr double desvioDeLarguraEmAmostras = 3.0;
constexpr double desvioDeLarguraRelativo = 0.3;

// Em 360: seis décimos dos pares vizinhos com pulso num e nenhum no outro.
bool pulsaVoltaSimVoltaNao(const std::vector<CicloMotor>& ciclos) {
    std::size_t trocas = 0;
    for (std::size_t j = 1; j < ciclos.size(); ++j)
        if ((ciclos[j - 1].pulsos == 0) != (ciclos[j].pulsos == 0)) ++trocas;
    // The size test comes first, so an empty list never reaches size() - 1, which would wrap. Six
    // cycles make five pairs and need three changes: 30 >= 30.
    return ciclos.size() >= minimoParaComparar && 10 * trocas >= 6 * (ciclos.size() - 1);
}

// A contagem de pulsos mais comum (no empate, a menor) quando passa da metade dos ciclos.
std::int32_t contagemNormal(const std::vector<CicloMotor>& ciclos) {
    std::map<std::int32_t, std::size_t> vezes;
    for (const CicloMotor& c : ciclos) ++vezes[c.pulsos];
    std::int32_t normal = -1;
    std::size_t maisVezes = 0;
    for (const auto& [pulsos, n] : vezes)
        if (n > maisVezes) {
            maisVezes = n;
            normal = pulsos;
        }
    // Strictly more than half: 5 of 8 cycles set the normal count, 4 of 8 give -1.
    return ciclos.size() >= minimoParaComparar && ciclos.size() < 2 * maisVezes ? normal : -1;
}

// Com a contagem normal: o primeiro pulso contra o dos até quatro vizinhos de cada lado.
void compararPrimeiroPulso(std::vector<CicloMotor>& ciclos, std::size_t j, double taxa) {
    CicloMotor& c = ciclos[j];
    std::vector<double> larguras, angulos;
    // The min keeps the unsigned subtraction from wrapping near the start: j = 2 gives 0.
    const std::size_t de = j - std::min(j, vizinhosDeCadaLado);
    const std::size_t ate = std::min(j + vizinhosDeCadaLado, ciclos.size() - 1);
    for (std::size_t i = de; i <= ate; ++i)
        if (i != j && ciclos[i].pulsos == c.pulsos) {
            larguras.push_back(ciclos[i].largura);
            angulos.push_back(ciclos[i].angulo);
        }
    if (larguras.size() < minimoDeVizinhos) return;
    const double s = medianaDe(std::move(larguras));
    const double am = medianaDe(std::move(angulos));
    // Width is tested before angle, so a cycle off in both is typed by width. At 10000 samples/s
    // and a median of 0.003 s the limit is max(0.0003, 0.0009), so 0.004 s is pulsoLongo.
    if (std::abs(c.largura - s) > std::max(desvioDeLarguraEmAmostras / taxa, desvioDeLarguraRelativo * s)) {
        c.tipo = c.largura < s ? TipoCiclo::pulsoCurto : TipoCiclo::pulsoLongo;
        c.valor = c.largura;
    } else if (std::abs(c.angulo - am) > desvioDeAngulo) {
        c.tipo = c.angulo < am ? TipoCiclo::adiantado : TipoCiclo::atrasado;
        c.valor = std::abs(c.angulo - am);
    }
}

}  // namespace

void compararCiclos(AnaliseCiclos& analise, double taxa) {
    std::vector<CicloMotor>& ciclos = analise.ciclos;
    if (ciclos.empty()) return;
    if (analise.graus == 360 && pulsaVoltaSimVoltaNao(ciclos)) {
        analise.alternado = true;
        return;
    }
    analise.pulsosNormais = contagemNormal(ciclos);
    if (analise.pulsosNormais < 0) return;
    const std::int32_t normal = analise.pulsosNormais;
    for (std::size_t j = 0; j < ciclos.size(); ++j) {
        CicloMotor& c = ciclos[j];
        if (c.pulsos != normal) {
            c.tipo = c.pulsos == 0 ? TipoCiclo::semPulso
                     : c.pulsos > normal ? TipoCiclo::pulsosAMais
                                         : TipoCiclo::pulsosAMenos;
            // With no pulses this yields the normal count itself, as semPulso requires.
            c.valor = std::abs(c.pulsos - normal);
        } else if (normal >= 1 && normal <= maximoDePulsosComparados) {
            compararPrimeiroPulso(ciclos, j, taxa);
        }
        if (c.tipo != TipoCiclo::igual) ++analise.diferentes;
    }
}

}  // namespace nucleo
