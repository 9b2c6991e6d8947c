/*
 * Checks the path from raw codes to volts, from volts to levels, cycles and periods, and from
 * those to the printed line. The inputs are synthetic waves whose edges fall on known samples, so
 * the expected figures come from simple counting. A cycle runs from one rising edge to the next,
 * so n rises give n - 1 cycles. Flat, empty or non-finite input must still give a printable
 * result.
 */
#include "sonda/medidas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::vector<double> quadrada(std::size_t n, std::size_t periodo, double alto, std::size_t emAlto) {
    std::vector<double> v(n);
    // Each period starts low and ends high: with 1000 and 250, samples 0 to 749 are 0 and 750 to
    // 999 are high.
    for (std::size_t i = 0; i < n; ++i) v[i] = (i % periodo) >= periodo - emAlto ? alto : 0.0;
    return v;
}

TEST(MedidasSonda, VoltsDoCanal) {
    fabricante::DllHantek dll;
    dll.buffers[1] = {127, 128, 0, 255};
    dll.ajustes.zero[1] = 128;
    dll.ajustes.vdiv[1] = 4;
    // Zero at 128 puts 0 V on code 127, so code 128 is one step of 8 × 0.05 / 255 × 10 V and code
    // 0 is 127 steps below.
    const auto v = sonda::voltsDoCanal(dll, 1, 4, 10.0);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_NEAR(v[1], 8 * 0.05 / 255 * 10, 1e-12);
    EXPECT_NEAR(v[2], -127 * 8 * 0.05 / 255 * 10, 1e-12);
    // Nunca além do buffer.
    EXPECT_EQ(sonda::voltsDoCanal(dll, 1, 100, 10.0).size(), 4u);
    dll.ajustes.vdiv[1] = 11;
    // Moves the 0 V code from 127 to 0, so the same code 127 now reads 127 steps, each 8 × 10 /
    // 255 V.
    dll.ajustes.zero[1] = 255;
    EXPECT_NEAR(sonda::voltsDoCanal(dll, 1, 1, 1.0)[0], 127 * 8 * 10.0 / 255, 1e-9);
}

TEST(MedidasSonda, OndaQuadrada) {
    // 0 a 5 V, 1 kHz a 1 MS/s durante 10 ms, começando em baixo.
    const auto m = sonda::medir(quadrada(10000, 1000, 5.0, 500), 1e6);
    EXPECT_EQ(m.minimo, 0.0);
    EXPECT_EQ(m.maximo, 5.0);
    EXPECT_EQ(m.base, 0.0);
    EXPECT_EQ(m.topo, 5.0);
    // Rises fall at samples 500, 1500, up to 9500: ten edges, nine full cycles.
    EXPECT_EQ(m.ciclos, 9);
    EXPECT_NEAR(m.frequencia, 1000.0, 1e-9);
    EXPECT_NEAR(m.ciclo, 0.5, 1e-12);
    EXPECT_NEAR(m.periodoMin, 1e-3, 1e-12);
    EXPECT_NEAR(m.periodoMax, 1e-3, 1e-12);

    const auto estreita = sonda::medir(quadrada(10000, 1000, 5.0, 250), 1e6);
    EXPECT_NEAR(estreita.ciclo, 0.25, 1e-12);
}

TEST(MedidasSonda, PeriodosDiferentes) {
    std::vector<double> v;
    // 50 amostras em baixo e o resto do período em alto; a última subida fecha o quarto ciclo.
    for (std::size_t periodo : {100u, 100u, 200u, 100u, 52u})
        for (std::size_t i = 0; i < periodo; ++i) v.push_back(i < 50 ? 0.0 : 1.0);
    // Rises at 50, 150, 250, 450 and 550 span 500 samples in four cycles. At 1000 samples per
    // second that is 8 Hz on average, with periods from 0.1 to 0.2 s.
    const auto m = sonda::medir(v, 1000.0);
    EXPECT_EQ(m.ciclos, 4);
    EXPECT_NEAR(m.periodoMin, 0.1, 1e-12);
    EXPECT_NEAR(m.periodoMax, 0.2, 1e-12);
    EXPECT_NEAR(m.frequencia, 4 * 1000.0 / 500.0, 1e-9);
}

