// Paletas dos dois temas e cores dos canais.
#include "tela/osciloscopio/tema.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rounds to the nearest step, which the expected numbers rely on: 0.74 x 255 = 188.7 becomes 189,
// where truncation would give 188.
int byte(float v) { return static_cast<int>(std::lround(v * 255.0f)); }

// Compares at 8 bits per component and leaves alpha out, so a test that cares about transparency
// has to check it separately.
void conferir(const tela::Cor& c, int r, int g, int b) {
    EXPECT_EQ(byte(c.r), r);
    EXPECT_EQ(byte(c.g), g);
    EXPECT_EQ(byte(c.b), b);
}

class Tema : public testing::Test {
protected:
    // The theme and the channel colours are global to the process. Resetting them here, to the
    // dark theme and default colours, runs even after a failed check, so no test inherits
    // another's state.
    ~Tema() override {
        tela::trocarTema(false);
        tela::aplicarCoresDosCanais({-1, -1, -1, -1});
    }
};

TEST_F(Tema, VarianteClaraDeUmaCorDoUsuario) {
    // Vermelho puro: mesma saturação, valor 0,74.
    const tela::CoresDoCanal v = tela::coresDoCanal(0, 0xFF0000);
    conferir(v.escura, 255, 0, 0);
    conferir(v.clara, 189, 0, 0);
    float h = 0, s = 0, val = 0, h2 = 0, s2 = 0, val2 = 0;
    // Quase cinza (saturação 0,04): só 1,35 x, sem o passo de 0,08.
    const tela::Cor cinza = tela::varianteClara({0.9f, 0.9f, 0.864f, 1.0f});
    ImGui::ColorConvertRGBtoHSV(cinza.r, cinza.g, cinza.b, h2, s2, val2);
    EXPECT_NEAR(s2, 1.35f * 0.04f, 1e-4);
    EXPECT_NEAR(val2, 0.74f, 1e-5);
    // Saturação 0,5 vira 0,755; o matiz fica.
    const tela::Cor base{0.4f, 0.8f, 0.6f, 1.0f};
    ImGui::ColorConvertRGBtoHSV(base.r, base.g, base.b, h, s, val);
    const tela::Cor clara = tela::varianteClara(base);
    ImGui::ColorConvertRGBtoHSV(clara.r, clara.g, clara.b, h2, s2, val2);
    EXPECT_NEAR(h2, h, 1e-5);
    EXPECT_NEAR(s2, 1.35f * 0.5f + 0.08f, 1e-5);
    EXPECT_NEAR(val2, 0.74f, 1e-5);
}

TEST_F(Tema, CoresPadraoDosCanaisNosDoisTemas) {
    conferir(tela::coresDoCanal(0, -1).escura, 0x6F, 0xB3, 0xF2);
    conferir(tela::coresDoCanal(1, -1).clara, 0xB8, 0x75, 0x00);
    // -5 is expected to give the default colour as well, so the "no user colour" case is not
    // limited to -1.
    conferir(tela::coresDoCanal(2, -5).escura, 0x4F, 0xD0, 0xB5);
    conferir(tela::coresDoCanal(3, -1).clara, 0xC0, 0x3D, 0x8A);
}

TEST_F(Tema, TrocaDeTemaLevaAsPaletasEAsCoresDosCanais) {
    tela::trocarTema(true);
    EXPECT_TRUE(tela::temaClaro());
    conferir(tela::corFundo, 242, 244, 246);
    conferir(tela::corDoGrafico(tela::graficoFundo), 0xFB, 0xFC, 0xFD);
    EXPECT_FLOAT_EQ(tela::corDoGrafico(tela::graficoGrade).a, 0.12f);
    // Applied with the light theme on, yet both palettes must receive their own variant: 0x00FF00
    // stays 255 in the dark one and becomes 189 in the light one.
    tela::aplicarCoresDosCanais({0x00FF00, -1, -1, -1});
    conferir(tela::coresDosCanais[0], 0, 189, 0);
    conferir(tela::paletaGraficoEscura[tela::graficoCanal], 0, 255, 0);
    conferir(tela::paletaGraficoClara[tela::graficoCanal], 0, 189, 0);
    conferir(tela::coresDosCanais[1], 0xB8, 0x75, 0x00);

    // Channel colours are not reapplied after this switch, so the dark green checked below must
    // come from the palette filled earlier.
    tela::trocarTema(false);
    EXPECT_FALSE(tela::temaClaro());
    conferir(tela::corFundo, 21, 24, 27);
    conferir(tela::corDoGrafico(tela::graficoCanal), 0, 255, 0);
    tela::aplicarCoresDosCanais({-1, -1, -1, -1});
    conferir(tela::coresDosCanais[0], 0x6F, 0xB3, 0xF2);
    conferir(tela::corDoGrafico(tela::graficoDiferenca), 0xB7, 0x9B, 0xFF);
}

}  // namespace
