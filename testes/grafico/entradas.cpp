/*
 * Feeds mouse positions, buttons and wheel steps to a chart and checks how its x range moves. The
 * axis holds pointers to ini and fim, so the chart writes zoom and pan straight into the fixture,
 * while lim keeps what the last frame showed. Input takes effect in a frame, so a call to mouse is
 * followed by desenhar or quadro; desenhar also refreshes the geometry that pixel and valor use to
 * convert between values and pixels. SetUp draws once so that this geometry exists before a test
 * asks for a pixel.
 */
#include <cmath>

#include "imgui_sem_tela.h"

namespace {

// Um gráfico de 1000 x 300 no canto da tela; guarda a geometria do último quadro.
class Entradas : public ImGuiSemTela {
protected:
    double ini = 0.0, fim = 10.0;
    // Points at the two members above, so a gesture changes ini and fim directly and a test can
    // also set them between frames.
    grafico::EixoX eixoX{.inicio = &ini, .fim = &fim};
    grafico::EixoY eixoY{.min = -2.0, .max = 2.0};
    grafico::FlagsGrafico flags = 0;
    ImVec2 canto, tam;
    // The range shown, which can differ from ini and fim: a degenerate range is widened and a
    // fixed axis is moved just for the frame.
    grafico::Limites lim;

    void SetUp() override {
        ImGuiSemTela::SetUp();
        // Without this first frame tam is zero, and valor would divide by it.
        desenhar();
    }

    void desenhar() {
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), eixoX, eixoY, flags));
            canto = grafico::cantoDaArea();
            tam = grafico::tamanhoDaArea();
            lim = grafico::limites();
            grafico::terminarGrafico();
        });
    }

    // Pixel x (inteiro, como o mouse) do valor v na faixa ligada atual, e o valor de volta.
    float pixel(double v) const { return std::floor(canto.x + static_cast<float>((v - ini) / (fim - ini)) * tam.x); }
    // Inverse of pixel up to its rounding down to a whole pixel, which is why tests use
    // valor(pixel(v)) instead of v. It depends on the current ini and fim, so call it before the
    // gesture.
    double valor(float px) const { return ini + (static_cast<double>(px) - canto.x) / tam.x * (fim - ini); }
    float meio() const { return canto.y + tam.y * 0.5f; }

    // The first frame just places the mouse, so the chart is already under it when the wheel
    // arrives in the second. Positive steps zoom in, negative ones zoom out.
    void roda(double emX, float passos) {
        mouse(ImVec2(pixel(emX), meio()));
        desenhar();
        mouse(ImVec2(pixel(emX), meio()), false, passos);
        desenhar();
    }

    // Hover, press, move and release go in separate frames, so the movement seen while the button
    // is held is the whole of ate - de.
    void arrastar(float de, float ate) {
        mouse(ImVec2(de, meio()));
        desenhar();
        mouse(ImVec2(de, meio()), true);
        desenhar();
        mouse(ImVec2(ate, meio()), true);
        desenhar();
        mouse(ImVec2(ate, meio()), false);
        desenhar();
    }
};

TEST_F(Entradas, RodaAmpliaEmTornoDoMouseComTaxaDoEstilo) {
    const double u = valor(pixel(2.5));
    roda(2.5, 1.0f);
    // One step divides the width by 1.2. With the mouse at about 2.5, the range 0..10 becomes
    // about 0.417..8.75: the distance to each end shrinks by the same factor.
    EXPECT_NEAR(fim - ini, 10.0 / 1.2, 1e-9);
    EXPECT_NEAR(ini, u - u / 1.2, 1e-9);  // o ponto sob o mouse fica onde estava
    EXPECT_NEAR(fim, u + (10.0 - u) / 1.2, 1e-9);
    EXPECT_NEAR(valor(pixel(2.5)), u, 1e-2);
    const double u2 = valor(pixel(2.5));
    const double ini2 = ini;
    roda(2.5, -1.0f);
    EXPECT_NEAR(fim - ini, 10.0, 1e-9);
    EXPECT_NEAR(ini, u2 - (u2 - ini2) * 1.2, 1e-9);
    roda(2.5, 0.5f);  // meio passo da roda
    // Steps act as an exponent, so half a step divides by the square root of 1.2 and gives a width
    // of about 9.13.
    EXPECT_NEAR(fim - ini, 10.0 / std::sqrt(1.2), 1e-9);
    EXPECT_EQ(lim.yMin, -2.0);  // Y preso
    EXPECT_EQ(lim.yMax, 2.0);
}

