#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "guia/ferramentas_guia.h"

namespace {

using Codigos = std::vector<std::uint8_t>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinito = std::numeric_limits<double>::infinity();
// Taxas que não dão amostras e uma tão grande que a conta em inteiros estouraria.
constexpr double taxasSemAmostras[] = {0.0, -1000.0, nan, infinito, -infinito};
constexpr double taxaEnorme = 1e300;

TEST(SerieDe5ms, BlocosInteirosDesdeAPrimeiraAmostra) {
    const nucleo::Escala escala{0.5, -10.0};
    const Codigos codigos{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // 1.000 amostras por segundo: blocos de 5, o de 2 amostras do fim fica de fora.
    EXPECT_EQ(nucleo::serieDe5ms(codigos, 1000.0, escala), (std::vector<double>{5.0, 30.0}));
    // 100 por segundo: a parte inteira 0 sobe para 1.
    const std::vector<double> um = nucleo::serieDe5ms(codigos, 100.0, escala);
    ASSERT_EQ(um.size(), codigos.size());
    EXPECT_EQ(um[3], 10.0);
    // 1.999 por segundo: 9,995 amostras viram 9.
    EXPECT_EQ(nucleo::serieDe5ms(codigos, 1999.0, escala), (std::vector<double>{15.0}));
    // Menos amostras que um bloco.
    EXPECT_TRUE(nucleo::serieDe5ms(codigos, 2600.0, escala).empty());
    EXPECT_TRUE(nucleo::serieDe5ms({}, 1000.0, escala).empty());
}

TEST(SerieDe5ms, TaxaSemAmostrasOuEnorme) {
    const Codigos codigos(1000, 77);
    for (double taxa : taxasSemAmostras) {
        EXPECT_TRUE(nucleo::serieDe5ms(codigos, taxa, {}).empty()) << taxa;
        EXPECT_EQ(nucleo::amostrasPorPonto(taxa, codigos.size()), 0u) << taxa;
        EXPECT_EQ(nucleo::amostraDoPonto(3, taxa, codigos.size()), 0u) << taxa;
    }
    EXPECT_TRUE(nucleo::serieDe5ms(codigos, taxaEnorme, {}).empty());
    EXPECT_EQ(nucleo::amostrasPorPonto(taxaEnorme, codigos.size()), codigos.size() + 1);
    EXPECT_EQ(nucleo::amostraDoPonto(0, taxaEnorme, codigos.size()), 0u);
    EXPECT_EQ(nucleo::amostraDoPonto(3, taxaEnorme, codigos.size()), codigos.size());
    // A taxa que dá um bloco só, do tamanho exato.
    EXPECT_EQ(nucleo::serieDe5ms(codigos, 200'000.0, {}), (std::vector<double>{77.0}));
}

TEST(SerieDe5ms, AmostraDoPonto) {
    EXPECT_EQ(nucleo::amostrasPorPonto(1000.0, 100), 5u);
    EXPECT_EQ(nucleo::amostrasPorPonto(10.0, 100), 1u);
    EXPECT_EQ(nucleo::amostraDoPonto(3, 1000.0, 100), 15u);
    EXPECT_EQ(nucleo::amostraDoPonto(30, 1000.0, 100), 100u);
    EXPECT_EQ(nucleo::amostraDoPonto(std::numeric_limits<std::size_t>::max(), 1000.0, 100), 100u);
}

TEST(IndiceNaSerie, LimitadoETruncado) {
    const std::vector<double> serie(3, 1.0);
    struct Caso {
        double segundos;
        std::size_t indice;
    };
    const Caso casos[] = {{-1.0, 0}, {0.0, 0},  {0.0049, 0}, {0.005, 1},    {0.012, 2},     {0.0149, 2},
                          {0.0151, 3}, {99.0, 3}, {nan, 0},    {infinito, 3}, {-infinito, 0}};
    for (const Caso& c : casos) EXPECT_EQ(nucleo::indiceNaSerie(serie, c.segundos), c.indice) << c.segundos;
    EXPECT_EQ(nucleo::indiceNaSerie({}, 1.0), 0u);
}

TEST(MedianaDoTrecho, MedianaDoIntervaloLimitado) {
    const std::vector<double> serie{5, 1, 4, 2, 3};
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 0, 5), 3.0);
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 1, 3), 4.0);   // {1, 4}: o de cima
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 3, 100), 3.0);  // {2, 3}
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 4, 4), 0.0);
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 3, 2), 0.0);
    EXPECT_EQ(nucleo::medianaDoTrecho(serie, 6, 10), 0.0);
    EXPECT_EQ(serie, (std::vector<double>{5, 1, 4, 2, 3}));
}

TEST(ContarSaturadas, SoOsDoisExtremos) {
    EXPECT_EQ(nucleo::contarSaturadas(Codigos{0, 1, 254, 255, 128, 0, 255, 255}), 5u);
    EXPECT_EQ(nucleo::contarSaturadas(Codigos(1001, 3)), 0u);
    EXPECT_EQ(nucleo::contarSaturadas({}), 0u);
}

