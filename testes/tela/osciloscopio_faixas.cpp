// Lista e tamanho das faixas do gráfico; zoom dos eixos e lugar dos marcadores de 0 V.
#include "tela/osciloscopio/faixas.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tela/osciloscopio/ajustes_da_tela.h"

namespace {

// Checks the arithmetic of the graph area without an ImGui context: which strips appear, their
// sizes, the zoom of the value axis and the place of the 0 V markers. The functions take plain
// values, and a result is fed into the next call only where accumulation matters, as in the
// repeated zoom and the growing list of marker boxes.
TEST(Faixas, ListaPorModo) {
    const std::array<bool, 4> tres{true, false, true, true};
    EXPECT_EQ(tela::listaDeFaixas(tres, false, false), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(tela::listaDeFaixas(tres, true, false), (std::vector<int>{9}));
    EXPECT_EQ(tela::listaDeFaixas({false, true, false, false}, false, true), (std::vector<int>{1, 4}));
    // The shared strip 9 also needs a channel that is on; with none the list is empty.
    EXPECT_EQ(tela::listaDeFaixas({}, true, false), (std::vector<int>{}));
}

TEST(Faixas, EmpilhadasAUltimaLevaOsRotulosDoTempoELadoALadoDividemALargura) {
    // Two stacked strips: (604 - 26 - 4) / 2 = 287, and the last gets 287 + 26 = 313. With the gap
    // of 4 they fill the 604 exactly.
    const tela::TamanhoDasFaixas e = tela::tamanhoDasFaixas(1000.0f, 604.0f, 1.0f, 2, false, false, true);
    EXPECT_FLOAT_EQ(e.largura, 994.0f);
    EXPECT_FLOAT_EQ(e.altura, (604.0f - 26.0f - 4.0f) / 2.0f);
    EXPECT_FLOAT_EQ(e.alturaDaUltima, e.altura + 26.0f);
    EXPECT_FLOAT_EQ(e.espectro, 0.0f);

    // At scale 2 the gap doubles to 8, leaving 500 - 180 - 8 = 312 for the strip.
    const tela::TamanhoDasFaixas c = tela::tamanhoDasFaixas(1000.0f, 500.0f, 2.0f, 1, false, true, false);
    EXPECT_FLOAT_EQ(c.espectro, 180.0f);
    EXPECT_FLOAT_EQ(c.altura, 500.0f - 180.0f - 8.0f);
    EXPECT_FLOAT_EQ(c.alturaDaUltima, c.altura);

    // Side by side, three strips share 1012 - 6 - 12 = 994, and the last gets no extra height.
    const tela::TamanhoDasFaixas l = tela::tamanhoDasFaixas(1012.0f, 500.0f, 1.0f, 3, true, false, true);
    EXPECT_FLOAT_EQ(l.largura, (1012.0f - 6.0f - 12.0f) / 3.0f);
    EXPECT_FLOAT_EQ(l.altura, 496.0f);
    EXPECT_FLOAT_EQ(l.alturaDaUltima, 496.0f);
}

TEST(ZoomDosValores, RodaEmTornoDoMouseComLimites) {
    // Zooming in multiplies the distance to the mouse by 0.8, so 0 to 10 around 5 becomes 1 to 9.
    // Zooming out divides by 0.8.
    auto [a, b] = tela::zoomPelaRoda(0.0, 10.0, 5.0, true, 10.0);
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, 9.0);
    std::tie(a, b) = tela::zoomPelaRoda(0.0, 10.0, 0.0, false, 10.0);
    EXPECT_DOUBLE_EQ(a, 0.0);
    EXPECT_DOUBLE_EQ(b, 12.5);
    // Ampliando muito para em 1/5000 da extensão; reduzindo, em 50 vezes.
    double mn = 0.0, mx = 255.0;
    for (int i = 0; i < 100; ++i) std::tie(mn, mx) = tela::zoomPelaRoda(mn, mx, 100.0, true, 255.0);
    EXPECT_NEAR(mx - mn, 255.0 / 5000.0, 1e-12);
    for (int i = 0; i < 100; ++i) std::tie(mn, mx) = tela::zoomPelaRoda(mn, mx, 100.0, false, 255.0);
    EXPECT_NEAR(mx - mn, 255.0 * 50.0, 1e-9);
}

TEST(ZoomDosValores, SoValeParaAEscalaEmQueFoiFeito) {
    // The last two values identify the scale the zoom was made in; a different gain is enough to
    // make it stop applying.
    tela::ZoomDeEscala z{true, -1.0, 1.0, 0.03, -3.8};
    EXPECT_TRUE(z.valePara(0.03, -3.8));
    EXPECT_FALSE(z.valePara(0.06, -3.8));
    z.ligado = false;
    EXPECT_FALSE(z.valePara(0.03, -3.8));

    tela::AjustesDaTela a;
    a.zoomDoCanal[1] = {true, 0, 1, 1, 0};
    a.deslocamentoNaTela[2] = 10.0;
    a.vdivNaTela[3] = 2.0;
    a.canalOculto[0] = true;
    a.limpar(false);
    EXPECT_FALSE(a.zoomDoCanal[1].ligado);
    EXPECT_EQ(a.deslocamentoNaTela[2], 0.0);
    EXPECT_EQ(a.vdivNaTela[3], 0.0);
    EXPECT_TRUE(a.canalOculto[0]);
    a.limpar(true);
    EXPECT_FALSE(a.canalOculto[0]);
}

TEST(MarcadoresDeZero, NaMesmaAlturaFicamLadoALado) {
    const tela::Retangulo area{0, 0, 500, 300};
    std::vector<tela::Retangulo> caixas;
    const float x1 = tela::lugarDaCaixa(1.0f, 100.0f, 40.0f, 10.0f, 2.0f, caixas, area);
    EXPECT_FLOAT_EQ(x1, 1.0f);
    // The box spans 1 to 51, so with the gap of 2 the next one starts at 53, and the third at 53 +
    // 50 + 2 = 105.
    caixas.push_back({x1, 90.0f, x1 + 50.0f, 110.0f});
    const float x2 = tela::lugarDaCaixa(1.0f, 105.0f, 40.0f, 10.0f, 2.0f, caixas, area);
    EXPECT_FLOAT_EQ(x2, 53.0f);
    caixas.push_back({x2, 95.0f, x2 + 50.0f, 115.0f});
    // O terceiro passa pelos dois, conferindo de novo depois de cada passo.
    EXPECT_FLOAT_EQ(tela::lugarDaCaixa(1.0f, 100.0f, 40.0f, 10.0f, 2.0f, caixas, area), 105.0f);
    // Em outra altura, ou de outro gráfico, não há o que evitar.
    EXPECT_FLOAT_EQ(tela::lugarDaCaixa(1.0f, 200.0f, 40.0f, 10.0f, 2.0f, caixas, area), 1.0f);
    // The stored boxes lie between y 90 and 115, outside this area, so they are ignored.
    EXPECT_FLOAT_EQ(tela::lugarDaCaixa(1.0f, 100.0f, 40.0f, 10.0f, 2.0f, caixas, {0, 400, 500, 700}), 1.0f);
}

TEST(MarcadoresDeZero, SetaQuandoOZeroEstaForaDoGrafico) {
    EXPECT_STREQ(tela::setaDoMarcador(300.0, 0.0, 255.0), " ↑");
    EXPECT_STREQ(tela::setaDoMarcador(-1.0, 0.0, 255.0), " ↓");
    EXPECT_STREQ(tela::setaDoMarcador(127.0, 0.0, 255.0), "");
}

}  // namespace
