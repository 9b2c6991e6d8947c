/*
 * Calls the planning functions directly, without a device or a transport. From a time base index
 * and a channel mask they work out the sampling rate, the routing of inputs to converters and the
 * bytes of the commands. The expected values are written out by hand, so a change in a formula
 * shows up here before it shows in the tests that send commands.
 */
#include <gtest/gtest.h>

#include "aquisicao/motor_ajustes.h"

using motor::Comando;

TEST(MotorPlanos, TaxaPorBaseDeTempoECanais) {
    struct Caso {
        int base;
        std::uint8_t mascara;
        double taxa;
    };
    // Up to index 6 or so the channels share the top rate: at index 0 one channel gets 1 GS/s, two
    // get 500 MS/s, and three get the same 250 MS/s as four. At index 8 the number of channels no
    // longer matters.
    const Caso casos[] = {
        {0, 0b0001, 1e9},    {0, 0b0011, 5e8},   {0, 0b0111, 2.5e8},  {0, 0b1111, 2.5e8},
        {7, 0b0010, 5e8},    {7, 0b1001, 5e8},   {7, 0b1110, 2.5e8},  {8, 0b0001, 2.5e8},
        {8, 0b0011, 2.5e8},  {8, 0b1111, 2.5e8}, {10, 0b0001, 62.5e6}, {16, 0b0001, 5e5},
        {18, 0b0011, 1.25e5}, {35, 0b1111, 0.25},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(motor::planoAmostragem(c.base, c.mascara).taxa, c.taxa) << c.base << " " << int(c.mascara);

    const motor::PlanoAmostragem p = motor::planoAmostragem(16, 0b0011);
    // unidade is 250 MS/s divided by the rate: at index 16 that is 250e6 / 5e5 = 500, and at 250
    // MS/s it is 1.
    EXPECT_DOUBLE_EQ(p.unidade, 500.0);
    EXPECT_EQ(p.expoente, 0);
    EXPECT_EQ(p.modo, 2);
    EXPECT_EQ(p.divisor, 250u);
    EXPECT_EQ(motor::planoAmostragem(0, 0b0001).modo, 3);
    EXPECT_EQ(motor::planoAmostragem(0, 0b0111).modo, 1);
    EXPECT_DOUBLE_EQ(motor::planoAmostragem(0, 0b0111).unidade, 1.0);
}

TEST(MotorPlanos, IndiceForaDaFaixaNaoQuebra) {
    // Indexes are clamped to the ends of the table: -7 acts as 0, and the largest int acts as 35,
    // the slowest rate.
    EXPECT_DOUBLE_EQ(motor::planoAmostragem(-7, 0b0001).taxa, motor::planoAmostragem(0, 0b0001).taxa);
    EXPECT_DOUBLE_EQ(motor::planoAmostragem(2147483647, 0b0001).taxa, 0.25);
}

TEST(MotorPlanos, PosicoesPorCanais) {
    EXPECT_EQ(motor::posicoesPorCanais(0b0001), 1);
    EXPECT_EQ(motor::posicoesPorCanais(0b0101), 2);
    EXPECT_EQ(motor::posicoesPorCanais(0b1011), 4);
    EXPECT_EQ(motor::posicoesPorCanais(0b1111), 4);
    EXPECT_EQ(motor::posicoesPorCanais(0b10001), 1);  // só os bits 0..3 contam
}

TEST(MotorPlanos, RotaDosConversores) {
    // Canal 2 sozinho: 1 GS/s no índice 6, 500 MS/s no 7 (par 2 e 1), 250 MS/s no 8.
    motor::PlanoCanais p = motor::planoDeCanais(6, 0b0010);
    // Channels count from zero here, so 1 is channel 2. Both converters sample it to reach 1 GS/s.
    // A value of -1, as at index 8 below, means that there is no pair.
    EXPECT_EQ(p.canalA, 1);
    EXPECT_EQ(p.canalB, 1);
    EXPECT_EQ(p.registro, (Comando{0x08, 0x00, 0x00, 0x19, 0x00, 0x55, 0x04, 0x00}));
    // The first four arguments name the input with one bit each: 16, 8, 4 and 2 for channels 1 to
    // 4. Four times 8 sends channel 2 everywhere, and 4, 4, 8, 8 splits the inputs between
    // channels 3 and 2.
    EXPECT_EQ(p.comandos, motor::comandosDeCanais(8, 8, 8, 8, 1, 0));
    EXPECT_EQ(p.registroVdiv, 43);

    p = motor::planoDeCanais(7, 0b0010);
    EXPECT_EQ(p.canalA, 2);
    EXPECT_EQ(p.canalB, 1);
    EXPECT_EQ(p.registro[3], 0x30);
    EXPECT_EQ(p.comandos, motor::comandosDeCanais(4, 4, 8, 8, 2, 1));
    EXPECT_EQ(p.registroVdiv, 43);

    p = motor::planoDeCanais(7, 0b1001);  // dois canais: o par são eles
    EXPECT_EQ(p.canalA, 0);
    EXPECT_EQ(p.canalB, 3);
    EXPECT_EQ(p.comandos, motor::comandosDeCanais(16, 16, 2, 2, 2, 1));

    p = motor::planoDeCanais(8, 0b0010);
    EXPECT_EQ(p.canalA, -1);
    EXPECT_EQ(p.canalB, -1);
    EXPECT_EQ(p.registro[3], 0x3F);
    EXPECT_EQ(p.comandos, motor::comandosDeCanais(16, 8, 4, 2, 4, 2));
    EXPECT_EQ(p.registroVdiv, 42);

    // Six different numbers show where each argument lands.
    const auto c = motor::comandosDeCanais(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(c[0], (Comando{0x08, 0x00, 0x00, 1, 2, 0x3A, 0x04, 0x00}));
    EXPECT_EQ(c[1], (Comando{0x08, 0x00, 0x00, 3, 4, 0x3B, 0x04, 0x00}));
    EXPECT_EQ(c[2], (Comando{0x08, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x04, 0x00}));
    EXPECT_EQ(c[3], (Comando{0x08, 0x00, 0x00, 5, 6, 0x31, 0x04, 0x00}));
}

TEST(MotorPlanos, ComandoJanela) {
    // At index 18 unidade is 2000. The first value is (2048 + 100) x 2000 x 0.5 + 28 = 2148028, or
    // 0x20C6BC, and the second is 2000 x (4096 + 8 - 2048) x 0.5 = 2056000, or 0x1F5F40. Each
    // takes six bytes, low byte first.
    EXPECT_EQ(motor::comandoJanela(18, 0b0001, 50, 4096),
              (Comando{0x10, 0x00, 0xBC, 0xC6, 0x20, 0x00, 0x00, 0x00, 0x40, 0x5F, 0x1F, 0x00, 0x00, 0x00}));
    // A 1 GS/s: a = (512 + 100) x 0,25 x 0,5 + 28 + 2 = 106; b = 0,25 x (1024 + 8 - 512) x 0,5 = 65.
    EXPECT_EQ(motor::comandoJanela(0, 0b0001, 50, 1024),
              (Comando{0x10, 0x00, 106, 0, 0, 0, 0, 0, 65, 0, 0, 0, 0, 0}));
}

TEST(MotorPlanos, ComandoGanhos) {
    const Comando c = motor::comandoGanhos({1024, 1030, 1000, 1024}, {128, 128, 10, 0});
    // Two bytes of code, four gains of two bytes and four offsets of four bytes.
    ASSERT_EQ(c.size(), 26u);
    EXPECT_EQ(c, (Comando{0x1E, 0x00, 0x00, 0x04, 0x06, 0x04, 0xE8, 0x03, 0x00, 0x04,
                          0x01, 0x00, 0x00, 0x00,    // 1
                          0x01, 0xFD, 0xFF, 0x01,    // 1 - 6 x 128, 25 bits
                          0xF1, 0x00, 0x00, 0x00,    // 1 + 24 x 10
                          0x01, 0x00, 0x00, 0x00}));
}
