/*
 * Checks the text and the small decisions behind the voltage difference between two channels, with
 * no window drawn. The first tests call plain functions on literal values. The rest share a
 * fixture whose profile and acquisition settings describe the same two channels, and feed it flat
 * blocks of codes to see when zeroing is accepted, what it stores and which message explains a
 * refusal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analise/medidas/painel_diferenca.h"
#include "analise/medidas/zero_da_diferenca.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/diferenca.h"
#include "nucleo/perfil.h"

namespace {

TEST(DiferencaPainel, ValorEmMilivoltsOuVoltsConformeOPasso) {
    struct Caso {
        bool valida;
        double valor;
        double passo;
        const char* texto;
    };
    // The step changes the text as well as the value: 0.1234 reads in volts at a step of 0.00628
    // and in millivolts at 0.001, and 12.34 loses its decimal when the step goes from 0.5 to 1.0.
    const Caso casos[] = {
        {false, 1.0, 0.01, "--"},
        {true, 0.1234, 0.0314 / 5.0, "0,12 V"},   // 1 V/div, ponta 1: a média em V com 2 casas
        {true, 0.1234, 0.001, "123 mV"},          // 0,005 V de resolução
        {true, 0.01234, 0.0001, "12,3 mV"},       // 0,0005 V de resolução
        {true, -1.2346, 0.003, "-1,235 V"},
        {true, 12.34, 0.5, "12,3 V"},
        {true, 12.34, 1.0, "12 V"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tela::textoDoValorDaDiferenca(c.valida, c.valor, c.passo), c.texto) << c.passo;
}

TEST(DiferencaPainel, EscolherOCanalDoOutroLadoTrocaOsDois) {
    nucleo::DiferencaPerfil d;
    d.a = 0;
    d.b = 3;
    // Channel 3 is already on side B, so B takes the old A: (0, 3) becomes (3, 0). The next
    // choice, 2, is free, so only B changes.
    tela::escolherCanalDaDiferenca(d, true, 3);
    EXPECT_EQ(d.a, 3);
    EXPECT_EQ(d.b, 0);
    tela::escolherCanalDaDiferenca(d, false, 2);
    EXPECT_EQ(d.a, 3);
    EXPECT_EQ(d.b, 2);
}

TEST(DiferencaPainel, FiltroForaDaTabelaEOutro) {
    EXPECT_STREQ(tela::rotuloDoFiltroDaDiferenca(-1.0), "Filtro automático");
    EXPECT_STREQ(tela::rotuloDoFiltroDaDiferenca(5000.0), "Filtro médio: 5 kHz");
    EXPECT_STREQ(tela::rotuloDoFiltroDaDiferenca(333.0), "Outro filtro");
    EXPECT_EQ(tela::textoDaFaixaDaDiferenca(0.0), "Escala automática");
}

// Canais 1 e 2 (índices 0 e 1) a 1 V/div (índice 7 da tabela), ponta 1, zero 127.
struct ZeroDaDiferenca : ::testing::Test {
    nucleo::Perfil perfil;
    nucleo::AjustesAquisicao ajustes;
    void SetUp() override {
        perfil.diferenca.ligado = true;
        perfil.diferenca.a = 0;
        perfil.diferenca.b = 1;
        for (int c : {0, 1}) {
            perfil.canais[static_cast<std::size_t>(c)].ligado = true;
            perfil.canais[static_cast<std::size_t>(c)].ponta = 1.0;
            ajustes.canais[static_cast<std::size_t>(c)].ligado = 1;
        }
    }
    tela::ZeroDaDiferenca zerar(std::uint8_t a, std::uint8_t b, std::uint8_t extremoEmA = 0) {
        // Flat blocks make the mean equal to the code itself. An extreme of 0 means none, so this
        // helper cannot plant a code 0.
        std::vector<std::uint8_t> va(1000, a), vb(1000, b);
        if (extremoEmA != 0) va[500] = extremoEmA;
        return tela::zerarDiferencaNoTrecho(perfil, ajustes, va, vb);
    }
};

TEST_F(ZeroDaDiferenca, GuardaAMediaEAChaveDosAjustes) {
    const tela::ZeroDaDiferenca z = zerar(130, 127);
    ASSERT_TRUE(z.zerou) << z.mensagem;
    const double passo = nucleo::escalaEmVolts(ajustes.canais[0].vdiv, 127, 1.0, false).ganho;
    // 130 - 127 is 3 codes, turned into volts by the gain per code.
    EXPECT_NEAR(z.correcao, 3 * passo, 1e-9);
    EXPECT_EQ(z.chave, nucleo::chaveZeroDiferenca(perfil, ajustes));
    EXPECT_EQ(z.mensagem, "Diferença zerada. Agora ponha cada ponta no seu lugar");
}

TEST_F(ZeroDaDiferenca, RecusaLongeDemaisForaDaEscalaOuSemSinal) {
    // 14 codes apart is refused, while 12 is still accepted below.
    const tela::ZeroDaDiferenca longe = zerar(141, 127);
    EXPECT_FALSE(longe.zerou);
    EXPECT_EQ(longe.mensagem.rfind("Não zerou: a diferença é de ", 0), 0u) << longe.mensagem;
    EXPECT_TRUE(zerar(139, 127).zerou);  // 12 passos ainda zera
    // The mean is barely one code away, so the single 255 among 1000 samples is what causes the
    // refusal.
    const tela::ZeroDaDiferenca fora = zerar(128, 127, 255);
    EXPECT_FALSE(fora.zerou);
    EXPECT_EQ(fora.mensagem, "Não zerou: há um canal fora da escala");
    // Samples are still passed in; the channel being off in the settings is enough to refuse.
    ajustes.canais[1].ligado = 0;
    EXPECT_EQ(zerar(128, 127).mensagem, "Não há sinal para zerar");
    EXPECT_EQ(tela::zerarDiferencaNoTrecho(perfil, nucleo::AjustesAquisicao{}, {}, {}).mensagem,
              "Não há sinal para zerar");
}

}  // namespace