TEST(MedidasSonda, SemCiclos) {
    // Vazia, plana e com taxa 0.
    EXPECT_EQ(sonda::medir({}, 1e6).maximo, 0.0);
    const auto plana = sonda::medir(std::vector<double>(50, 2.0), 1e6);
    EXPECT_EQ(plana.minimo, 2.0);
    EXPECT_EQ(plana.topo, 2.0);
    EXPECT_EQ(plana.ciclos, 0);
    // Without a rate there is no time base, so cycles are dropped while the levels are still
    // measured.
    const auto semTaxa = sonda::medir(quadrada(4000, 1000, 5.0, 500), 0.0);
    EXPECT_EQ(semTaxa.ciclos, 0);
    EXPECT_EQ(semTaxa.topo, 5.0);

    // Uma só subida.
    std::vector<double> degrau(1000, 0.0);
    // One rise has no second edge to close a cycle, so the timing fields stay at zero.
    std::fill(degrau.begin() + 500, degrau.end(), 5.0);
    const auto d = sonda::medir(degrau, 1e6);
    EXPECT_EQ(d.ciclos, 0);
    EXPECT_EQ(d.frequencia, 0.0);
    EXPECT_EQ(d.ciclo, 0.0);
    EXPECT_EQ(d.periodoMin, 0.0);
}

// Volts não finitos (ponta enorme, NaN da biblioteca) não chegam a índice do histograma.
TEST(MedidasSonda, VoltsNaoFinitosNaoViramIndice) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last case holds finite values, but its range of 2e308 overflows a double to infinity.
    const std::vector<double> casos[] = {
        {0.0, inf, 0.0, inf},
        {-inf, 1.0, inf},
        {nan, 1.0, 2.0, nan},
        {0.0, 5.0, nan, 5.0, 0.0, 5.0},
        {1e308, -1e308, 1e308},
    };
    // No exact figures are required: the call must return, with a count that isn't negative and a
    // line that can be printed.
    for (const auto& v : casos) {
        const sonda::Medidas m = sonda::medir(v, 1e6);
        EXPECT_GE(m.ciclos, 0);
        EXPECT_FALSE(sonda::linhaDeMedidas(1, m).empty());
    }
}

TEST(MedidasSonda, OndulacaoDentroDaHistereseNaoEBorda) {
    // Níveis 0 e 10 V; oscilação de 4 a 6 V (dentro de meio ± 2 V) não conta.
    std::vector<double> v;
    for (int ciclo = 0; ciclo < 5; ++ciclo) {
        for (int i = 0; i < 40; ++i) v.push_back(0.0);
        for (int i = 0; i < 40; ++i) v.push_back(10.0);
        // Comes after the high part and stays above the 3 V lower threshold, so the signal still
        // counts as high until the next zeros. Each round of 100 samples therefore adds one rise.
        for (int i = 0; i < 20; ++i) v.push_back(i % 2 ? 4.0 : 6.0);
    }
    const auto m = sonda::medir(v, 1000.0);
    EXPECT_EQ(m.ciclos, 4);
    EXPECT_NEAR(m.periodoMin, 0.1, 1e-12);
    EXPECT_NEAR(m.periodoMax, 0.1, 1e-12);
}

TEST(MedidasSonda, LinhaDeMedidas) {
    sonda::Medidas m;
    m.minimo = -0.25;
    m.maximo = 4.9876;
    m.base = 0.0;
    m.topo = 4.5;
    m.frequencia = 1234.5678;
    m.ciclo = 0.4567;
    m.ciclos = 9;
    m.periodoMin = 0.000812345;
    m.periodoMax = 0.001;
    // Peak to peak is 4.9876 + 0.25 = 5.238, while amplitude is top minus base. Periods go in as
    // seconds and come out in microseconds.
    EXPECT_EQ(sonda::linhaDeMedidas(3, m),
              "  CH3: min -0.250 V, max 4.988 V, pp 5.238 V, amplitude 4.500 V, base 0.000 V, freq 1234.568 Hz, "
              "ciclo 45.7%, ciclos 9, período 812.35 a 1000.00 us\n");
}

}  // namespace