// Janelas de 200 códigos (10.000 amostras por segundo): em cada uma, metade em baixo e metade
// em alto, e "picos" amostras isoladas em pico.
Codigos janelas(const std::vector<std::pair<int, int>>& baixoAlto, int picos = 0, int pico = 250) {
    Codigos c;
    for (const auto& [baixo, alto] : baixoAlto)
        for (int k = 0; k < 200; ++k)
            c.push_back(static_cast<std::uint8_t>(k < picos ? pico : k % 2 ? alto : baixo));
    return c;
}

TEST(OndulacaoMediana, JanelasSemAsPontas) {
    bool fora = true;
    const nucleo::Escala escala{-0.1, 3.0};  // o ganho negativo conta pelo módulo
    // Cinco janelas com faixas de 10, 20, 30, 40 e 50 códigos: a mediana é a de 30.
    const Codigos c = janelas({{100, 110}, {100, 120}, {100, 130}, {100, 140}, {100, 150}});
    EXPECT_NEAR(nucleo::ondulacaoMediana(c, 0, c.size(), 10'000.0, escala, fora), 3.0, 1e-12);
    EXPECT_FALSE(fora);

    // k = 1: um pico isolado por janela fica de fora; dois já contam.
    const Codigos um = janelas({{100, 110}, {100, 110}}, 1);
    EXPECT_NEAR(nucleo::ondulacaoMediana(um, 0, um.size(), 10'000.0, escala, fora), 1.0, 1e-12);
    const Codigos dois = janelas({{100, 110}, {100, 110}}, 2);
    EXPECT_NEAR(nucleo::ondulacaoMediana(dois, 0, dois.size(), 10'000.0, escala, fora), 15.0, 1e-12);

    // Só janelas inteiras entre o primeiro e min(fim, tamanho): de 100 a 900 cabem 4, com
    // faixas de 20, 30, 40 e 50 códigos.
    EXPECT_NEAR(nucleo::ondulacaoMediana(c, 100, 900, 10'000.0, escala, fora), 4.0, 1e-12);
    EXPECT_NEAR(nucleo::ondulacaoMediana(c, 200, 1000, 10'000.0, escala, fora), 4.0, 1e-12);
    EXPECT_NEAR(nucleo::ondulacaoMediana(c, 800, 5000, 10'000.0, escala, fora), 5.0, 1e-12);

    // 50.000 por segundo: uma janela de 1.000 com as cinco de 200.
    EXPECT_NEAR(nucleo::ondulacaoMediana(c, 0, c.size(), 50'000.0, escala, fora), 5.0, 1e-12);
}

TEST(OndulacaoMediana, SemJanela) {
    const Codigos c = janelas({{100, 110}, {100, 120}});
    for (double taxa : taxasSemAmostras) {
        bool fora = true;
        EXPECT_EQ(nucleo::ondulacaoMediana(c, 0, c.size(), taxa, {}, fora), 0.0) << taxa;
        EXPECT_FALSE(fora);
    }
    bool fora = true;
    // 10.000 por segundo com menos amostras que o primeiro índice + 200.
    EXPECT_EQ(nucleo::ondulacaoMediana(c, 201, c.size(), 10'000.0, {}, fora), 0.0);
    EXPECT_FALSE(fora);
    EXPECT_EQ(nucleo::ondulacaoMediana(c, std::numeric_limits<std::size_t>::max(), c.size(), 10'000.0, {}, fora), 0.0);
    EXPECT_EQ(nucleo::ondulacaoMediana(c, 0, 199, 10'000.0, {}, fora), 0.0);
    EXPECT_EQ(nucleo::ondulacaoMediana({}, 0, 1000, 10'000.0, {}, fora), 0.0);
    EXPECT_EQ(nucleo::ondulacaoMediana(c, 0, c.size(), taxaEnorme, {}, fora), 0.0);
    EXPECT_FALSE(fora);
}

TEST(OndulacaoMediana, MaisDaMetadeNoFimDaEscala) {
    struct Caso {
        std::vector<std::pair<int, int>> janelas;
        bool fora;
    };
    const Caso casos[] = {
        {{{245, 255}, {245, 255}, {245, 255}, {100, 110}, {100, 110}}, true},
        {{{245, 255}, {0, 10}, {100, 110}, {100, 110}}, false},  // metade não basta
        {{{0, 10}, {245, 255}, {0, 255}}, true},
    };
    for (const Caso& c : casos) {
        const Codigos codigos = janelas(c.janelas);
        bool fora = !c.fora;
        nucleo::ondulacaoMediana(codigos, 0, codigos.size(), 10'000.0, {}, fora);
        EXPECT_EQ(fora, c.fora) << c.janelas.size();
    }
}

}  // namespace
