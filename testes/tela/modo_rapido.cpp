// Base de tempo das fotos do modo rápido e o plano de memória.
#include <gtest/gtest.h>

#include "tela/modo_rapido.h"

namespace {

TEST(ModoRapido, BaseDeTempoPelaJanelaEPelosCanais) {
    struct Caso {
        double janela;
        int canais;
        int passo;
        double taxa;
        int amostras;
    };
    const Caso casos[] = {
        {0.0001, 1, 7, 5e8, 62976},     // 1 GSa/s daria 125 000 amostras
        {0.0001, 2, 8, 2.5e8, 31744},
        {0.0001, 4, 9, 1.25e8, 15872},
        {0.0001, 3, 9, 1.25e8, 15872},
        {0.00001, 1, 0, 1e9, 12800},
        {0.000001, 1, 0, 1e9, 4096},    // 1 250 amostras sobem para 4096
        {1e-9, 1, 0, 1e9, 4096},        // abaixo de 100 ns vale 100 ns
        {0.0001, 0, 7, 5e8, 62976},     // nenhum canal conta como um
        {0.001, 4, 12, 125e6 / 10.0, 15872},
        {1.0, 1, 11, 125e6 / 5.0, 31744},  // acima de 1 ms vale 1 ms
    };
    for (const Caso& c : casos) {
        const tela::BaseDeTempoRapida b = tela::baseDeTempoRapida(c.janela, c.canais);
        EXPECT_EQ(b.passo, c.passo) << c.janela << " " << c.canais;
        EXPECT_DOUBLE_EQ(b.taxa, c.taxa) << c.janela << " " << c.canais;
        EXPECT_EQ(b.amostras, c.amostras) << c.janela << " " << c.canais;
    }
}

TEST(ModoRapido, SegundosPorDivisaoDaEscada) {
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(0), 2e-9);
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(7), 5e-7);
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(8), 1e-6);
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(16), 5e-4);
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(21), 0.02);
    EXPECT_DOUBLE_EQ(tela::segundosPorDivisao(35), 1000.0);
}

TEST(ModoRapido, PlanoDeFotosPorSegundoETrechos) {
    const double muitaMemoria = 64e9;
    tela::PlanoModoRapido p = tela::planejarModoRapido(1e-6, 1, 0, 10, muitaMemoria);
    EXPECT_EQ(p.amostrasPorFoto, 4096u);
    EXPECT_NEAR(p.fotosPorSegundo, 1000.0 / 8.7, 1e-9);
    EXPECT_EQ(p.maxTrechos, 6000u);
    EXPECT_EQ(p.bitsCapacidade, 26);
    EXPECT_DOUBLE_EQ(p.memoriaMB, 8000.0);
    EXPECT_FALSE(p.falta);

    p = tela::planejarModoRapido(1e-6, 1, 0, 100, muitaMemoria);
    EXPECT_EQ(p.maxTrechos, 14293u);

    p = tela::planejarModoRapido(1e-6, 1, 50, 100, muitaMemoria);  // pedido abaixo do máximo
    EXPECT_DOUBLE_EQ(p.fotosPorSegundo, 50.0);
    p = tela::planejarModoRapido(1e-6, 1, 500, 100, muitaMemoria);  // acima do máximo não vale
    EXPECT_NEAR(p.fotosPorSegundo, 1000.0 / 8.7, 1e-9);

    // Fotos de 62 976 amostras: 1000 / (58 880 x 7 / 60 928 + 8,7) por segundo.
    p = tela::planejarModoRapido(0.0001, 1, 0, 10, muitaMemoria);
    EXPECT_NEAR(p.fotosPorSegundo, 1000.0 / (58880.0 * 7.0 / 60928.0 + 8.7), 1e-9);
}

TEST(ModoRapido, CapacidadeCresceAteOLimiteDaMemoria) {
    // 50 s de fotos de 62 976 amostras pedem uns 228 MB: 2^28 amostras.
    tela::PlanoModoRapido p = tela::planejarModoRapido(0.0001, 1, 0, 50, 64e9);
    EXPECT_EQ(p.bitsCapacidade, 28);
    EXPECT_FALSE(p.falta);
    EXPECT_DOUBLE_EQ(p.necessariaMB, 268435456.0 * 4.15625 / 1e6);

    // Com 2 GB de memória o limite é 500 MB, e 2^27 amostras já pediriam 558 MB.
    p = tela::planejarModoRapido(0.0001, 1, 0, 50, 2e9);
    EXPECT_EQ(p.bitsCapacidade, 26);
    EXPECT_TRUE(p.falta);
    EXPECT_LT(p.segundosQueCabem, 50.0);

    // Memória desconhecida: fica no tamanho inicial.
    p = tela::planejarModoRapido(0.0001, 1, 0, 50, 0.0);
    EXPECT_EQ(p.bitsCapacidade, 26);
    EXPECT_DOUBLE_EQ(p.memoriaMB, 0.0);
}

}  // namespace
