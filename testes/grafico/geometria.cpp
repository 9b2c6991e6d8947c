/*
 * Checks where a chart puts its parts: value and pixel conversions, tick labels, the space
 * reserved for axes, alignment between charts and the automatic range. Geometry is read between
 * iniciarGrafico and terminarGrafico and compared after the frame. Some sizes are known late,
 * since marks, items and later charts in a group come after the layout they affect; those tests
 * draw the same chart over several frames and check when the change appears. Chamadas and
 * anotarChamada act as a label formatter that records the ticks and writes a text of known width.
 */
#include <cmath>
#include <string>
#include <vector>

#include "grafico/tiques.h"
#include "imgui_sem_tela.h"

namespace {

using Geometria = ImGuiSemTela;

// State handed to the formatter through dados. valores keeps growing across frames until a test
// clears it, and texto is not owned, so it must outlive the frames that use it.
struct Chamadas {
    std::vector<double> valores;
    int comOutrosDados = 0;
    const char* texto = "1";  // escrito em todo rótulo
};

// Returns the length from snprintf, as if nothing had been cut. With null dados it returns 0 and
// leaves the buffer untouched.
int anotarChamada(double valor, char* texto, int tamanho, void* dados) {
    auto* c = static_cast<Chamadas*>(dados);
    if (!c) return 0;
    c->valores.push_back(valor);
    return std::snprintf(texto, static_cast<size_t>(tamanho), "%s", c->texto);
}

TEST_F(Geometria, ConversoesIdaEVoltaECantos) {
    double ini = -2.0, fim = 3.0;
    quadroVazio();
    quadro([&] {
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(800, 400), {.inicio = &ini, .fim = &fim}, {.min = -1, .max = 1}));
        const ImVec2 canto = grafico::cantoDaArea(), tam = grafico::tamanhoDaArea();
        // The largest y maps to the top left corner and the smallest to the bottom, because pixel
        // y grows downwards.
        const ImVec2 a = grafico::paraPixel(-2.0, 1.0), b = grafico::paraPixel(3.0, -1.0);
        EXPECT_FLOAT_EQ(a.x, canto.x);
        EXPECT_FLOAT_EQ(a.y, canto.y);
        EXPECT_FLOAT_EQ(b.x, canto.x + tam.x);
        EXPECT_FLOAT_EQ(b.y, canto.y + tam.y);
        for (double x : {-2.0, -0.37, 0.0, 1.25, 3.0}) {
            for (double y : {-1.0, -0.2, 0.9}) {
                const grafico::Ponto p = grafico::paraGrafico(grafico::paraPixel(x, y));
                // 5.0 / tam.x is the value of one pixel, so the round trip may lose a hundredth of
                // a pixel.
                EXPECT_NEAR(p.x, x, 5.0 / tam.x * 0.01);
                EXPECT_NEAR(p.y, y, 2.0 / tam.y * 0.01);
            }
        }
        // Faixa própria: a mesma altura da área com outros valores.
        grafico::faixaYPropria(0.0, 100.0);
        EXPECT_FLOAT_EQ(grafico::paraPixel(0.0, 0.0).y, canto.y + tam.y);
        EXPECT_FLOAT_EQ(grafico::paraPixel(0.0, 100.0).y, canto.y);
        EXPECT_NEAR(grafico::paraGrafico(grafico::paraPixel(0.0, 37.0)).y, 37.0, 0.01);
        EXPECT_EQ(grafico::limites().yMax, 100.0);
        // Restores the axis range of -1 to 1; until then, conversions and limites answer with 0 to
        // 100.
        grafico::faixaYDoEixo();
        EXPECT_EQ(grafico::limites().yMax, 1.0);
        grafico::terminarGrafico();
    });
}

TEST_F(Geometria, ForaDoGraficoAsConsultasNaoFazemNada) {
    quadro([] {
        EXPECT_EQ(grafico::desenho(), nullptr);
        EXPECT_FALSE(grafico::sobreGrafico());
        EXPECT_EQ(grafico::tamanhoDaArea().x, 0.0f);
        // Null data with a count of 3: with no chart open, the call has to return before reading
        // the arrays.
        grafico::linha("##l", nullptr, nullptr, 3, {});
    });
}

