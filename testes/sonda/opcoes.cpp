/*
 * Checks how a sonda command line becomes an Opcoes: the defaults, the lines that are refused, the
 * number conversions and the positions taken by a channel mask. Each parse that should succeed is
 * asserted before its fields are read, and the refused lines are judged by the return value alone.
 */
#include "sonda/opcoes.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(OpcoesSonda, Padroes) {
    sonda::Opcoes o;
    ASSERT_TRUE(sonda::lerOpcoes({"info"}, o));
    EXPECT_EQ(o.modo, "info");
    EXPECT_EQ(o.ajustes.canais, 2);
    EXPECT_EQ(o.ajustes.fonteDisparo, 1);
    EXPECT_EQ(o.ajustes.vdiv, (std::array<std::int32_t, 4>{4, 4, 4, 4}));
    EXPECT_EQ(o.ajustes.baseTempo, 16);
    EXPECT_EQ(o.ajustes.amostras, 4096u);
    EXPECT_FALSE(o.ajustes.rolagem);
    EXPECT_EQ(o.blocos, 100);
    EXPECT_EQ(o.segundos, 5.0);
    EXPECT_EQ(o.ponta, 10.0);
    EXPECT_TRUE(o.csv.empty());
}

TEST(OpcoesSonda, LinhasQueDaoUso) {
    // The first word is the mode, so an empty line and a line that opens with an option both fail.
    // Option names are case-sensitive, masks 0 and 16 fall just outside the 1 to 15 of four
    // channel bits, and the probe factor has to be finite.
    const Args casos[] = {
        {},
        {"bloco", "--blocos"},
        {"bloco", "--blocs", "3"},
        {"bloco", "--mascara", "16"},
        {"bloco", "--mascara", "0"},
        {"bloco", "--mascara", "abc"},
        {"bloco", "--Mascara", "2"},
        {"--mascara", "2"},
        {"bloco", "--ponta", "nan"},
        {"bloco", "--ponta", "inf"},
        {"bloco", "--ponta", "-inf"},
    };
    for (const Args& a : casos) {
        sonda::Opcoes o;
        EXPECT_FALSE(sonda::lerOpcoes(a, o)) << (a.empty() ? "" : a.back());
    }
}

TEST(OpcoesSonda, ValoresLidos) {
    sonda::Opcoes o;
    ASSERT_TRUE(sonda::lerOpcoes({"bloco", "--mascara", "12", "--vdiv", "7", "--tdiv", "21", "--amostras", "8192",
                                  "--blocos", "3", "--segundos", "2.5", "--ponta", "1", "--csv", "saida/x.csv",
                                  "--blocos", "7"},
                                 o));
    // 12 is 4 + 8, CH3 and CH4, while fonteDisparo counts channels from 0. The single --vdiv value
    // fills all four entries.
    EXPECT_EQ(o.ajustes.canais, 12);
    EXPECT_EQ(o.ajustes.fonteDisparo, 2);  // CH3, o mais baixo da máscara
    EXPECT_EQ(o.ajustes.vdiv, (std::array<std::int32_t, 4>{7, 7, 7, 7}));
    EXPECT_EQ(o.ajustes.baseTempo, 21);
    EXPECT_EQ(o.ajustes.amostras, 8192u);
    EXPECT_EQ(o.blocos, 7);  // a repetição vence
    EXPECT_EQ(o.segundos, 2.5);
    EXPECT_EQ(o.ponta, 1.0);
    EXPECT_EQ(o.csv, "saida/x.csv");
}

TEST(OpcoesSonda, ConversoesComoAsDaBibliotecaC) {
    sonda::Opcoes o;
    ASSERT_TRUE(sonda::lerOpcoes({"bloco", "--mascara", "65542", "--blocos", "12abc", "--segundos", "x",
                                  "--ponta", " -2.5e1", "--amostras", "-1"},
                                 o));
    // 65542 is 65536 + 6, so 6 (CH2 and CH3) remains.
    EXPECT_EQ(o.ajustes.canais, 6);  // 16 bits
    EXPECT_EQ(o.ajustes.fonteDisparo, 1);
    EXPECT_EQ(o.blocos, 12);
    // Text with no number reads as zero and the line is still accepted.
    EXPECT_EQ(o.segundos, 0.0);
    EXPECT_EQ(o.ponta, -25.0);
    // The -1 wraps around to 2^32 - 1.
    EXPECT_EQ(o.ajustes.amostras, 4294967295u);
}

TEST(OpcoesSonda, Posicoes) {
    // Three channels take four positions, as 7 and 11 show. Mask 16 has none of the four channel
    // bits and still gives 1.
    const std::pair<int, int> casos[] = {{1, 1}, {3, 2}, {7, 4}, {11, 4}, {15, 4}, {16, 1}};
    for (auto [mascara, p] : casos) EXPECT_EQ(sonda::posicoesDaMascara(mascara), p) << mascara;
}

}  // namespace
