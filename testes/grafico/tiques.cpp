/*
 * Checks the axis tick functions with tables of cases: choosing a round step, placing ticks within
 * a range, and writing labels with a decimal comma, including a compact form for wide ones. The
 * functions write into a vector or buffer owned by the caller and return the step or the text
 * length, so the tests check both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "grafico/tiques.h"

namespace {

TEST(Tiques, PassoRedondoEscolheUmDoisCinco) {
    struct Caso {
        double minimo, passo;
    } casos[] = {
        {0.8, 1.0}, {1.0, 1.0}, {1.01, 2.0}, {2.0, 2.0}, {2.5, 5.0}, {5.0, 5.0}, {7.0, 10.0}, {0.003, 0.005},
        {0.0005, 0.0005}, {3.64, 5.0}, {68.0, 100.0}, {1e-12, 1e-12}, {0.0, 0.0}, {-1.0, 0.0},
        {std::numeric_limits<double>::infinity(), 0.0}, {std::nan(""), 0.0},
    };
    for (const Caso& c : casos) {
        // The tolerance scales with the step, so 1e-12 is checked as strictly as 100, and an
        // expected 0 must be exact.
        EXPECT_NEAR(grafico::passoRedondo(c.minimo), c.passo, c.passo * 1e-12) << c.minimo;
    }
}

// The expected steps follow from range times spacing over pixels, rounded up: 36.4 * 80 / 800 =
// 3.64 becomes 5, and the multiples of 5 between 0.3 and 36.7 run from 5 to 35.
TEST(Tiques, PosicoesSaoMultiplosDoPassoDentroDaFaixa) {
    struct Caso {
        double inicio, fim, pixels, espaco, passo;
        std::vector<double> esperados;
    } casos[] = {
        {0.0, 10.0, 400.0, 80.0, 2.0, {0, 2, 4, 6, 8, 10}},
        {0.3, 36.7, 800.0, 80.0, 5.0, {5, 10, 15, 20, 25, 30, 35}},
        {-3.0, -1.0, 100.0, 40.0, 1.0, {-3, -2, -1}},
        {0.0, 255.0, 150.0, 40.0, 100.0, {0, 100, 200}},
        {-0.0012, 0.0013, 500.0, 100.0, 0.0005, {-0.001, -0.0005, 0.0, 0.0005, 0.001}},
    };
    // Shared by the cases, so ticks left over from an earlier call would break the size check.
    std::vector<double> valores;
    for (const Caso& c : casos) {
        const double passo = grafico::calcularTiques(c.inicio, c.fim, c.pixels, c.espaco, valores);
        EXPECT_NEAR(passo, c.passo, c.passo * 1e-12);
        ASSERT_EQ(valores.size(), c.esperados.size()) << c.inicio << ".." << c.fim;
        for (size_t i = 0; i < valores.size(); ++i) EXPECT_NEAR(valores[i], c.esperados[i], c.passo * 1e-9);
    }
}

TEST(Tiques, BordasExatasEZeroExato) {
    std::vector<double> valores;
    const double passo = grafico::calcularTiques(-0.005, 0.005, 1600.0, 80.0, valores);
    EXPECT_NEAR(passo, 0.0005, 1e-15);
    // 0.01 / 0.0005 makes 20 intervals and so 21 ticks, with zero at index 10. Losing an edge to
    // rounding would change the count.
    ASSERT_EQ(valores.size(), 21u);
    EXPECT_NEAR(valores.front(), -0.005, 1e-15);
    EXPECT_NEAR(valores.back(), 0.005, 1e-15);
    EXPECT_EQ(valores[10], 0.0);
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(valores[10]));
}

TEST(Tiques, FaixasInvalidasNaoDaoTiques) {
    // Starts non-empty to show that a rejected range also clears the vector.
    std::vector<double> valores{1.0};
    const double nan = std::nan("");
    struct Caso {
        double inicio, fim, pixels;
    } casos[] = {{1.0, 1.0, 100.0}, {2.0, 1.0, 100.0}, {0.0, 1.0, 0.0}, {nan, 1.0, 100.0},
                 {0.0, std::numeric_limits<double>::infinity(), 100.0},
                 // Passo pequeno demais para a grandeza dos valores: sem laço infinito.
                 {1e9, 1e9 + 1e-6, 1000.0}};
    // In the last case the step would be about 5e-8, while doubles near 1e9 lie about 1.2e-7
    // apart, so adding it would not change the value.
    for (const Caso& c : casos) {
        EXPECT_EQ(grafico::calcularTiques(c.inicio, c.fim, c.pixels, 50.0, valores), 0.0) << c.inicio;
        EXPECT_TRUE(valores.empty());
    }
}

// The step sets the number of decimals: 0.1 writes zero as "0,0" and 2.0 writes "4". Negative zero
// loses its sign.
TEST(Tiques, FormatadorPadraoUsaCasasDoPassoEVirgula) {
    struct Caso {
        double valor, passo;
        const char* texto;
    } casos[] = {{2.5, 0.5, "2,5"}, {4.0, 2.0, "4"}, {-0.0005, 0.0005, "-0,0005"}, {1234.5, 0.5, "1234,5"},
                 {0.0, 0.1, "0,0"}, {-0.0, 1.0, "0"}, {200.0, 100.0, "200"}};
    char texto[32];
    for (const Caso& c : casos) {
        double passo = c.passo;
        const int n = grafico::formatarTiquePadrao(c.valor, texto, sizeof texto, &passo);
        EXPECT_STREQ(texto, c.texto);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.texto)));
    }
    // Buffer curto: corta sem passar do fim.
    double passo = 0.001;
    // The full text would be "12,345"; four bytes leave room for three characters and the
    // terminator.
    char curto[4];
    grafico::formatarTiquePadrao(12.345, curto, sizeof curto, &passo);
    EXPECT_LT(std::strlen(curto), sizeof curto);
}

// Escalas extremas dão rótulos de dezenas de algarismos: passando da largura, a forma compacta.
TEST(Tiques, RotuloLargoViraFormaCompacta) {
    const struct {
        double valor;
        const char* formatado;
        const char* rotulo;
    } casos[] = {
        {1e300, "1000000000000000052504760255204420248704468581108159154915854115111802457988908195786371375"
                "08 bar", "1e300"},
        {-1.234567e20, "-123456700000000000000 bar", "-1,23e20"},
        {2.5e-12, "0,0000000000025 V", "2,5e-12"},
        {123456.0, "123456 rpm", "123456 rpm"},                      // cabe: fica como está
        {-1234.5, "-1234,567 ms", "-1234,567 ms"},
        {1.5e17, "1234567890123456 x", "1,5e17"},                    // 18 bytes
        {0.0, "00000000000000000000", "0e0"},
    };
    for (const auto& c : casos) {
        char texto[64];
        // strncpy adds no terminator when it fills its limit, as with the 1e300 text. The cut does
        // no harm, because the compact form is built from the value.
        std::strncpy(texto, c.formatado, sizeof texto - 1);
        texto[sizeof texto - 1] = '\0';
        const int n = grafico::compactarRotulo(c.valor, texto, sizeof texto);
        EXPECT_STREQ(texto, c.rotulo) << c.formatado;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.rotulo)));
        EXPECT_LE(n, grafico::larguraMaximaDoRotulo);
    }
    char curto[4];
    // The return value is the length actually written, not the length of the full text as snprintf
    // would give.
    EXPECT_EQ(grafico::formatarTiqueCompacto(-1.25e-300, curto, sizeof curto), 3);
    EXPECT_STREQ(curto, "-1,");
    char texto[32];
    grafico::formatarTiqueCompacto(std::numeric_limits<double>::infinity(), texto, sizeof texto);
    EXPECT_STREQ(texto, "inf");
}

}  // namespace
