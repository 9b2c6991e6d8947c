/*
 * Checks the transforms and the spectrum built on real samples against results that can be worked
 * out beforehand. The complex transform is compared with a direct sum and with a unit impulse, and
 * then serves as the reference for the real one, so a failure in the first Fft tests also puts
 * RealIgualAComplexa in doubt. The Espectro tests feed synthetic tones, constants and size limits
 * to calcularEspectro and look at sizes, scale, mean and peaks. Each test builds its own input, so
 * none depends on the order of execution.
 */
#include "analise/medidas/frequencias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "analise/medidas/fft.h"

using nucleo::calcularEspectro;
using nucleo::Espectro;

namespace {

using Complexo = std::complex<double>;

// Soma de senoides (frequência em Hz, amplitude) mais um nível constante.
std::vector<float> tons(double taxa, std::size_t n, std::initializer_list<std::pair<double, double>> lista,
                        double nivel = 0.0) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = nivel;
        // Time comes from the index instead of a running sum, so rounding does not pile up along
        // the series.
        const double t = static_cast<double>(i) / taxa;
        for (const auto& [f, a] : lista) x += a * std::sin(2.0 * std::numbers::pi * f * t);
        v[i] = static_cast<float>(x);
    }
    return v;
}

// Reference by definition, with n² products: only fit for small sizes, which is why the 2^16 test
// uses an impulse instead.
std::vector<Complexo> dftDireta(const std::vector<Complexo>& x) {
    const std::size_t n = x.size();
    std::vector<Complexo> s(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t j = 0; j < n; ++j) {
            // The remainder takes whole turns out before cos and sin, keeping the angle within one
            // turn and the reference precise. With n = 512 and j = k = 511, 261121 % 512 leaves 1.
            const double angulo = -2.0 * std::numbers::pi * static_cast<double>((j * k) % n) / static_cast<double>(n);
            s[k] += x[j] * Complexo(std::cos(angulo), std::sin(angulo));
        }
    }
    return s;
}

// Repeatable values with unrelated real and imaginary parts, so that swapped parts or a wrong sign
// change the result.
std::vector<Complexo> serieDeTeste(std::size_t n) {
    std::vector<Complexo> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = {std::sin(1.3 * i) + 0.5, std::cos(0.7 * i * i)};
    return x;
}

// Only the first n positions are compared, so both vectors need at least n; the second may be
// longer, as in RealIgualAComplexa.
double maiorDiferenca(const std::vector<Complexo>& a, const std::vector<Complexo>& b, std::size_t n) {
    double d = 0.0;
    for (std::size_t k = 0; k < n; ++k) d = std::max(d, std::abs(a[k] - b[k]));
    return d;
}

TEST(Fft, IgualATransformadaDireta) {
    for (std::size_t n : {1u, 2u, 4u, 8u, 32u, 64u, 512u}) {
        const std::vector<Complexo> x = serieDeTeste(n);
        // fft overwrites its argument, and x is still needed for the direct sum.
        std::vector<Complexo> y = x;
        nucleo::fft(y);
        EXPECT_LT(maiorDiferenca(y, dftDireta(x), n), 1e-11 * static_cast<double>(n)) << n;
    }
}

// Um impulso na posição 1 dá os próprios giros: com a tabela o erro fica no arredondamento,
// mesmo em 2^16 pontos (o giro avançado por multiplicação erraria mil vezes mais).
TEST(Fft, GirosExatosEmTamanhoGrande) {
    const std::size_t n = std::size_t{1} << 16;
    std::vector<Complexo> x(n);
    x[1] = 1.0;
    nucleo::fft(x);
    double erro = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double angulo = -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        erro = std::max(erro, std::abs(x[k] - Complexo(std::cos(angulo), std::sin(angulo))));
    }
    EXPECT_LT(erro, 1e-14);
}

// A transformada real de N valores em pares e ímpares é a complexa da mesma série,
// até N/2; os tamanhos grandes passam pelas etapas por blocos.
TEST(Fft, RealIgualAComplexa) {
    for (std::size_t n : {2u, 4u, 16u, 128u, 1u << 15, 1u << 17}) {
        const std::vector<Complexo> x = serieDeTeste(n / 2);
        std::vector<double> pares(n / 2), impares(n / 2);
        std::vector<Complexo> completa(n);
        for (std::size_t j = 0; j < n / 2; ++j) {
            pares[j] = x[j].real();
            impares[j] = x[j].imag();
            // Each complex value supplies two consecutive real samples: j = 3 fills positions 6
            // and 7. This is the order fftReal assumes for its even and odd halves.
            completa[2 * j] = x[j].real();
            completa[2 * j + 1] = x[j].imag();
        }
        nucleo::fft(completa);
        std::vector<Complexo> saida;
        nucleo::fftReal(pares, impares, saida);
        ASSERT_EQ(saida.size(), n / 2 + 1);
        // Real input makes the upper half the mirrored conjugate of the lower, so N/2 + 1 values
        // say everything.
        EXPECT_LT(maiorDiferenca(saida, completa, n / 2 + 1), 1e-12 * static_cast<double>(n)) << n;
    }
}