TEST_F(Entradas, ZoomRespeitaALarguraMinimaEMaxima) {
    eixoX.larguraMinima = 4.0;
    eixoX.larguraMaxima = 20.0;
    // Ten free steps would shrink the width from 10 to about 1.6, so the minimum of 4 has to stop
    // them. The value 7 must stay at 70% of the width even when the zoom is cut short.
    for (int i = 0; i < 10; ++i) roda(7.0, 1.0f);
    EXPECT_DOUBLE_EQ(fim - ini, 4.0);
    EXPECT_NEAR((7.0 - ini) / (fim - ini), 0.7, 1e-2);
    for (int i = 0; i < 20; ++i) roda(7.0, -1.0f);
    EXPECT_DOUBLE_EQ(fim - ini, 20.0);
    // Fora dos limites por conta do programa: a roda não alarga ao ampliar.
    ini = 0.0;
    // Width 2 is already below the minimum of 4. Applying the minimum blindly would widen the
    // range on a zoom in, so it must stay at 2.
    fim = 2.0;
    roda(1.0, 1.0f);
    EXPECT_DOUBLE_EQ(fim - ini, 2.0);
}

TEST_F(Entradas, ArrastarDeslocaOsValoresLigados) {
    const float x0 = pixel(5.0);
    arrastar(x0, x0 + 100.0f);
    // The content follows the mouse: dragging 100 px to the right lowers both ends by the value of
    // 100 px.
    EXPECT_NEAR(ini, -100.0 * 10.0 / tam.x, 1e-9);
    EXPECT_NEAR(fim - ini, 10.0, 1e-9);
    EXPECT_EQ(lim.yMin, -2.0);
    // Solto, o mouse parado não desloca mais.
    const double antes = ini;
    mouse(ImVec2(x0 + 300.0f, meio()));
    desenhar();
    EXPECT_EQ(ini, antes);
}

TEST_F(Entradas, LimitesDoEixoPrendemODeslocamentoSemMudarALargura) {
    eixoX.limiteInferior = 0.0;
    eixoX.limiteSuperior = 50.0;
    // Dragging right would take ini below 0. The shift is cut at the limit and fim stays at 10,
    // instead of one end stopping while the other moves on.
    arrastar(pixel(5.0), pixel(5.0) + 500.0f);
    EXPECT_EQ(ini, 0.0);
    EXPECT_EQ(fim, 10.0);
    // Thirty steps out would pass a width of 50 many times over, so the range ends up filling both
    // limits exactly.
    for (int i = 0; i < 30; ++i) roda(5.0, -1.0f);
    EXPECT_EQ(ini, 0.0);
    EXPECT_EQ(fim, 50.0);
}

TEST_F(Entradas, SemEntradasNemRodaNemArrasto) {
    flags = grafico::SemEntradas;
    roda(5.0, 1.0f);
    arrastar(pixel(5.0), pixel(5.0) + 100.0f);
    EXPECT_EQ(ini, 0.0);
    EXPECT_EQ(fim, 10.0);
}

