/*
 * Checks percentiles and medians that return an element of the series and not an interpolated
 * value. Short tables fix the rules for rounding, limits and empty input. A second stage builds
 * seven long series of different shapes and compares the results with the same positions of a
 * fully sorted copy.
 */
#include "nucleo/estatistica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct CasoPercentil {
    std::vector<double> serie;
    double fracao;
    double esperado;
};

TEST(Estatistica, PercentilSemInterpolacao) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The position is floor((n - 1) * fraction) in sorted order: for three values and 0.99,
    // floor(1.98) is 1, which gives 3. Fractions outside 0 to 1 go to the nearest end, NaN acts as
    // 0 and an empty series gives 0.
    const CasoPercentil casos[] = {
        {{5, 1, 3}, 0.5, 3},  {{5, 1, 3}, 0.99, 3}, {{5, 1, 3}, 1.0, 5}, {{5, 1, 3}, 0.0, 1},
        {{5, 1, 3}, 7.0, 5},  {{5, 1, 3}, -1.0, 1}, {{5, 1, 3}, nan, 1}, {{}, 0.5, 0},
        {{2}, 0.99, 2},
    };
    for (const CasoPercentil& c : casos) EXPECT_EQ(nucleo::percentil(c.serie, c.fracao), c.esperado);
}

TEST(Estatistica, MedianaEOValorDeCimaDosDoisDoMeio) {
    // Sorted, the values are 1, 2, 3, 4, and position 4 / 2 holds 3, the upper of the two middle
    // ones.
    EXPECT_EQ(nucleo::mediana({4, 1, 3, 2}), 3);
    EXPECT_EQ(nucleo::mediana({7, 1, 4}), 4);
    EXPECT_EQ(nucleo::mediana({}), 0);
    EXPECT_EQ(nucleo::medianaDe({10, 20}), 20);
    double noLugar[] = {4, 1, 3, 2};
    EXPECT_EQ(nucleo::medianaNoLugar(noLugar), 3);
    EXPECT_EQ(nucleo::medianaNoLugar({}), 0);
}

// Séries longas vão pela seleção por amostra: o resultado é sempre o da ordenação.
TEST(Estatistica, SerieLongaDaOMesmoQueOrdenar) {
    // The fixed seed makes the series the same on each run. The unsigned multiplication wraps by
    // definition, and the upper 24 bits divided by 2^24 give a number from 0 up to but not
    // including 1.
    std::uint32_t semente = 11;
    const auto sorteio = [&] {
        semente = semente * 1664525u + 1013904223u;
        return static_cast<double>(semente >> 8) / 16777216.0;
    };
    constexpr std::size_t n = 100003;
    std::vector<std::vector<double>> series(7, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        series[0][i] = sorteio() - 0.5;                              // ao acaso, com negativos
        series[1][i] = 3.0;                                          // todos iguais
        series[2][i] = i % 58 == 0 ? 3.0 : 1.0;                      // periódica, como uma roda
        series[3][i] = static_cast<double>(i);                       // já em ordem
        series[4][i] = -static_cast<double>(i);                      // ao contrário
        series[5][i] = std::floor(sorteio() * 4.0);                  // poucos valores
        series[6][i] = i % 48 == 0 ? 1e9 : static_cast<double>(i);  // a amostra só vê 1e9
    }
    for (const std::vector<double>& s : series) {
        std::vector<double> ordenada = s;
        std::sort(ordenada.begin(), ordenada.end());
        EXPECT_EQ(nucleo::mediana(s), ordenada[n / 2]);
        // These fractions reach both ends and the inside. With n = 100003, 0.01 gives
        // floor(1000.02), position 1000.
        for (double f : {0.0, 0.01, 0.3, 0.99, 1.0})
            EXPECT_EQ(nucleo::percentil(s, f), ordenada[static_cast<std::size_t>(std::floor((n - 1) * f))]);
    }
}

}  // namespace
