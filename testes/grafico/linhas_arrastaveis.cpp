/*
 * Drives draggable chart lines with a simulated mouse and checks whether the line or the chart
 * gets the input. A test places the mouse, calls desenhar() and then reads the outcome. Chart
 * limits and line values go in by pointer, so a drag comes back in ini, fim, x1 or y1, while e1,
 * e2 and eY hold the line states from the latest frame. A press, a move and a release are given in
 * separate frames, because the states compare one frame with the one before.
 */
#include <cmath>
#include <vector>

#include "imgui_sem_tela.h"

namespace {

// Gráfico 1000 x 300 ligado a [0, 10] com linhas arrastáveis desenhadas a cada quadro.
class Linhas : public ImGuiSemTela {
protected:
    double ini = 0.0, fim = 10.0;
    double x1 = 5.0, x2 = 5.0, y1 = 0.0;
    grafico::FlagsLinha flagsX1 = 0;
    grafico::FlagsGrafico flags = 0;
    bool comX2 = false;
    grafico::EstadoLinha e1, e2, eY;
    ImVec2 canto, tam;

    // The first frame fills canto and tam. Without it px(), py() and altura() would work from a
    // zero-sized area and the first mouse position of a test would miss the lines.
    void SetUp() override {
        ImGuiSemTela::SetUp();
        desenhar();
    }

    void desenhar() {
        quadro([&] {
            // A failed ASSERT returns from this lambda only, so quadro() still closes the window
            // and renders the frame.
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), {.inicio = &ini, .fim = &fim},
                                                {.min = -1, .max = 1}, flags));
            canto = grafico::cantoDaArea();
            tam = grafico::tamanhoDaArea();
            e1 = grafico::linhaArrastavelX(1, &x1, ImVec4(1, 0, 0, 1), 1.0f, flagsX1);
            if (comX2) e2 = grafico::linhaArrastavelX(2, &x2, ImVec4(0, 1, 0, 1));
            eY = grafico::linhaArrastavelY(3, &y1, ImVec4(0, 0, 1, 1));
            grafico::terminarGrafico();
        });
    }

    // Uses the current limits, so after the chart is panned the same value gives another pixel.
    // With [0, 10], px(5.0) is the middle of the area.
    float px(double v) const { return canto.x + static_cast<float>((v - ini) / (fim - ini)) * tam.x; }
    // Screen y grows downwards, hence the subtraction: -1 falls on the bottom edge and 1 on the
    // top edge.
    float py(double v) const { return canto.y + tam.y - static_cast<float>((v + 1.0) / 2.0) * tam.y; }
    // A quarter of the way down is the value 0.5 on the [-1, 1] axis.
    float altura() const { return canto.y + tam.y * 0.25f; }  // longe da linha horizontal em 0
};

TEST_F(Linhas, SeguraMoveESoltaSemDeslocarOGrafico) {
    const float x = px(5.0);
    mouse(ImVec2(x + 2.0f, altura()));
    desenhar();
    EXPECT_TRUE(e1.sobre);
    EXPECT_FALSE(e1.segura);
    mouse(ImVec2(x + 2.0f, altura()), true);
    desenhar();
    EXPECT_TRUE(e1.segura);
    EXPECT_FALSE(e1.movida);
    mouse(ImVec2(x + 52.0f, altura()), true);
    desenhar();
    EXPECT_TRUE(e1.segura);
    EXPECT_TRUE(e1.movida);
    // The mouse went from x + 2 to x + 52, so the line must move 50 pixels' worth, not 52. On an
    // area 1000 pixels wide that would be 0.5, giving 5.5.
    EXPECT_NEAR(x1, 5.0 + 50.0 * 10.0 / tam.x, 1e-5);  // sem pulo para o mouse
    mouse(ImVec2(x + 52.0f, altura()), true);
    desenhar();
    EXPECT_TRUE(e1.segura);
    EXPECT_FALSE(e1.movida);  // mouse parado
    mouse(ImVec2(x + 52.0f, altura()), false);
    desenhar();
    EXPECT_FALSE(e1.segura);
    EXPECT_TRUE(e1.solta);
    // solta lasts a single frame: it was true in the frame of the release and must be false in
    // this one.
    mouse(ImVec2(x + 200.0f, altura()), false);
    desenhar();
    EXPECT_FALSE(e1.solta);
    EXPECT_EQ(ini, 0.0);  // a linha teve prioridade sobre o deslocamento
    EXPECT_EQ(fim, 10.0);
}

