#include "nucleo/estatistica.h"

#include <gtest/gtest.h>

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
    const CasoPercentil casos[] = {
        {{5, 1, 3}, 0.5, 3},  {{5, 1, 3}, 0.99, 3}, {{5, 1, 3}, 1.0, 5}, {{5, 1, 3}, 0.0, 1},
        {{5, 1, 3}, 7.0, 5},  {{5, 1, 3}, -1.0, 1}, {{5, 1, 3}, nan, 1}, {{}, 0.5, 0},
        {{2}, 0.99, 2},
    };
    for (const CasoPercentil& c : casos) EXPECT_EQ(nucleo::percentil(c.serie, c.fracao), c.esperado);
}

TEST(Estatistica, MedianaEOValorDeCimaDosDoisDoMeio) {
    EXPECT_EQ(nucleo::mediana({4, 1, 3, 2}), 3);
    EXPECT_EQ(nucleo::mediana({7, 1, 4}), 4);
    EXPECT_EQ(nucleo::mediana({}), 0);
    EXPECT_EQ(nucleo::medianaDe({10, 20}), 20);
    double noLugar[] = {4, 1, 3, 2};
    EXPECT_EQ(nucleo::medianaNoLugar(noLugar), 3);
    EXPECT_EQ(nucleo::medianaNoLugar({}), 0);
}

}  // namespace
