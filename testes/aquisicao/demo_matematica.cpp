// Contas rápidas da demonstração contra as da biblioteca padrão, e as versões em lote
// contra as de um valor.
#include "aquisicao/demo_matematica.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(DemoSeno, ConcordaComABibliotecaPadrao) {
    std::mt19937_64 sorteio(7);
    // Faixas: em torno de zero, tempos de horas de simulação a 10 kHz e argumentos enormes.
    const double faixas[] = {10.0, 1e4, 1e7, 1e10};
    // The allowance grows with the range because a double's spacing does: 1.4e-15 for arguments up
    // to 10, but about 1e-6 for arguments up to 1e10.
    for (const double faixa : faixas) {
        std::uniform_real_distribution<double> d(-faixa, faixa);
        double pior = 0.0;
        for (int i = 0; i < 200000; ++i) {
            const double x = d(sorteio);
            pior = std::max(pior, std::abs(aquisicao::seno(x) - std::sin(x)));
            pior = std::max(pior, std::abs(aquisicao::cosseno(x) - std::cos(x)));
        }
        // O erro fica na ordem do arredondamento do próprio argumento.
        EXPECT_LT(pior, 4e-16 + faixa * 1e-16) << faixa;
    }
}

TEST(DemoSeno, PontosNotaveisEValoresNaoFinitos) {
    constexpr double pi = 3.14159265358979323846;
    EXPECT_EQ(aquisicao::seno(0.0), 0.0);
    EXPECT_EQ(aquisicao::cosseno(0.0), 1.0);
    // Doubles just below 1 are about 1.1e-16 apart, so a tolerance of 1e-16 accepts nothing but
    // 1.0 itself here, and nothing but -1.0 in the cosine check.
    EXPECT_NEAR(aquisicao::seno(pi / 2), 1.0, 1e-16);
    EXPECT_NEAR(aquisicao::cosseno(pi), -1.0, 1e-16);
    EXPECT_NEAR(aquisicao::seno(-pi / 6), -0.5, 1e-16);
    EXPECT_TRUE(std::isnan(aquisicao::seno(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(aquisicao::cosseno(std::numeric_limits<double>::quiet_NaN())));
    // Equality with no tolerance: for an argument this large, seno must return exactly the
    // library's value.
    EXPECT_EQ(aquisicao::seno(1e300), std::sin(1e300));
}

// Mesmos bits, o sinal do zero e NaN inclusive.
bool mesmosBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(DemoPiso, IgualAoFloorBitABit) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The list holds the places where a hand-made floor tends to slip: -0.0 must keep its sign,
    // 0.49999999999999994 rounds up to 1 if 0.5 is added to it, and from 4503599627370496 (2 to
    // the 52nd) on there are no fractions left. The smallest negative double, -5e-324, must go
    // down to -1.
    std::vector<double> valores = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.49999999999999994, -0.49999999999999994,
                                   4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                                   -9007199254740993.0, 1e300, -1e300, inf, -inf, 5e-324, -5e-324,
                                   std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 sorteio(11);
    // The last range goes well past 2 to the 52nd, so it also feeds in large values that are
    // already whole.
    for (const double faixa : {2.0, 1e3, 1e9, 1e17}) {
        std::uniform_real_distribution<double> d(-faixa, faixa);
        for (int i = 0; i < 100000; ++i) valores.push_back(d(sorteio));
    }
    // Each integer is tried with its nearest double on either side, where an error of one unit in
    // the last place would change the result. The total comes to 20 + 400000 + 783 = 400803
    // values, an odd number, which gives the batches below their leftover element.
    for (int k = -130; k <= 130; ++k)
        for (const double x : {std::nextafter(k, -inf), static_cast<double>(k), std::nextafter(k, inf)})
            valores.push_back(x);
    for (const double x : valores) ASSERT_TRUE(mesmosBits(aquisicao::piso(x), std::floor(x))) << x;

    // Em lote (de dois em dois, com um que sobra): frações e restos com os mesmos bits.
    std::vector<double> f(valores.size()), r(valores.size());
    // The batch functions take a callable from index to value instead of an array, so the same
    // lambda serves fracoes and restos.
    const auto valor = [&](std::size_t i) { return valores[i]; };
    aquisicao::fracoes(valores.size(), valor, f.data());
    for (const double periodo : {0.15, 8.0, 1e-3}) {
        aquisicao::restos(valores.size(), valor, periodo, r.data());
        for (std::size_t i = 0; i < valores.size(); ++i)
            ASSERT_TRUE(mesmosBits(r[i], aquisicao::resto(valores[i], periodo))) << valores[i] << " " << periodo;
    }
    for (std::size_t i = 0; i < valores.size(); ++i)
        ASSERT_TRUE(mesmosBits(f[i], aquisicao::fracao(valores[i]))) << valores[i];
}

TEST(DemoSeno, EmLoteIgualAUmAUm) {
    std::mt19937_64 sorteio(3);
    // Tempos de poucos segundos a dias, com passos de 1 / taxa, e argumentos enormes ou não finitos.
    for (const double frequencia : {2.1, 45.0, 628.3185307179587, 62831.85307179586}) {
        for (const double passo : {8e-7, 2e-6, 8e-5}) {
            // 257 is one more than a multiple of both two and four, so each batch version also has
            // a single element to finish.
            std::vector<double> x(257);
            double t = std::uniform_real_distribution<double>(0.0, 1e5)(sorteio);
            // t keeps accumulating from one element to the next, so the arguments advance like the
            // phase of a running signal sampled at a fixed step.
            for (double& v : x) v = frequencia * (t += passo);
            // The huge argument and the NaN sit among ordinary ones, at the first and second
            // places of their groups of four, so their neighbours must still come out with the
            // right bits.
            x[100] = 2e15;
            x[201] = std::numeric_limits<double>::quiet_NaN();
            std::vector<double> s(x.size()), c(x.size());
            aquisicao::senos(x.size(), [&](std::size_t i) { return x[i]; }, s.data());
            aquisicao::cossenos(x.size(), [&](std::size_t i) { return x[i]; }, c.data());
            for (std::size_t i = 0; i < x.size(); ++i) {
                ASSERT_TRUE(mesmosBits(s[i], aquisicao::seno(x[i]))) << frequencia << " " << i;
                ASSERT_TRUE(mesmosBits(c[i], aquisicao::cosseno(x[i]))) << frequencia << " " << i;
            }
            // As duas versões do lote, a de dois em dois e (onde houver AVX2) a de quatro.
            std::vector<decltype(&aquisicao::detalhe_seno::emLoteDeDois)> versoes = {
                aquisicao::detalhe_seno::emLoteDeDois};
            if (aquisicao::temAvx2()) versoes.push_back(aquisicao::detalhe_seno::emLoteDeQuatro);
            for (const auto versao : versoes) {
                std::vector<double> v(x.size());
                // The last argument selects the function: 0 must match the sines and 1, further
                // down, the cosines.
                versao(x.data(), v.data(), x.size(), 0);
                for (std::size_t i = 0; i < x.size(); ++i)
                    ASSERT_TRUE(mesmosBits(v[i], s[i])) << frequencia << " " << i;
                versao(x.data(), v.data(), x.size(), 1);
                for (std::size_t i = 0; i < x.size(); ++i)
                    ASSERT_TRUE(mesmosBits(v[i], c[i])) << frequencia << " " << i;
            }
        }
    }
}

// Distância em ulps entre dois doubles finitos do mesmo sinal.
std::uint64_t ulps(double a, double b) {
    // For doubles of the same sign the bit patterns, read as integers, follow the order of the
    // values, so their difference counts the representable steps between them: 1.0 and the next
    // double above it give 1.
    const auto x = std::bit_cast<std::int64_t>(a), y = std::bit_cast<std::int64_t>(b);
    return static_cast<std::uint64_t>(x > y ? x - y : y - x);
}

TEST(DemoExponencial, AMenosDeUmUlpDaBibliotecaEEmLoteComOsMesmosBits) {
    std::mt19937_64 sorteio(13);
    std::vector<double> x;
    // Os argumentos da demonstração (quase todos em -30..0,5) e a faixa inteira.
    for (const auto& [de, ate] : {std::pair{-30.0, 0.5}, {-700.0, 709.0}, {-1e-8, 1e-8}}) {
        std::uniform_real_distribution<double> d(de, ate);
        for (int i = 0; i < 200000; ++i) x.push_back(d(sorteio));
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {0.0, -0.0, 1.0, -1.0, -700.0, -700.0000000001, 709.0, 709.5, 710.0, -745.2, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()})
        x.push_back(v);
    std::uint64_t pior = 0;
    for (const double v : x) {
        const double e = aquisicao::expo(v);
        // expo cuts to exactly zero below -700, although std::exp(-700.0000000001) is still about
        // 1e-304. The limit is strict, so -700.0 itself goes to the ulp comparison.
        if (v < -700.0) {
            ASSERT_EQ(e, 0.0) << v;
        } else if (std::isnan(v)) {
            ASSERT_TRUE(std::isnan(e));
        } else {
            // At 710 and at inf the library returns infinity, whose bit pattern comes right after
            // that of the largest finite double, so the distance still makes sense there.
            pior = std::max(pior, ulps(e, std::exp(v)));
        }
    }
    EXPECT_LE(pior, 1u);
    EXPECT_EQ(aquisicao::expo(0.0), 1.0);

    std::vector<double> y(x.size());
    std::vector<decltype(&aquisicao::detalhe_exp::emLoteDeDois)> versoes = {aquisicao::detalhe_exp::emLoteDeDois};
    if (aquisicao::temAvx2()) versoes.push_back(aquisicao::detalhe_exp::emLoteDeQuatro);
    for (const auto versao : versoes) {
        // The batch takes the same 600013 arguments, special values at the end, so the extremes
        // meet the last full groups and the NaN is the one left over.
        versao(x.data(), y.data(), x.size());
        for (std::size_t i = 0; i < x.size(); ++i) ASSERT_TRUE(mesmosBits(y[i], aquisicao::expo(x[i]))) << x[i];
    }
}

}  // namespace