TEST_F(Entradas, BotaoDireitoEDuploCliqueNaoMexemNoEixo) {
    ImGuiIO& io = ImGui::GetIO();
    const float x0 = pixel(5.0);
    mouse(ImVec2(x0, meio()));
    desenhar();
    mouse(ImVec2(x0, meio()));
    // Index 1 is the right button in ImGui. It is set again after the next call to mouse, so it
    // stays down while the pointer moves.
    io.MouseDown[1] = true;
    desenhar();
    mouse(ImVec2(x0 + 200.0f, meio()));
    io.MouseDown[1] = true;
    desenhar();
    io.MouseDown[1] = false;
    desenhar();
    EXPECT_EQ(ini, 0.0);
    EXPECT_EQ(fim, 10.0);
    // Two press and release pairs at the same pixel, with no movement between them to count as a
    // drag.
    for (int i = 0; i < 2; ++i) {
        mouse(ImVec2(x0, meio()), true);
        desenhar();
        mouse(ImVec2(x0, meio()), false);
        desenhar();
    }
    EXPECT_EQ(ini, 0.0);  // sem reajuste aos dados
    EXPECT_EQ(fim, 10.0);
}

TEST_F(Entradas, SemMouseNadaEscrito) {
    ini = 3.0;
    fim = 3.0;  // faixa degenerada do programa: mostrada alargada, não corrigida
    mouse(ImVec2(-100, -100));
    desenhar();
    EXPECT_EQ(ini, 3.0);
    EXPECT_EQ(fim, 3.0);
    EXPECT_EQ(lim.xMin, 2.5);
    EXPECT_EQ(lim.xMax, 3.5);
}

TEST_F(Entradas, EixoFixoDeslocaSoNoQuadro) {
    // The new axis has no pointers, so ini and fim are cut off from the chart and the shift can be
    // seen just in lim, until the button is released.
    eixoX = {.fixo = true, .min = 0.0, .max = 10.0};
    const float x0 = canto.x + tam.x * 0.5f;
    mouse(ImVec2(x0, meio()));
    desenhar();
    mouse(ImVec2(x0, meio()), true);
    desenhar();
    mouse(ImVec2(x0 + 100.0f, meio()), true);
    desenhar();
    EXPECT_NEAR(lim.xMin, -100.0 * 10.0 / tam.x, 1e-9);  // o quadro mostra o deslocamento
    mouse(ImVec2(x0 + 100.0f, meio()), false);
    desenhar();
    EXPECT_EQ(lim.xMin, 0.0);
    EXPECT_EQ(ini, 0.0);  // nada ligado foi escrito
}

TEST_F(Entradas, RodaNoEixoYNaoAmpliaX) {
    eixoY.formatador = nullptr;
    // Two pixels to the left of the area, over the y axis labels.
    mouse(ImVec2(canto.x - 2.0f, meio()));
    desenhar();
    bool sobreY = false;
    mouse(ImVec2(canto.x - 2.0f, meio()), false, 1.0f);
    // Opens the chart here instead of through desenhar, because the hover queries have to be asked
    // while it is open.
    quadro([&] {
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), eixoX, eixoY, flags));
        sobreY = grafico::sobreEixoY();
        EXPECT_FALSE(grafico::sobreGrafico());
        grafico::terminarGrafico();
    });
    EXPECT_TRUE(sobreY);
    EXPECT_EQ(fim - ini, 10.0);
}

TEST_F(Entradas, PosicaoDoMouseEmCoordenadasDoGrafico) {
    const ImVec2 m(std::floor(canto.x + tam.x * 0.25f), std::floor(canto.y + tam.y * 0.25f));
    mouse(m);
    grafico::Ponto p;
    bool sobre = false;
    quadro([&] {
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), eixoX, eixoY, flags));
        p = grafico::posicaoDoMouse();
        sobre = grafico::sobreGrafico();
        grafico::terminarGrafico();
    });
    EXPECT_TRUE(sobre);
    EXPECT_NEAR(p.x, (static_cast<double>(m.x) - canto.x) / tam.x * 10.0, 1e-9);
    // Pixel y grows downwards, so the value falls from the top: a quarter of the way down is about
    // 2 - 0.25 * 4 = 1.
    EXPECT_NEAR(p.y, 2.0 - (static_cast<double>(m.y) - canto.y) / tam.y * 4.0, 1e-9);
}

}  // namespace
