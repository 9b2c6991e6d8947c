/*
 * Checks how the demo options are packed into one 32-bit word, and the lookups for defeito texts
 * and ponta factors. empacotarOpcoesDemo builds the word and lerOpcoesDemo takes it apart, so both
 * must agree on the bit positions that the tests spell out as shifts. The tests share no state and
 * can run in any order.
 */
#include "nucleo/opcoes_demo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

using nucleo::OpcoesDemo;

TEST(OpcoesDemo, LeituraDosCampos) {
    EXPECT_EQ(nucleo::lerOpcoesDemo(0), OpcoesDemo{});
    // 24 is one past the last defeito and falls back to 0 instead of being held at 23. cenario
    // does the same with 6.
    EXPECT_EQ(nucleo::lerOpcoesDemo(24).defeito, 0);
    EXPECT_EQ(nucleo::lerOpcoesDemo(23).defeito, 23);
    EXPECT_EQ(nucleo::lerOpcoesDemo(6 << 9).cenario, 0);
    EXPECT_EQ(nucleo::lerOpcoesDemo(5 << 9).cenario, 5);
    // Three bits can hold 7, but the highest ponta code is 6. Here the excess is held at the top,
    // unlike defeito and cenario.
    EXPECT_EQ(nucleo::lerOpcoesDemo(7 << 24).pontaA, 6);
    EXPECT_EQ(nucleo::lerOpcoesDemo(7 << 27).pontaB, 6);
    EXPECT_EQ(nucleo::lerOpcoesDemo(31 << 12).modelo, 31);
    EXPECT_TRUE(nucleo::lerOpcoesDemo(1 << 30).corrente);
    EXPECT_TRUE(nucleo::lerOpcoesDemo(1 << 23).variante);
    EXPECT_TRUE(nucleo::lerOpcoesDemo(1 << 8).bobinaLogica);

    // Bit 31 belongs to no field: setting it makes the word negative, yet the reading must stay
    // the same.
    const std::int32_t palavra = 0x1234567 & 0x7FFFFFFF;
    EXPECT_EQ(nucleo::lerOpcoesDemo(static_cast<std::int32_t>(static_cast<std::uint32_t>(palavra) | 0x80000000u)),
              nucleo::lerOpcoesDemo(palavra));
}

TEST(OpcoesDemo, EmpacotarELerDaOMesmoRegistro) {
    OpcoesDemo o;
    o.defeito = 22;
    o.bobinaLogica = true;
    o.cenario = 4;
    o.modelo = 31;
    o.saidaA = 3;
    o.saidaB = 1;
    o.saidaC = 2;
    o.variante = true;
    o.corrente = true;
    o.pontaA = 6;
    o.pontaB = 5;
    const std::int32_t palavra = nucleo::empacotarOpcoesDemo(o);
    EXPECT_GE(palavra, 0);
    // Fixed shifts catch a layout change made in both functions at once, which the round trip
    // below would miss.
    EXPECT_EQ(palavra, 22 | 1 << 8 | 4 << 9 | 31 << 12 | 3 << 17 | 1 << 19 | 2 << 21 | 1 << 23 | 6 << 24 |
                           5 << 27 | 1 << 30);
    EXPECT_EQ(nucleo::lerOpcoesDemo(palavra), o);

    // Cada campo sozinho, em toda a sua faixa, volta igual e não invade os vizinhos.
    for (int v = 0; v < 32; ++v) {
        // The offsets keep similar fields apart: v = 5 gives saidaA 1, saidaB 2 and saidaC 3, so a
        // swap would show. The remainders keep the values inside what the reader accepts.
        OpcoesDemo c;
        c.defeito = v % 24;
        c.cenario = v % 6;
        c.modelo = v;
        c.saidaA = v % 4;
        c.saidaB = (v + 1) % 4;
        c.saidaC = (v + 2) % 4;
        c.pontaA = v % 7;
        c.pontaB = (v + 3) % 7;
        c.variante = v % 2 == 0;
        c.corrente = v % 3 == 0;
        c.bobinaLogica = v % 5 == 0;
        EXPECT_EQ(nucleo::lerOpcoesDemo(nucleo::empacotarOpcoesDemo(c)), c) << v;
    }
}

TEST(OpcoesDemo, CatalogoDeDefeitos) {
    EXPECT_STREQ(nucleo::defeitoDemo(0).nome, "Nenhum, veículo bom");
    EXPECT_STREQ(nucleo::defeitoDemo(0).descricao, "Todos os sinais estão normais.");
    // Numbers just outside either end of the range get entry 0.
    EXPECT_STREQ(nucleo::defeitoDemo(-1).nome, "Nenhum, veículo bom");
    EXPECT_STREQ(nucleo::defeitoDemo(24).nome, "Nenhum, veículo bom");
    EXPECT_STREQ(nucleo::defeitoDemo(11).nome, "Dente quebrado na roda fônica");
    EXPECT_STREQ(nucleo::defeitoDemo(21).descricao,
                 "No teste do sensor de dois fios, a onda aparece, mas com menos de 0,5 V.");
    EXPECT_STREQ(nucleo::defeitoDemo(22).descricao,
                 "No teste de compressão relativa, a terceira compressão de cada ciclo (o cilindro 4, na ordem "
                 "1-3-4-2) tem cerca de 60% da força das outras.");
    EXPECT_STREQ(nucleo::defeitoDemo(23).nome, "Lâmina ruim no induzido do motor de partida");
    std::set<std::string> nomes;
    for (int n = 0; n < nucleo::kDefeitosDemo; ++n) nomes.insert(nucleo::defeitoDemo(n).nome);
    // A set drops repeats, so two entries with the same name would leave fewer than 24.
    EXPECT_EQ(nomes.size(), 24u);
}

TEST(OpcoesDemo, CodigosDePonta) {
    // The index is the ponta code, so this table needs an entry for each code below
    // kCodigosPontaDemo.
    const double fatores[] = {1, 10, 20, 100, 200, 1000, 10000};
    for (std::int32_t c = 0; c < nucleo::kCodigosPontaDemo; ++c) {
        EXPECT_DOUBLE_EQ(nucleo::fatorDaPontaDemo(c), fatores[c]);
        std::int32_t codigo = -1;
        EXPECT_TRUE(nucleo::codigoDaPontaDemo(fatores[c] + 5e-10, codigo));
        EXPECT_EQ(codigo, c);
    }
    // 50 is not rounded to a neighbouring factor, and 1e-6 is already too far from 10, while 5e-10
    // passed above. The starting 4 shows that a failed search leaves the output untouched.
    std::int32_t codigo = 4;
    EXPECT_FALSE(nucleo::codigoDaPontaDemo(50.0, codigo));
    EXPECT_FALSE(nucleo::codigoDaPontaDemo(10.0 + 1e-6, codigo));
    EXPECT_EQ(codigo, 4);
}

}  // namespace