void esperarVazio(const Espectro& e) {
    EXPECT_TRUE(e.magnitudes.empty());
    EXPECT_TRUE(e.picos.empty());
    EXPECT_EQ(e.pontos, 0u);
    EXPECT_EQ(e.passo, 0.0);
    EXPECT_EQ(e.resolucao, 0.0);
    EXPECT_EQ(e.media, 0.0);
    EXPECT_EQ(e.taxa, 0.0);
}

TEST(Espectro, VazioComPoucosValoresOuTaxaInvalida) {
    // 15 is one below the smallest length accepted; the 16-value case in ReducaoEmBlocosInteiros
    // covers the other side.
    esperarVazio(calcularEspectro(std::vector<float>(15, 1.0f), 1000.0, 3));
    for (double taxa : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        // The tones are generated with a valid rate, so only the rate passed to the calculation
        // can cause the empty result.
        esperarVazio(calcularEspectro(tons(1000.0, 200, {{50, 1}}), taxa, 3));
    }
}

// Input length and what it must produce; magnitudes is N/2 + 1 for a transform of N points.
struct CasoTamanho {
    std::size_t valores;
    std::uint64_t pontos;
    std::size_t magnitudes;
    double divisor;  // da taxa
};

TEST(Espectro, ReducaoEmBlocosInteiros) {
    // N is the first power of two that holds twice the points: 1000 points need 2000, hence 2048
    // and 1025 magnitudes. Above 1048576 values blocks are averaged: 3145729 in blocks of 4 gives
    // 786432 points, with one value left over.
    const CasoTamanho casos[] = {
        {16, 16, 17, 1},
        {1000, 1000, 1025, 1},
        {1048576, 1048576, 1048577, 1},  // N = 2^21
        {1048577, 524288, 524289, 2},    // o último valor fica de fora
        {3145729, 786432, 1048577, 4},
    };
    for (const CasoTamanho& c : casos) {
        std::vector<float> v(c.valores);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i % 7);
        const Espectro e = calcularEspectro(v, 1e5, 0);
        EXPECT_EQ(e.pontos, c.pontos) << c.valores;
        EXPECT_EQ(e.magnitudes.size(), c.magnitudes) << c.valores;
        EXPECT_DOUBLE_EQ(e.taxa, 1e5 / c.divisor) << c.valores;
        // 2 × (magnitudes − 1) recovers N, so the step is the reduced rate over N, not over the
        // number of points.
        EXPECT_DOUBLE_EQ(e.passo, e.taxa / (2.0 * static_cast<double>(c.magnitudes - 1))) << c.valores;
        EXPECT_TRUE(e.picos.empty());
    }
}

// Cada ponto é a média do seu bloco: 0, 1, 0, 1 ... em blocos de 2 dá 0,5 constante.
TEST(Espectro, PontosSaoMediasDosBlocos) {
    std::vector<float> v(1048578);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = i % 2 == 0 ? 0.0f : 1.0f;
    const Espectro e = calcularEspectro(v, 1e6, 3);
    EXPECT_EQ(e.pontos, 524289u);
    EXPECT_EQ(e.media, 0.5);
    // Exact zero is possible because 0.5 has no rounding and the mean does not leak into the
    // magnitudes.
    EXPECT_EQ(*std::max_element(e.magnitudes.begin(), e.magnitudes.end()), 0.0f);
    EXPECT_TRUE(e.picos.empty());
}

TEST(Espectro, ConstanteSemPicos) {
    const Espectro e = calcularEspectro(std::vector<float>(1000, 3.25f), 1000.0, 6);
    EXPECT_DOUBLE_EQ(e.media, 3.25);
    ASSERT_EQ(e.magnitudes.size(), 1025u);
    for (float m : e.magnitudes) EXPECT_EQ(m, 0.0f);
    EXPECT_TRUE(e.picos.empty());
}

