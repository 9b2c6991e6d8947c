/*
 * Checks the analysis of a toothed wheel read by an inductive sensor, from recognising the signal
 * to finding the teeth. Synthetic waves in volts go straight to analisarRodaIndutiva, or are
 * turned into 8-bit codes for pareceIndutivo and analisarRoda, which has to pick the inductive
 * path by itself. Swapped wires are simulated by negating the wave, and the result must be the
 * same wheel with ondaDesce inverted. The remaining cases pin the limits: record length,
 * decimation factor and waves too weak to yield teeth.
 */
#include "analise/roda/roda_indutiva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "testes/analise/roda_sintetica.h"

using nucleo::AnaliseRodaIndutiva;

namespace {

const nucleo::Escala escala{0.05, -6.35};  // 0,05 V por código, 0 V no código 127

// The step of 0.01 rad gives a period of about 628 samples, so n decides how many periods fit. A 3
// V peak swings 60 codes either side of 127, from 67 to 187, without clipping.
std::vector<std::uint8_t> senoEmCodigos(std::size_t n, double pico) {
    std::vector<float> v(n);
    for (std::size_t k = 0; k < n; ++k) v[k] = static_cast<float>(pico * std::sin(k * 0.01));
    return teste::codigosDe(v, escala);
}

AnaliseRodaIndutiva analisar(const std::vector<float>& v, double taxa) {
    return nucleo::analisarRodaIndutiva(v.data(), v.size(), taxa);
}

// Takes the vector by value, so the caller's wave stays intact. Any constant level changes sign
// too.
std::vector<float> trocarFios(std::vector<float> v) {
    for (float& x : v) x = -x;
    return v;
}

TEST(PareceIndutivo, OndaOuPulsos) {
    const std::vector<std::uint8_t> seno = senoEmCodigos(5000, 3.0);
    const std::vector<std::uint8_t> quadrada = teste::rodaSintetica(100e3, 0.1, [](double) { return 1500.0; });
    const std::vector<std::uint8_t> fraca = senoEmCodigos(5000, 0.1);  // 1 % e 99 % a 0,2 V
    EXPECT_TRUE(nucleo::pareceIndutivo(seno.data(), seno.size(), escala));
    // 1000 samples still hold more than one full period, so both extremes are present; at 999 it
    // is the count alone that refuses the signal.
    EXPECT_TRUE(nucleo::pareceIndutivo(seno.data(), 1000, escala));
    EXPECT_FALSE(nucleo::pareceIndutivo(seno.data(), 999, escala));
    EXPECT_FALSE(nucleo::pareceIndutivo(quadrada.data(), quadrada.size(), escala));
    EXPECT_FALSE(nucleo::pareceIndutivo(fraca.data(), fraca.size(), escala));
    // A mesma onda numa escala de 0,01 V por código não chega a 0,3 V entre os extremos.
    EXPECT_FALSE(nucleo::pareceIndutivo(seno.data(), seno.size(), {0.001, 0.0}));
}

TEST(RodaIndutiva, FatorDeDecimacao) {
    const struct {
        // The factors match taxa / 50e3 rounded to nearest with halves going up, and never below
        // 1: 75e3 gives 1.5 and so 2, 125e3 gives 2.5 and so 3, 10e3 gives 0.2 and so 1.
        double taxa;
        std::size_t fator;
    } casos[] = {{10e3, 1}, {74999, 1}, {75e3, 2}, {500e3, 10}, {1e6, 20}, {125e3, 3}};
    for (const auto& c : casos) EXPECT_EQ(nucleo::fatorDeDecimacaoIndutiva(c.taxa), c.fator) << c.taxa;
    constexpr std::size_t semBloco = std::numeric_limits<std::size_t>::max();
    // Neither quotient fits in a std::size_t, and converting it directly would be undefined
    // behaviour, so the largest value must come back instead.
    EXPECT_EQ(nucleo::fatorDeDecimacaoIndutiva(1e300), semBloco);
    EXPECT_EQ(nucleo::fatorDeDecimacaoIndutiva(std::nan("")), semBloco);
}

TEST(RodaIndutiva, TrechoCurtoOuOndaFraca) {
    teste::RodaIndutiva curta;
    curta.segundos = 0.0019995;  // 1999 valores: 99 médias de 20
    const AnaliseRodaIndutiva r = analisar(curta.valores(), curta.taxa);
    EXPECT_EQ(r.analise.estado, 0);
    EXPECT_FALSE(r.analise.indutivo);
    EXPECT_TRUE(r.ondaDesce);
    EXPECT_FALSE(r.polaridadeClara);
    EXPECT_TRUE(r.amplitudes.empty());
    // 2000 values make exactly 100 averages of 20, the shortest record accepted here.
    curta.segundos = 0.002;
    EXPECT_TRUE(analisar(curta.valores(), curta.taxa).analise.indutivo);

    // Lobos abaixo de 0,12 V nunca armam: nenhum dente nas duas polaridades.
    teste::RodaIndutiva fraca;
    fraca.voltsPor1000rpm = 0.07;  // a onda da falha chega a 0,105 V
    const AnaliseRodaIndutiva f = analisar(fraca.valores(), fraca.taxa);
    EXPECT_EQ(f.analise.estado, 0);
    EXPECT_TRUE(f.analise.dentes.empty());
    // Without teeth ondaDesce still reads true, as in the short record, so it says nothing about
    // the wiring unless polaridadeClara is also true.
    EXPECT_TRUE(f.ondaDesce);
    EXPECT_FALSE(f.polaridadeClara);
}

TEST(RodaIndutiva, Roda60Menos2ComOsFiosDosDoisJeitos) {
    teste::RodaIndutiva onda;
    onda.nivel = 1.5;  // a linha de base sai
    const AnaliseRodaIndutiva certa = analisar(onda.valores(), onda.taxa);
    const AnaliseRodaIndutiva trocada = analisar(trocarFios(onda.valores()), onda.taxa);
    for (const AnaliseRodaIndutiva* r : {&certa, &trocada}) {
        const nucleo::AnaliseRoda& a = r->analise;
        EXPECT_EQ(a.estado, 5);
        EXPECT_EQ(a.dentesPorVolta, 60);
        EXPECT_EQ(a.dentesNaFalha, 2);
        EXPECT_NEAR(a.rpmMedia, 1000.0, 0.5);
        EXPECT_EQ(a.foraDoPadrao, 0);
        EXPECT_TRUE(a.indutivo);
        EXPECT_EQ(a.sentido, 0);
        EXPECT_EQ(a.avisoSentido, "não se mede no sensor indutivo");
        EXPECT_EQ(a.larguraMediana, 0.0);
        // No rotation direction is measured on this path, so every tooth counts in pulsosOutros.
        EXPECT_EQ(a.pulsosOutros, static_cast<int>(a.dentes.size()));
        // Pico a pico de 4 V, pouco menos depois da suavização.
        EXPECT_NEAR(r->amplitudeMediana, 4.0, 0.15);
        EXPECT_EQ(a.amplitude, r->amplitudeMediana);
        EXPECT_EQ(r->amplitudes.size(), a.dentes.size());
        EXPECT_TRUE(r->polaridadeClara);
    }
    EXPECT_TRUE(certa.ondaDesce);
    EXPECT_FALSE(trocada.ondaDesce);
}

TEST(RodaIndutiva, IgualNosDoisJeitosNaoDizALigacao) {
    teste::RodaIndutiva onda;
    // With no wave inside the gap, and the gap resting at 0.2 V (0.1 x the 2 V peak), both
    // polarities see an equally good wheel. The analysis still succeeds, but nothing tells the
    // wirings apart.
    onda.ondaNaFalha = 0.0;
    onda.nivelNaFalha = 0.1;
    const AnaliseRodaIndutiva r = analisar(onda.valores(), onda.taxa);
    EXPECT_EQ(r.analise.estado, 5);
    EXPECT_EQ(r.analise.foraDoPadrao, 0);
    EXPECT_FALSE(r.polaridadeClara);
}

TEST(RodaIndutiva, AnalisarRodaVaiPeloCaminhoIndutivo) {
    teste::RodaIndutiva onda;
    onda.taxa = 500e3;
    onda.rpm = 1500.0;
    // The peak is 1.6 x 1.5 = 2.4 V and the gap wave reaches 3.6 V, inside the roughly ±6.35 V the
    // codes can hold, so nothing clips.
    onda.voltsPor1000rpm = 1.6;
    const std::vector<std::uint8_t> codigos = teste::codigosDe(onda.valores(), escala);
    const nucleo::AnaliseRoda r = nucleo::analisarRoda(codigos.data(), codigos.size(), onda.taxa, escala);
    const std::vector<std::uint8_t> hall = teste::rodaSintetica(onda.taxa, 1.0, [](double) { return 1500.0; });
    const nucleo::AnaliseRoda h = nucleo::analisarRoda(hall.data(), hall.size(), onda.taxa, escala);
    EXPECT_TRUE(r.indutivo);
    EXPECT_FALSE(h.indutivo);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, h.dentesPorVolta);
    EXPECT_EQ(r.dentesNaFalha, h.dentesNaFalha);
    EXPECT_NEAR(r.rpmMedia, h.rpmMedia, 0.5);
    EXPECT_NEAR(r.amplitude, 2 * 1.6 * 1.5, 0.2);

    // Direto dos códigos dá o mesmo que converter o trecho antes.
    std::vector<float> valores;
    for (std::uint8_t c : codigos) valores.push_back(static_cast<float>(escala.valor(c)));
    const AnaliseRodaIndutiva convertido = analisar(valores, onda.taxa);
    // Stops the test on a size mismatch, since the loop below indexes both vectors. The times are
    // compared exactly, so both routes must do the same arithmetic on the same float values.
    ASSERT_EQ(convertido.analise.dentes.size(), r.dentes.size());
    for (std::size_t i = 0; i < r.dentes.size(); ++i) EXPECT_EQ(convertido.analise.dentes[i].tempo, r.dentes[i].tempo);
    EXPECT_EQ(convertido.amplitudeMediana, r.amplitude);
}

}  // namespace