TEST_F(Geometria, FormatadorRecebeCadaTiqueEOsDados) {
    Chamadas x, y;
    quadroVazio();
    float alturaArea = 0, larguraArea = 0;
    quadro([&] {
        grafico::EixoX ex{.fixo = true, .min = 0, .max = 10, .formatador = anotarChamada, .dados = &x};
        grafico::EixoY ey{.min = -5, .max = 5, .formatador = anotarChamada, .dados = &y};
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 300), ex, ey));
        alturaArea = grafico::tamanhoDaArea().y;
        larguraArea = grafico::tamanhoDaArea().x;
        grafico::terminarGrafico();
    });
    const float fh = ImGui::GetFontSize();
    std::vector<double> esperados;
    // Recomputes the ticks from the same range, area and minimum spacing: 2.5 font heights on y
    // and 5 on x, where labels lie side by side. Comparing whole vectors also catches a tick
    // formatted twice or out of order.
    grafico::calcularTiques(-5, 5, alturaArea, 2.5 * fh, esperados);
    EXPECT_EQ(y.valores, esperados);
    grafico::calcularTiques(0, 10, larguraArea, 5.0 * fh, esperados);
    EXPECT_EQ(x.valores, esperados);
    EXPECT_FALSE(x.valores.empty());

    // Sem rótulos o formatador não é chamado.
    x.valores.clear();
    y.valores.clear();
    quadro([&] {
        grafico::EixoX ex{.fixo = true, .formatador = anotarChamada, .dados = &x, .flags = grafico::EixoSemRotulos};
        grafico::EixoY ey{.formatador = anotarChamada, .dados = &y, .flags = grafico::EixoSemRotulos};
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 300), ex, ey));
        grafico::terminarGrafico();
    });
    EXPECT_TRUE(x.valores.empty());
    EXPECT_TRUE(y.valores.empty());
}

TEST_F(Geometria, LarguraDoEixoYSegueORotuloMaisLargo) {
    Chamadas curto, longo;
    longo.texto = "-1234,567 mV";
    const grafico::Estilo& st = grafico::estilo();
    // Left edge of the area for a given label text. A single frame is enough, because the labels
    // are measured before the area is placed.
    auto cantoX = [&](Chamadas& c) {
        float x = 0;
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 200), {.fixo = true},
                                                {.formatador = anotarChamada, .dados = &c}));
            x = grafico::cantoDaArea().x;
            grafico::terminarGrafico();
        });
        return x;
    };
    quadroVazio();
    const float xCurto = cantoX(curto);
    // The tick labels share one text, so the widest is known: chart margin, label width and label
    // margin add up to the edge.
    EXPECT_FLOAT_EQ(xCurto, st.margemGrafico.x + ImGui::CalcTextSize("1").x + st.margemRotulo.x);
    const float xLongo = cantoX(longo);
    // The margins cancel out in the difference, leaving the two text widths.
    EXPECT_FLOAT_EQ(xLongo - xCurto, ImGui::CalcTextSize("-1234,567 mV").x - ImGui::CalcTextSize("1").x);
}

TEST_F(Geometria, GrupoVerticalDivideALarguraDoEixoY) {
    Chamadas curto, longo;
    longo.texto = "1000000 V";
    float canto[3] = {};
    auto desenhar = [&](bool emGrupo) {
        quadro([&] {
            if (emGrupo) grafico::iniciarGrupoAlinhado("faixas");
            Chamadas* dados[3] = {&curto, &longo, &curto};
            for (int i = 0; i < 3; ++i) {
                // The three charts share the name ##g, so the pushed index keeps their ids apart.
                ImGui::PushID(i);
                ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 150), {.fixo = true},
                                                    {.formatador = anotarChamada, .dados = dados[i]}));
                canto[i] = grafico::cantoDaArea().x;
                grafico::terminarGrafico();
                ImGui::PopID();
            }
            if (emGrupo) grafico::terminarGrupoAlinhado();
        });
    };
    quadroVazio();
    desenhar(false);
    EXPECT_LT(canto[0], canto[1]);
    EXPECT_EQ(canto[0], canto[2]);
    // Within this frame the second chart widens the group, so the third already follows it while
    // the first was placed too early. The next frame starts with the remembered width and lines up
    // the three.
    desenhar(true);  // o primeiro ainda não conhece o segundo
    EXPECT_EQ(canto[1], canto[2]);
    desenhar(true);
    EXPECT_EQ(canto[0], canto[1]);
    EXPECT_EQ(canto[1], canto[2]);
    const float alinhado = canto[0];
    // Sem o membro largo, a largura volta a encolher um quadro depois.
    longo.texto = "1";
    // The first frame after the change may still use the width remembered from the long label; the
    // second has seen just short ones and shrinks.
    desenhar(true);
    desenhar(true);
    EXPECT_LT(canto[0], alinhado);
    EXPECT_EQ(canto[0], canto[1]);
}

