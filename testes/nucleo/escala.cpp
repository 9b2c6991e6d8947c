/*
 * Checks the linear conversion between sample codes and displayed values. A channel profile
 * supplies the volts per division, the zero code, the probe factor, the inversion and an optional
 * transducer, and escala() reduces them to a gain and an offset. The tests compare that pair with
 * hand-written formulas, then use valor() and codigo() in both directions. They also cover which
 * unit text accompanies the scale.
 */
#include "nucleo/escala.h"

#include <gtest/gtest.h>

#include <limits>

#include "nucleo/perfil.h"

namespace {

nucleo::CanalPerfil canal(int voltDiv, int zero, double ponta) {
    nucleo::CanalPerfil c;
    c.volt_div = voltDiv;
    c.zero = zero;
    c.ponta = ponta;
    return c;
}

TEST(Escala, TabelaVoltDivLimitada) {
    EXPECT_DOUBLE_EQ(nucleo::voltsPorDivisao(0), 0.002);
    EXPECT_DOUBLE_EQ(nucleo::voltsPorDivisao(7), 0.5);
    EXPECT_DOUBLE_EQ(nucleo::voltsPorDivisao(11), 10.0);
    EXPECT_DOUBLE_EQ(nucleo::voltsPorDivisao(15), 10.0);
    // Indices outside the table take the nearest end: -3 reads as 0 and 15 reads as 11.
    EXPECT_DOUBLE_EQ(nucleo::voltsPorDivisao(-3), 0.002);
    // Um zero sem sentido não estoura ao ser negado (nos sanitizadores, seria o aviso).
    const double ganho = 0.5 * 8.0 / 255.0;
    EXPECT_DOUBLE_EQ(nucleo::escalaEmVolts(7, std::numeric_limits<int>::min(), 1.0, false).deslocamento,
                     2147483648.0 * ganho);
}

TEST(Escala, DoCanalComPontaEInversao) {
    nucleo::CanalPerfil c = canal(7, 127, 10.0);
    const double ganho = 0.5 * 8.0 / 255.0 * 10.0;
    nucleo::Escala e = c.escala();
    EXPECT_DOUBLE_EQ(e.ganho, ganho);
    EXPECT_NEAR(e.ganho, 0.156862, 1e-6);
    // The offset is minus the zero code times the gain, so code 127 gives 0 V: 127 * 0.156862 is
    // about 19.92.
    EXPECT_DOUBLE_EQ(e.deslocamento, -127.0 * ganho);
    EXPECT_NEAR(e.deslocamento, -19.92, 0.005);
    EXPECT_DOUBLE_EQ(e.valor(127), 0.0);
    EXPECT_DOUBLE_EQ(e.valor(255), 128.0 * ganho);

    c.inverter = true;
    e = c.escala();
    // Inversion flips the sign of both gain and offset, which keeps the zero code at 0 V.
    EXPECT_DOUBLE_EQ(e.ganho, -ganho);
    EXPECT_DOUBLE_EQ(e.deslocamento, 127.0 * ganho);

    c.inverter = false;
    c.volt_div = 15;
    EXPECT_DOUBLE_EQ(c.escala().ganho, 10.0 * 8.0 / 255.0 * 10.0);

    // A pinça não entra na escala: a conversão dela vem do fator da ponta.
    c = canal(8, 0, 100.0);
    c.pinca = true;
    EXPECT_DOUBLE_EQ(c.escala().valor(255), 800.0);
}

TEST(Escala, CodigoDeValorEVolta) {
    const nucleo::Escala e = canal(5, 100, 1.0).escala();
    // The code 57.5 shows that the way back does not round to whole codes.
    for (const double codigo : {0.0, 57.5, 100.0, 255.0}) EXPECT_NEAR(e.codigo(e.valor(codigo)), codigo, 1e-9);
    EXPECT_DOUBLE_EQ(nucleo::Escala{}.valor(42), 42.0);
    // With gain 0 no code can be derived from a value, and the result is 0 instead of a division
    // by zero.
    EXPECT_DOUBLE_EQ((nucleo::Escala{0.0, 3.0}).codigo(3.0), 0.0);
}

TEST(Escala, Transdutor) {
    nucleo::CanalPerfil c = canal(8, 0, 1.0);
    c.unidade = "bar";
    c.volts_por_unidade = 0.5;
    c.volts_no_zero = 0.5;
    const nucleo::Escala volts = nucleo::escalaEmVolts(8, 0, 1.0, false);
    const nucleo::Escala e = c.escala();
    for (const int codigo : {0, 64, 255})
        EXPECT_NEAR(e.valor(codigo), (volts.valor(codigo) - 0.5) / 0.5, 1e-12) << codigo;
    EXPECT_EQ(c.textoUnidade(), "bar");

    // Volts por unidade 0: a escala fica em volts, mas a unidade continua nomeada.
    c.volts_por_unidade = 0.0;
    EXPECT_EQ(c.escala(), volts);
    EXPECT_EQ(c.textoUnidade(), "bar");

    // Without a unit name the volts per unit are ignored even when they are not zero, and the text
    // falls back to V, or A for a clamp.
    c.unidade.clear();
    c.volts_por_unidade = 2.0;
    EXPECT_EQ(c.escala(), volts);
    EXPECT_EQ(c.textoUnidade(), "V");
    c.pinca = true;
    EXPECT_EQ(c.textoUnidade(), "A");
}

}  // namespace
