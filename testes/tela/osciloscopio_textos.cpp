// Rótulos dos tiques e dos canais do gráfico.
#include "tela/osciloscopio/textos_do_grafico.h"

#include <gtest/gtest.h>

#include <string>

#include "nucleo/perfil.h"

namespace {

TEST(TiquesDoTempo, UnidadePelaLarguraDaJanela) {
    struct Caso {
        double valor, janela;
        const char* texto;
    };
    // The window width alone picks the unit: 1.5 s still gives ms and 2.0 s gives s, while 1.0 s
    // in a 0.0019 s window is written as 1000000 µs. A tiny negative value that rounds to zero
    // loses its sign.
    const Caso casos[] = {
        {-0.0015, 0.01, "-1,5 ms"}, {0.0, 5.0, "0 s"},       {0.00025, 0.001, "250 µs"},
        {0.5, 1.5, "500 ms"},       {0.5, 2.0, "0,5 s"},     {-0.0000001, 0.5, "0 ms"},
        {1.0, 0.0019, "1000000 µs"}, {0.0012346, 0.01, "1,235 ms"}, {12.0, 100.0, "12 s"},
    };
    for (const Caso& c : casos) EXPECT_EQ(tela::textoDoTempo(c.valor, c.janela), c.texto) << c.valor;
}

TEST(TiquesDoValor, VoltsEAmperesComPrefixoOutrasUnidadesComCasas) {
    EXPECT_EQ(tela::textoDoValor(0.0, "V"), "0 V");
    // A residue this small counts as zero and is written without the decimals that bar normally
    // gets.
    EXPECT_EQ(tela::textoDoValor(1e-10, "bar"), "0 bar");
    EXPECT_EQ(tela::textoDoValor(1.25, "V"), "1,25 V");
    EXPECT_EQ(tela::textoDoValor(0.5, "V"), "500 mV");
    EXPECT_EQ(tela::textoDoValor(-20.0, "A"), "-20 A");
    // Units other than V and A get no prefix; their decimals shrink as the value grows: 2,50, then
    // 25,3, then 250.
    EXPECT_EQ(tela::textoDoValor(2.5, "bar"), "2,50 bar");
    EXPECT_EQ(tela::textoDoValor(25.26, "°C"), "25,3 °C");
    EXPECT_EQ(tela::textoDoValor(250.0, "kPa"), "250 kPa");
}

TEST(TiquesDoValor, FormatadoresEscrevemNoBufferCortandoNoTamanho) {
    // Exactly the seven characters of "-1,5 ms" plus the terminator.
    char texto[8];
    double janela = 0.01;
    EXPECT_EQ(tela::formatarEixoTempo(-0.0015, texto, sizeof texto, &janela), 7);
    EXPECT_STREQ(texto, "-1,5 ms");
    // Size 5 leaves four characters and the terminator. The expected return is 4, the length of
    // what is in the buffer.
    EXPECT_EQ(tela::formatarEixoValor(1.25, texto, 5, nullptr), 4);
    EXPECT_STREQ(texto, "1,25");
    nucleo::CanalPerfil canal;
    canal.unidade = "bar";
    char longo[32];
    tela::formatarEixoValor(2.5, longo, sizeof longo, &canal);
    EXPECT_STREQ(longo, "2,50 bar");
    // On the axis the clamp flag wins over the channel's unit: bar is replaced by A, and the
    // trailing zero goes too.
    canal.pinca = true;
    tela::formatarEixoValor(2.5, longo, sizeof longo, &canal);
    EXPECT_STREQ(longo, "2,5 A");
}

TEST(TiquesDoValor, NumeroSemZerosADireita) {
    // Two decimals, then trailing zeros are cut only after the comma, so 10 and 100 stay whole.
    // -0.001 rounds to "0", with no minus sign.
    const std::pair<double, const char*> casos[] = {
        {2.5, "2,5"}, {10.0, "10"}, {100.0, "100"}, {0.126, "0,13"}, {0.001, "0"}, {-0.001, "0"}, {-3.1, "-3,1"},
        {1234.5, "1234,5"},
    };
    char texto[16];
    for (const auto& [valor, esperado] : casos) {
        tela::rotuloDeNumero(valor, texto, sizeof texto, nullptr);
        EXPECT_STREQ(texto, esperado) << valor;
    }
}

TEST(RotulosDosCanais, FiltroEVoltsPorDivisao) {
    // Zero means no filter, a positive value is a fixed cut-off in Hz, and a negative one asks for
    // the automatic cut-off, derived from the window.
    EXPECT_EQ(tela::textoDoFiltro(0.0, 0.01), "");
    EXPECT_EQ(tela::textoDoFiltro(5000.0, 0.01), "   filtro 5 kHz");
    // 384 / 0,05 s = 7680 Hz: o menor corte da tabela acima disso é 20 kHz.
    EXPECT_EQ(tela::textoDoFiltro(-1.0, 0.05), "   filtro automático 20 kHz");
    // 384 / 1e-9 s = 3.84e11 Hz: for such a high demand the label is expected to be empty.
    EXPECT_EQ(tela::textoDoFiltro(-1.0, 1e-9), "");

    nucleo::CanalPerfil canal;
    EXPECT_EQ(tela::textoDoVoltsPorDivisao(0.5, canal), "500 mV");
    canal.pinca = true;
    EXPECT_EQ(tela::textoDoVoltsPorDivisao(20.0, canal), "20 A");
    // The clamp flag is still on, but in this label the explicit unit wins, the reverse of
    // formatarEixoValor.
    canal.unidade = "bar";
    EXPECT_EQ(tela::textoDoVoltsPorDivisao(1.25, canal), "1,25 bar");
    EXPECT_EQ(tela::textoDoVoltsPorDivisao(250.0, canal), "250 bar");
}

}  // namespace
