// A conta da correção de escala: a próxima escala de um canal cortado.
#include "tela/osciloscopio/correcao_de_escala.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CorrecaoDeEscala, ProximaEscalaDoCanalCortado) {
    struct Caso {
        const char* nome;
        tela::CodigosMedidos codigos;
        int vdiv, zero;
        tela::PassoDaEscala esperado;
    };
    const Caso casos[] = {
        // 0,1 V/div, zero 20, cortada no alto: altura visível 235 x 0,1 = 23,5 (código x V/div); a
        // escondida vale metade, 0 a 35,25. Em 0,2 V/div são 176 códigos, dentro de 3..252 com o zero em 39.
        {"cortada só em cima: metade escondida", {20, 255}, 5, 20, {6, 39, false}},
        // Cortada embaixo, com pouca altura: vale a altura mínima de 8 divisões do V/div de agora,
        // e o zero sobe até onde pode.
        {"cortada embaixo, estreita", {0, 10}, 5, 127, {5, 245, false}},
        {"cortada nos dois lados no 10 V/div: no limite", {0, 255}, 11, 127, {11, 127, true}},
        {"cortada nos dois lados: a mais larga que serve", {0, 255}, 5, 127, {7, 127, false}},
        // Já centrada e cabendo na escala de agora: um passo mais larga, porque ela ainda corta.
        {"cabe na de agora: um passo a mais", {40, 215}, 5, 127, {6, 127, false}},
        {"no 10 V/div e cabe na de agora: fica", {40, 215}, 11, 127, {11, 127, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const tela::PassoDaEscala p = tela::proximaEscala(c.codigos, c.vdiv, c.zero);
        EXPECT_EQ(p.voltDiv, c.esperado.voltDiv);
        EXPECT_EQ(p.zero, c.esperado.zero);
        EXPECT_EQ(p.noLimite, c.esperado.noLimite);
    }
}

TEST(CorrecaoDeEscala, CodigosDaMedidaArredondadosEPresos) {
    const nucleo::Escala e{-0.1, 12.0};  // invertida: o mínimo em volts é o maior código
    const tela::CodigosMedidos m = tela::codigosMedidos(-1.0, 11.95, e);
    EXPECT_EQ(m.menor, 1);    // 0,5 arredonda para longe do zero
    EXPECT_EQ(m.maior, 130);
    const tela::CodigosMedidos fora = tela::codigosMedidos(-1e9, 1e9, {0.1, 0.0});
    EXPECT_EQ(fora.menor, 0);
    EXPECT_EQ(fora.maior, 255);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(tela::codigosMedidos(nan, nan, {0.1, 0.0}).maior, 0);
}

TEST(CorrecaoDeEscala, TextoDoVdivComPontaEPinca) {
    EXPECT_EQ(tela::textoDoVdivCorrigido(5, 10.0, false), "1 V");
    EXPECT_EQ(tela::textoDoVdivCorrigido(11, 10.0, false), "100 V");
    EXPECT_EQ(tela::textoDoVdivCorrigido(8, 0.01, true), "10 mA");
}

}  // namespace