TEST(Espectro, SenoideDe50HzComAmplitude2) {
    // One second of signal: 50 Hz falls at 163.84 steps, between two bins. The 1.5 level must
    // appear in the mean and not as a peak.
    const Espectro e = calcularEspectro(tons(10000.0, 10000, {{50, 2}}, 1.5), 10000.0, 6);
    EXPECT_DOUBLE_EQ(e.passo, 10000.0 / 32768.0);
    EXPECT_DOUBLE_EQ(e.resolucao, 2.0);
    EXPECT_NEAR(e.media, 1.5, 1e-3);
    ASSERT_EQ(e.picos.size(), 1u);
    EXPECT_NEAR(e.picos[0].frequencia, 50.0, 0.05);
    EXPECT_NEAR(e.picos[0].amplitude, 2.0, 0.02);
}

TEST(Espectro, PicosNaOrdemDaMaiorFaixa) {
    const Espectro e = calcularEspectro(tons(10000.0, 10000, {{300, 0.5}, {1200, 1.0}, {2500, 0.25}}), 10000.0, 6);
    ASSERT_EQ(e.picos.size(), 3u);
    const double esperadas[][2] = {{1200, 1.0}, {300, 0.5}, {2500, 0.25}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(e.picos[i].frequencia, esperadas[i][0], 0.1);
        EXPECT_NEAR(e.picos[i].amplitude, esperadas[i][1], 0.01);
    }
    // With room for one peak, the strongest stays, although 300 Hz comes first in frequency.
    const Espectro um = calcularEspectro(tons(10000.0, 10000, {{300, 0.5}, {1200, 1.0}, {2500, 0.25}}), 10000.0, 1);
    ASSERT_EQ(um.picos.size(), 1u);
    EXPECT_NEAR(um.picos[0].frequencia, 1200.0, 0.1);
}

TEST(Espectro, PicosQueNaoSaoInformados) {
    struct Caso {
        const char* nome;
        std::vector<float> valores;
        std::size_t picos;
    };
    const Caso casos[] = {
        // Mais perto que a resolução (2 Hz): um pico só.
        {"juntos", tons(10000.0, 10000, {{1000, 1.0}, {1001.2, 0.8}}), 1},
        // A menos de 8 distâncias de junção de um tom 30 vezes mais forte.
        {"vizinho pequeno", tons(10000.0, 10000, {{1000, 1.0}, {1010, 1.0 / 30}}), 1},
        // O mesmo tom mais fraco, mas longe: aparece.
        {"longe", tons(10000.0, 10000, {{1000, 1.0}, {1400, 1.0 / 30}}), 2},
    };
    // Six peaks are allowed, so a lower count comes from the rejection rules and not from the
    // limit.
    for (const Caso& c : casos) EXPECT_EQ(calcularEspectro(c.valores, 10000.0, 6).picos.size(), c.picos) << c.nome;
    // Abaixo da resolução (2 Hz) nunca há pico, nem nas faixas 0 e 1 nem na última.
    const Espectro lento = calcularEspectro(tons(10000.0, 10000, {{1.0, 1.0}, {4990, 0.5}}), 10000.0, 6);
    for (const nucleo::Pico& p : lento.picos) {
        // Half a step of slack, about 0.15 Hz, for the position of the peak between bins.
        EXPECT_GE(p.frequencia, lento.resolucao - 0.5 * lento.passo);
        EXPECT_LT(p.frequencia, 4999.0);
    }
}

TEST(Espectro, SemPicosPedidosAindaCalculaAsMagnitudes) {
    const Espectro e = calcularEspectro(tons(10000.0, 10000, {{50, 2}}), 10000.0, 0);
    // 10000 points use N = 32768, hence 16385 magnitudes even with no peaks requested.
    EXPECT_EQ(e.magnitudes.size(), 16385u);
    EXPECT_TRUE(e.picos.empty());
}

TEST(Espectro, ChaoLocal) {
    // With a floor of 1 and a factor of 4 the limit is 4: 4.5 stands out and 3.9 does not.
    std::vector<float> m(2000, 1.0f);
    m[1000] = 4.5f;
    EXPECT_FALSE(nucleo::dentroDoRuido(m, 4.0, 1000));
    m[1000] = 3.9f;
    EXPECT_TRUE(nucleo::dentroDoRuido(m, 4.0, 1000));
    // Menos de 4 vizinhas fora da zona de dentro: não é ruído.
    EXPECT_FALSE(nucleo::dentroDoRuido(std::vector<float>(10, 1.0f), 4.0, 5));
    // Index 2000 is one past the end of m and counts as noise, unlike the case with too few
    // neighbours.
    EXPECT_TRUE(nucleo::dentroDoRuido(m, 4.0, 2000));
}

}  // namespace
