#include "nucleo/analise_pulsos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Nível baixo com pulsos altos: cada par é {primeira amostra, largura em amostras}.
std::vector<std::uint8_t> comPulsos(std::size_t n, const std::vector<std::pair<std::size_t, std::size_t>>& pulsos,
                                    std::uint8_t baixo = 40, std::uint8_t alto = 200) {
    std::vector<std::uint8_t> v(n, baixo);
    for (const auto& [inicio, largura] : pulsos) {
        for (std::size_t k = inicio; k < inicio + largura && k < n; ++k) v[k] = alto;
    }
    return v;
}

TEST(AnalisePulsos, PeriodoELargurasSaoMedianasDoIndiceDoMeio) {
    // Pulsos altos de 2, 3 e 4 amostras a cada 10; a taxa de 1000 dá milissegundos.
    const std::vector<std::uint8_t> v = comPulsos(50, {{10, 2}, {20, 3}, {30, 4}, {40, 3}});
    const nucleo::AnalisePulsos a = nucleo::analisarPulsos(v, 1000.0);
    ASSERT_TRUE(a.valido);
    EXPECT_DOUBLE_EQ(a.nivelMedio, 120.0);
    EXPECT_EQ(a.periodos, 3);
    EXPECT_DOUBLE_EQ(a.periodo, 0.010);
    // Altos: 2, 3, 4, 3 ms -> ordenados 2 3 3 4, o do índice 2 é 3 ms (o de cima dos dois do meio).
    ASSERT_EQ(a.altos.size(), 4u);
    EXPECT_DOUBLE_EQ(a.larguraAlta, 0.003);
    EXPECT_DOUBLE_EQ(a.altos[0].inicio, 0.010);
    EXPECT_DOUBLE_EQ(a.altos[0].largura, 0.002);
    // Baixos entre os altos: 8, 7, 6 ms; o começo do sinal não conta, o primeiro cruzamento só dá o estado.
    ASSERT_EQ(a.baixos.size(), 3u);
    EXPECT_DOUBLE_EQ(a.larguraBaixa, 0.007);
    EXPECT_DOUBLE_EQ(a.baixos[0].inicio, 0.012);
}

TEST(AnalisePulsos, NiveisDeixamDeForaTresMilesimosEUsamOsExtremosQuandoPrecisam) {
    struct Caso {
        const char* nome;
        std::vector<std::uint8_t> codigos;
        bool valido;
        double nivelMedio;
    };
    // 2000 amostras: q = 6. Um pulso de 5 amostras fica dentro das 6 deixadas de fora, então os
    // níveis saem iguais e valem os extremos (40 e 200); extremos a menos de 24 códigos: inválido.
    const Caso casos[] = {
        {"pulso raro pelos extremos", comPulsos(2000, {{1000, 5}}), true, 120.0},
        {"extremos perto demais", comPulsos(2000, {{1000, 5}}, 100, 123), false, 0.0},
        {"pulsos na faixa", comPulsos(2000, {{500, 500}, {1500, 300}}, 40, 200), true, 120.0},
        {"plano", std::vector<std::uint8_t>(2000, 77), false, 0.0},
        {"uma subida só já é uma transição", comPulsos(2000, {{1000, 1000}}), true, 120.0},
        {"vazio", {}, false, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const nucleo::AnalisePulsos a = nucleo::analisarPulsos(c.codigos, 1e6);
        EXPECT_EQ(a.valido, c.valido);
        EXPECT_DOUBLE_EQ(a.nivelMedio, c.nivelMedio);
        if (!c.valido) {
            EXPECT_EQ(a.periodos, 0);
            EXPECT_TRUE(a.altos.empty() && a.baixos.empty());
            EXPECT_EQ(a.periodo + a.larguraAlta + a.larguraBaixa, 0.0);
        }
    }
    EXPECT_FALSE(nucleo::analisarPulsos(comPulsos(50, {{10, 2}, {30, 2}}), 0.0).valido);
}

TEST(AnalisePulsos, HistereseIgnoraORuidoPertoDoMeio) {
    // Meio 120, histerese 32: 130 e 110 não mudam o estado.
    std::vector<std::uint8_t> v = comPulsos(60, {{10, 10}, {30, 10}});
    v[5] = 130;
    v[15] = 110;
    v[25] = 150;
    const nucleo::AnalisePulsos a = nucleo::analisarPulsos(v, 1000.0);
    EXPECT_EQ(a.altos.size(), 2u);
    EXPECT_EQ(a.periodos, 1);
    EXPECT_DOUBLE_EQ(a.periodo, 0.020);
}

TEST(Arredondar125, MenorDaSerieAoMenosQuaseIgual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> casos[] = {
        {0.0, 0.0001}, {-1.0, 0.0001},  {0.0001, 0.0001}, {0.00011, 0.0002}, {0.0005, 0.0005},
        {0.1655, 0.2}, {0.2001, 0.2},   {0.2003, 0.5},    {0.1, 0.1},         {4.0, 5.0},
        {5.004, 5.0},  {5.006, 10.0},   {1000.0, 10.0},   {nan, 10.0},
    };
    for (const auto& [entrada, saida] : casos) EXPECT_DOUBLE_EQ(nucleo::arredondar125(entrada), saida) << entrada;
}

}  // namespace