TEST_F(Linhas, CliqueDiretoNaLinhaTambemTemPrioridade) {
    const float x = px(5.0);
    mouse(ImVec2(x, altura()), true);  // sem quadro de passagem por cima
    desenhar();
    EXPECT_TRUE(e1.segura);
    mouse(ImVec2(x - 100.0f, altura()), true);
    desenhar();
    EXPECT_NEAR(x1, 5.0 - 100.0 * 10.0 / tam.x, 1e-5);
    EXPECT_EQ(ini, 0.0);
    // Segura, a roda não amplia.
    mouse(ImVec2(x - 100.0f, altura()), true, 1.0f);
    desenhar();
    EXPECT_EQ(fim - ini, 10.0);
}

TEST_F(Linhas, ForaDaLinhaOArrastoDeslocaOGrafico) {
    const float x = px(2.0);
    mouse(ImVec2(x, altura()));
    desenhar();
    EXPECT_FALSE(e1.sobre);
    mouse(ImVec2(x, altura()), true);
    desenhar();
    mouse(ImVec2(x + 100.0f, altura()), true);
    desenhar();
    EXPECT_FALSE(e1.segura);
    // Dragging to the right pulls the content along, so the limits go down: 100 pixels on an area
    // 1000 wide would give -1.
    EXPECT_NEAR(ini, -100.0 * 10.0 / tam.x, 1e-6);
    // Passar sobre a linha durante o arrasto não a pega.
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    EXPECT_FALSE(e1.sobre);
    EXPECT_FALSE(e1.segura);
    EXPECT_EQ(x1, 5.0);
    mouse(ImVec2(px(5.0), altura()), false);
    desenhar();
}

// x1 and x2 both start at 5.0, so the lines overlap and draw order decides. The second one must
// not even report the mouse over it.
TEST_F(Linhas, APrimeiraDesenhadaPegaOClique) {
    comX2 = true;
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    EXPECT_TRUE(e1.segura);
    EXPECT_FALSE(e2.sobre);
    EXPECT_FALSE(e2.segura);
    mouse(ImVec2(px(5.0) + 30.0f, altura()), true);
    desenhar();
    EXPECT_GT(x1, 5.0);
    EXPECT_EQ(x2, 5.0);
}

TEST_F(Linhas, LinhaHorizontalSegueOMouseEmY) {
    mouse(ImVec2(canto.x + 100.0f, py(0.0)), true);
    desenhar();
    EXPECT_TRUE(eY.segura);
    // mouse() floors positions, so flooring here too makes the travel exactly 60 whole pixels,
    // which the 1e-9 tolerance needs. Up is a smaller y and a larger value.
    const float y0 = std::floor(py(0.0));
    mouse(ImVec2(canto.x + 100.0f, y0 - 60.0f), true);
    desenhar();
    EXPECT_TRUE(eY.movida);
    EXPECT_NEAR(y1, 60.0 * 2.0 / tam.y, 1e-9);
}

TEST_F(Linhas, SemEntradaNaoPegaESoltaAQueEstavaSegura) {
    flagsX1 = grafico::LinhaSemEntrada;
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    EXPECT_FALSE(e1.segura);
    // The button goes up so that the press further down counts as a new click.
    mouse(ImVec2(px(5.0), altura()), false);
    desenhar();

    flagsX1 = 0;
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    ASSERT_TRUE(e1.segura);
    // The flag arrives while the line is held: that same frame must report the release and ignore
    // the 40-pixel move.
    flagsX1 = grafico::LinhaSemEntrada;
    mouse(ImVec2(px(5.0) + 40.0f, altura()), true);
    desenhar();
    EXPECT_FALSE(e1.segura);
    EXPECT_TRUE(e1.solta);
    EXPECT_EQ(x1, 5.0);
}

// Switching off the chart's inputs does not cut a line drag that has already begun.
TEST_F(Linhas, SeguraContinuaComOGraficoSemEntradas) {
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    ASSERT_TRUE(e1.segura);
    flags = grafico::SemEntradas;
    mouse(ImVec2(px(5.0) + 40.0f, altura()), true);
    desenhar();
    EXPECT_TRUE(e1.segura);
    EXPECT_TRUE(e1.movida);
}

TEST_F(Linhas, LinhaQueSomeEnquantoSeguraLiberaOGrafico) {
    mouse(ImVec2(px(5.0), altura()), true);
    desenhar();
    ASSERT_TRUE(e1.segura);
    // Dois quadros sem a linha: o ImGui solta o item ativo.
    for (int i = 0; i < 2; ++i) {
        // The button is still down in these frames, since the mouse state has not been changed
        // after the grab.
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), {.inicio = &ini, .fim = &fim}, {}));
            grafico::terminarGrafico();
        });
    }
    mouse(ImVec2(px(2.0), altura()), false);
    desenhar();
    mouse(ImVec2(px(2.0), altura()), true);
    desenhar();
    mouse(ImVec2(px(2.0) + 100.0f, altura()), true);
    desenhar();
    EXPECT_LT(ini, 0.0);  // o arrasto do gráfico voltou a funcionar
}

}  // namespace
