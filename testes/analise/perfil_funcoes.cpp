/*
 * Pins the small numeric helpers that the profile analyses are built from, and the texts that show
 * their figures. Each test feeds a short synthetic series whose answer can be worked out by hand,
 * so the expected numbers also document the rounding, the edge handling and the units. Durations
 * come back in samples, while instants come back in seconds, found by dividing the index by the
 * rate. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"

using nucleo::NivelMedido;

namespace {

std::vector<double> plano(std::size_t n, double valor) { return std::vector<double>(n, valor); }

TEST(FuncoesAnalise, AmostrasEmPorBaixoEPeloMenosUma) {
    EXPECT_EQ(nucleo::amostrasEm(0.0005, 100e3), 50u);
    EXPECT_EQ(nucleo::amostrasEm(0.0005, 1000.0), 1u);
    // The product is cut, not rounded: 0.002 s x 2999 Hz = 5.998 gives 5. At 1000 Hz the 0.5
    // sample above becomes 1, and so do zero, negative and NaN rates, so a caller can use the
    // result as a block size or divisor.
    EXPECT_EQ(nucleo::amostrasEm(0.002, 2999.0), 5u);
    EXPECT_EQ(nucleo::amostrasEm(0.02, 0.0), 1u);
    EXPECT_EQ(nucleo::amostrasEm(0.02, -5.0), 1u);
    EXPECT_EQ(nucleo::amostrasEm(0.02, std::numeric_limits<double>::quiet_NaN()), 1u);
    // An infinite rate must give a huge count; converting infinity straight to an integer is
    // undefined in C++.
    EXPECT_GT(nucleo::amostrasEm(1.0, std::numeric_limits<double>::infinity()), 1u << 30);
}

TEST(FuncoesAnalise, MediasPorBlocoDescartaOBlocoIncompleto) {
    const std::vector<double> dez = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Blocks 1-3, 4-6 and 7-9 average 2, 5 and 8; the leftover 10 is dropped. A block of 0 or 1
    // returns the input, and a block longer than the series leaves nothing.
    EXPECT_EQ(nucleo::mediasPorBloco(dez, 3), (std::vector<double>{2, 5, 8}));
    EXPECT_EQ(nucleo::mediasPorBloco(dez, 0), dez);
    EXPECT_EQ(nucleo::mediasPorBloco(dez, 1), dez);
    EXPECT_TRUE(nucleo::mediasPorBloco(dez, 11).empty());
    EXPECT_TRUE(nucleo::mediasPorBloco({}, 4).empty());
}

TEST(FuncoesAnalise, DuracoesNoNivelSemAPrimeiraNemAUltimaAberta) {
    // começa no meio de uma corrida alta de 3; depois baixa 4, alta 5, baixa 2, alta aberta
    std::vector<double> onda;
    for (const auto& [valor, n] : {std::pair{5.0, 3}, {0.0, 4}, {5.0, 5}, {0.0, 2}, {5.0, 6}})
        for (int i = 0; i < n; ++i) onda.push_back(valor);
    // The 3 high samples at the start and the 6 at the end have no visible beginning or end, so
    // their true length is unknown and just the 5 remains.
    EXPECT_EQ(nucleo::duracoesNoNivel(onda, 2.5, 0.5, NivelMedido::alto), (std::vector<std::size_t>{5}));
    EXPECT_EQ(nucleo::duracoesNoNivel(onda, 2.5, 0.5, NivelMedido::baixo), (std::vector<std::size_t>{4, 2}));
    EXPECT_TRUE(nucleo::duracoesNoNivel({}, 2.5, 0.5, NivelMedido::alto).empty());

    // a histerese segura o estado: 2,2 e 2,8 ficam dentro da faixa 2,0..3,0
    const std::vector<double> ruidoso = {0, 0, 3.5, 2.2, 2.8, 3.5, 0, 2.8, 2.2, 0, 3.5, 0};
    // The state flips above 3.0 or below 2.0, so 3.5, 2.2, 2.8, 3.5 is one high run of 4, and 0,
    // 2.8, 2.2, 0 one low run of 4.
    EXPECT_EQ(nucleo::duracoesNoNivel(ruidoso, 2.5, 0.5, NivelMedido::alto), (std::vector<std::size_t>{4, 1}));
    EXPECT_EQ(nucleo::duracoesNoNivel(ruidoso, 2.5, 0.5, NivelMedido::baixo), (std::vector<std::size_t>{4}));
}

TEST(FuncoesAnalise, FalhasCurtasAchaQuedaEIgnoraRampaEDegrau) {
    constexpr double taxa = 100e3;
    std::vector<double> rampa(100000);
    // The climb from 0.5 V to 4.5 V takes the whole second, too slow to count as a short fault.
    for (std::size_t i = 0; i < rampa.size(); ++i) rampa[i] = 0.5 + 4.0 * static_cast<double>(i) / rampa.size();
    EXPECT_EQ(nucleo::acharFalhasCurtas(rampa, taxa).quantidade, 0);

    std::vector<double> queda = plano(100000, 2.0);
    for (std::size_t i = 50000; i < 50200; ++i) queda[i] = 1.0;  // 2 ms, 1 V abaixo
    const nucleo::FalhasCurtas f = nucleo::acharFalhasCurtas(queda, taxa);
    EXPECT_EQ(f.quantidade, 1);
    // The deviation keeps its sign: 1 V against a level of 2 V is -1. The time is where the fault
    // starts, 50000 / 100e3 = 0.5 s.
    EXPECT_NEAR(f.maior, -1.0, 1e-9);
    EXPECT_NEAR(f.tempo, 0.5, 1e-9);

    // duas falhas: a mais funda fica como a maior, com o seu instante
    for (std::size_t i = 70000; i < 70100; ++i) queda[i] = 4.0;
    const nucleo::FalhasCurtas duas = nucleo::acharFalhasCurtas(queda, taxa);
    EXPECT_EQ(duas.quantidade, 2);
    // Size is compared without the sign, so +2 V (4 against 2) replaces the earlier -1 V, and the
    // time moves with it to 0.7 s.
    EXPECT_NEAR(duas.maior, 2.0, 1e-9);
    EXPECT_NEAR(duas.tempo, 0.7, 1e-9);

    std::vector<double> degrau = plano(100000, 1.0);
    // The signal never comes back to 1 V, so this is a change of level and not a fault.
    for (std::size_t i = 50000; i < degrau.size(); ++i) degrau[i] = 3.0;
    EXPECT_EQ(nucleo::acharFalhasCurtas(degrau, taxa).quantidade, 0);

    // 80 médias de bloco não deixam nenhum índice para olhar
    std::vector<double> curto = plano(80 * 50, 2.0);
    // Block 40, with 50 samples per block, falls to 0 V in the middle, so a zero count comes from
    // the short length and not from a flat signal.
    for (std::size_t i = 40 * 50; i < 41 * 50; ++i) curto[i] = 0.0;
    EXPECT_EQ(nucleo::acharFalhasCurtas(curto, taxa).quantidade, 0);
    curto.resize(59 * 50);
    EXPECT_EQ(nucleo::acharFalhasCurtas(curto, taxa).quantidade, 0);
}

TEST(FuncoesAnalise, PicosIsoladosSoQuandoRaros) {
    constexpr double taxa = 10e3;
    std::vector<double> faiscas = plano(10000, 0.1);
    // At 10 kHz, 20 ms is 200 samples. The gap is measured from the previous peak, counted or not:
    // 3250 is 25 ms after 3000 but is still skipped, because 3150 lies between them.
    for (const std::size_t i : {1000u, 1001u, 1003u, 3000u, 3150u, 3250u}) faiscas[i] = 8.0;
    // 1001 e 1003 estão a menos de 20 ms de 1000; 3150 a 15 ms de 3000; 3250 a 10 ms de 3150
    EXPECT_EQ(nucleo::acharPicosIsolados(faiscas, taxa), (std::vector<double>{0.1, 0.3}));
    faiscas[6000] = 8.0;
    EXPECT_EQ(nucleo::acharPicosIsolados(faiscas, taxa), (std::vector<double>{0.1, 0.3, 0.6}));

    std::vector<double> quadrada(10000);
    // Half of the samples are high, so these tops are the signal itself and not rare peaks.
    for (std::size_t i = 0; i < quadrada.size(); ++i) quadrada[i] = (i / 50) % 2 ? 5.0 : 0.0;
    EXPECT_TRUE(nucleo::acharPicosIsolados(quadrada, taxa).empty());
    EXPECT_TRUE(nucleo::acharPicosIsolados(plano(1000, 3.0), taxa).empty());
    EXPECT_TRUE(nucleo::acharPicosIsolados(std::vector<double>(15, 0.0), taxa).empty());
}

TEST(FuncoesAnalise, SubtrairSeriesEDesvioPadrao) {
    // The result has the length of the shorter series: 5-1 and 4-1, with the 3 left out.
    EXPECT_EQ(nucleo::subtrairSeries(std::vector<double>{5, 4, 3}, std::vector<double>{1, 1}),
              (std::vector<double>{4, 3}));
    EXPECT_TRUE(nucleo::subtrairSeries({}, std::vector<double>{1}).empty());
    // The sum is divided by n, not n-1: the mean is 2 and sqrt((1+1)/2) = 1, where n-1 would give
    // 1.41.
    EXPECT_DOUBLE_EQ(nucleo::desvioPadrao(std::vector<double>{1, 3}), 1.0);
    EXPECT_DOUBLE_EQ(nucleo::desvioPadrao(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0);
    EXPECT_EQ(nucleo::desvioPadrao(plano(10, 12.0)), 0.0);
    EXPECT_EQ(nucleo::desvioPadrao({}), 0.0);
}

TEST(TextosAnalise, VirgulaDecimalEUnidades) {
    EXPECT_EQ(nucleo::textoVolts(12.6, 2), "12,60 V");
    EXPECT_EQ(nucleo::textoVolts(13.84, 1), "13,8 V");
    EXPECT_EQ(nucleo::textoPorcento(0.5), "50%");
    EXPECT_EQ(nucleo::textoPorcento(0.296), "30%");
    EXPECT_EQ(nucleo::textoHz(50.0), "50,0 Hz");
    EXPECT_EQ(nucleo::textoHz(1250.0), "1,25 kHz");
    // The decimals shrink as the value grows: 50,0 Hz keeps one, 100 Hz has none, and 1250 Hz
    // moves to kHz.
    EXPECT_EQ(nucleo::textoHz(100.0), "100 Hz");
    EXPECT_EQ(nucleo::textoComUnidade(3.14159, 2, "bar"), "3,14 bar");
    // A value that rounds to zero must lose its minus sign, or the screen would show "-0,0 A".
    EXPECT_EQ(nucleo::textoComUnidade(-0.001, 1, "A"), "0,0 A");
}

}  // namespace