TEST_F(Geometria, GrupoLadoALadoDivideAAlturaDosRotulosDeX) {
    float altura[2] = {};
    auto desenhar = [&] {
        quadro([&] {
            // With false the group lines up charts side by side, sharing the height taken by the x
            // labels instead of the width of the y axis.
            grafico::iniciarGrupoAlinhado("lado", false);
            const char* rotulos[2] = {nullptr, "ms depois"};
            for (int i = 0; i < 2; ++i) {
                ImGui::PushID(i);
                ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(300, 200), {.fixo = true, .rotulo = rotulos[i]}, {}));
                altura[i] = grafico::tamanhoDaArea().y;
                grafico::terminarGrafico();
                ImGui::PopID();
                ImGui::SameLine();
            }
            grafico::terminarGrupoAlinhado();
        });
    };
    quadroVazio();
    desenhar();
    // Just the second chart has an axis label, which takes height from its area. The first was
    // laid out before that was known and matches it a frame later.
    EXPECT_GT(altura[0], altura[1]);
    desenhar();
    EXPECT_EQ(altura[0], altura[1]);
}

TEST_F(Geometria, MarcaNoEixoYReservaSuaLarguraNoQuadroSeguinte) {
    const grafico::Estilo& st = grafico::estilo();
    float canto[2] = {};
    // Two frames of the same chart. The mark is added after the area is placed, so the first frame
    // has just the chart margin and the second reserves the text, its two side margins and the
    // label margin.
    for (float& c : canto) {
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 200), {.fixo = true},
                                                {.flags = grafico::EixoSemRotulos}));
            c = grafico::cantoDaArea().x;
            grafico::marcaNoEixoY(0.5, ImVec4(1, 1, 0, 1), "Limite");
            grafico::terminarGrafico();
        });
    }
    EXPECT_FLOAT_EQ(canto[0], st.margemGrafico.x);
    EXPECT_FLOAT_EQ(canto[1], st.margemGrafico.x + ImGui::CalcTextSize("Limite").x + 2 * st.margemAnotacao.x +
                                  st.margemRotulo.x);
}

TEST_F(Geometria, EixoAutomaticoSeAjustaUmaVezAosItens) {
    const double x[] = {5, 10, 15}, y[] = {0, 1, 0}, longe[] = {-100, 100};
    grafico::Limites lim[3];
    // The range is read before the items are added, so the first frame shows the default 0..1 and
    // the second the line's 5..15. The third shows that it stays there.
    for (auto& l : lim) {
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 200), {}, {}));
            l = grafico::limites();
            grafico::linha("##l", x, y, 3, {});
            // These lines at -100 and 100, and the draggable one at -50, carry flags that keep
            // them out of the fit. Otherwise the range would stretch to -100..100.
            grafico::linhasVerticais("##v", longe, 2, ImVec4(1, 1, 1, 1), 1, grafico::ItemSemAjuste);
            double marca = -50;
            grafico::linhaArrastavelX(1, &marca, ImVec4(1, 1, 1, 1), 1, grafico::LinhaSemAjuste);
            grafico::terminarGrafico();
        });
    }
    EXPECT_EQ(lim[0].xMin, 0.0);
    EXPECT_EQ(lim[0].xMax, 1.0);
    EXPECT_EQ(lim[1].xMin, 5.0);
    EXPECT_EQ(lim[1].xMax, 15.0);
    EXPECT_EQ(lim[2].xMin, 5.0);
    EXPECT_EQ(lim[2].xMax, 15.0);
}

}  // namespace
