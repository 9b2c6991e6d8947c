// Seno e cosseno rápidos da demonstração contra os da biblioteca padrão.
#include "aquisicao/demo_matematica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(DemoSeno, ConcordaComABibliotecaPadrao) {
    std::mt19937_64 sorteio(7);
    // Faixas: em torno de zero, tempos de horas de simulação a 10 kHz e argumentos enormes.
    const double faixas[] = {10.0, 1e4, 1e7, 1e10};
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
    EXPECT_NEAR(aquisicao::seno(pi / 2), 1.0, 1e-16);
    EXPECT_NEAR(aquisicao::cosseno(pi), -1.0, 1e-16);
    EXPECT_NEAR(aquisicao::seno(-pi / 6), -0.5, 1e-16);
    EXPECT_TRUE(std::isnan(aquisicao::seno(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(aquisicao::cosseno(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(aquisicao::seno(1e300), std::sin(1e300));
}

}  // namespace
