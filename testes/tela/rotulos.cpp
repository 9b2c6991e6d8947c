/*
 * Pins down where screen labels land, how many fit in a list and what they say. Fractions of an
 * area become a box held inside it, and a pointer position goes the other way, into fractions
 * clamped to 0..1. The calls work on plain values, with no App and no ImGui context.
 */
#include "tela/osciloscopio/rotulos.h"

#include <gtest/gtest.h>

namespace {

using tela::AreaDosRotulos;
using tela::RotuloNaTela;

TEST(RotulosNaTela, CaixaPresaDentroDaArea) {
    const AreaDosRotulos area{10.0f, 20.0f, 200.0f, 100.0f};
    struct Caso {
        float fx, fy, largura, altura, x0, y0;
    };
    // The area is x, y, width, height. Fraction 0.5 gives x = 10 + 0.5 * 200 = 110; fraction 1.0
    // gives 210, pulled back to 210 - 40 = 170 so the box fits. When the box is larger than the
    // area, the left or top edge wins.
    const Caso casos[] = {
        {0.5f, 0.5f, 40.0f, 20.0f, 110.0f, 70.0f},   // no ponto
        {1.0f, 1.0f, 40.0f, 20.0f, 170.0f, 100.0f},  // encostada à direita e embaixo
        {0.9f, 0.0f, 300.0f, 20.0f, 10.0f, 20.0f},   // mais larga que a área: à esquerda
        {0.0f, 0.9f, 40.0f, 150.0f, 10.0f, 20.0f},
    };
    for (const Caso& c : casos) {
        const tela::Retangulo r = tela::caixaDoRotulo(area, c.fx, c.fy, c.largura, c.altura);
        EXPECT_FLOAT_EQ(r.x0, c.x0);
        EXPECT_FLOAT_EQ(r.y0, c.y0);
        EXPECT_FLOAT_EQ(r.x1 - r.x0, c.largura);
    }
    float fx = 0.0f;
    float fy = 0.0f;
    tela::fracaoNaArea(area, 500.0f, -5.0f, &fx, &fy);
    EXPECT_FLOAT_EQ(fx, 1.0f);
    EXPECT_FLOAT_EQ(fy, 0.0f);
    tela::fracaoNaArea({0.0f, 0.0f, 0.0f, 0.0f}, 0.5f, 0.25f, &fx, &fy);  // área vazia não divide por zero
    EXPECT_FLOAT_EQ(fx, 0.5f);
}

TEST(RotulosNaTela, LimiteTextosESemMedida) {
    std::vector<RotuloNaTela> rotulos;
    for (int i = 0; i < tela::kMaxRotulos; ++i) EXPECT_TRUE(tela::adicionarRotulo(rotulos, {0, 1, 0.0f, 0.0f}));
    EXPECT_FALSE(tela::adicionarRotulo(rotulos, {0, 1, 0.0f, 0.0f}));
    EXPECT_EQ(rotulos.size(), 32u);

    const RotuloNaTela maximo{0, 1, 0.0f, 0.0f};
    EXPECT_EQ(tela::nomeDoRotulo(maximo), "CH1  Máximo  ");
    EXPECT_EQ(tela::valorDoRotulo(maximo, nullptr, 0.1, "V"), "--");
    nucleo::MedidasCanal m;
    // Without measurements the text is "--"; with them, the decimal separator is a comma.
    m.maximo = 12.5;
    EXPECT_EQ(tela::valorDoRotulo(maximo, &m, 0.1, "V"), "12,5 V");
}

}  // namespace
