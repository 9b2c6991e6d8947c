/*
 * Draws charts with the grafico primitives in ImGui without a screen and checks the vertices,
 * indices and colours left in the draw list. Most tests go through medir, which opens a chart,
 * runs one drawing call and returns the slice of the vertex buffer that the call wrote; the test
 * then fetches the window's list with listaDaJanela and reads that slice before drawing another
 * frame. Vertex counts stand for what was drawn, at 4 per line segment. The macro has to come
 * before the ImGui headers, because medir adds two ImVec2 values.
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui_internal.h>

#include "grafico/primitivas.h"
#include "imgui_sem_tela.h"

namespace {

using Desenho = ImGuiSemTela;

// A slice of the draw list's VtxBuffer. It leaves out what the chart writes when it opens and
// closes, so quantos is 0 when the item drew nothing.
struct Trecho {
    int primeiro = 0;  // primeiro vértice escrito pelo item
    int quantos = 0;
};

// Desenha um gráfico 1000 x 300 em [0, xMax] x [-1, 1] e mede os vértices que 'item' escreve.
template <class Item>
Trecho medir(Desenho& t, double xMax, Item&& item, ImRect* area = nullptr) {
    Trecho r;
    // A failed ASSERT inside this lambda leaves the lambda and not medir, which then returns the
    // empty slice.
    t.quadro([&] {
        ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), {.fixo = true, .min = 0, .max = xMax},
                                            {.min = -1, .max = 1}));
        // Read while the chart is open, since the area queries give nothing useful outside one.
        if (area) *area = ImRect(grafico::cantoDaArea(), grafico::cantoDaArea() + grafico::tamanhoDaArea());
        ImDrawList* dl = grafico::desenho();
        r.primeiro = dl->VtxBuffer.Size;
        item();
        // Taken before terminarGrafico, which can add vertices of its own, such as the legend.
        r.quantos = dl->VtxBuffer.Size - r.primeiro;
        grafico::terminarGrafico();
    });
    return r;
}

// Todo índice aponta para um vértice existente a partir do deslocamento do comando, e
// todo vértice é usado: índices de 16 bits que dessem a volta deixariam vértices órfãos.
void conferirIndices(const ImDrawList& dl) {
    std::vector<bool> usado(static_cast<size_t>(dl.VtxBuffer.Size), false);
    for (const ImDrawCmd& cmd : dl.CmdBuffer) {
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            const unsigned v = cmd.VtxOffset + dl.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
            // Checked before the write below, which would otherwise go past the end of usado.
            ASSERT_LT(v, usado.size());
            usado[v] = true;
        }
    }
    for (size_t v = 0; v < usado.size(); ++v) ASSERT_TRUE(usado[v]) << "vértice " << v;
}

// Takes the last list, so the chart's window must be the last one drawn. The reference holds until
// the next frame begins.
const ImDrawList& listaDaJanela() {
    const ImDrawData* dados = ImGui::GetDrawData();
    return *dados->CmdLists[dados->CmdListsCount - 1];
}

// Fills x with the indices 0 to n - 1 and returns y. The amplitude of 0.9 stays inside the chart's
// -1 to 1, so no segment is lost off the top or bottom.
std::vector<double> senoide(int n, std::vector<double>& x) {
    std::vector<double> y(static_cast<size_t>(n));
    x.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = 0.9 * std::sin(i * 0.01);
    }
    return y;
}

TEST_F(Desenho, LinhaLongaVaiEmPedacosDeIndicesDe16Bits) {
    std::vector<double> x;
    const std::vector<double> y = senoide(40000, x);
    const Trecho t = medir(*this, 39999, [&] { grafico::linha("##longa", x.data(), y.data(), 40000, {}); });
    EXPECT_EQ(t.quantos, 4 * 39999);  // todo segmento desenhado
    const ImDrawList& dl = listaDaJanela();
    int comandosComDeslocamento = 0;
    for (const ImDrawCmd& cmd : dl.CmdBuffer) comandosComDeslocamento += cmd.VtxOffset > 0;
    // 39999 segments need 159996 vertices and a 16-bit index reaches 65536 of them, so at least
    // three pieces are needed. The first can start at offset 0; the other two cannot.
    EXPECT_GE(comandosComDeslocamento, 2);
    conferirIndices(dl);
}

TEST_F(Desenho, SemDeslocamentoDeVerticesParaAntesDeEstourar) {
    // Without this flag the renderer cannot shift the base vertex, so whatever is drawn has to fit
    // in the first 65536 vertices.
    ImGui::GetIO().BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    std::vector<double> x;
    const std::vector<double> y = senoide(40000, x);
    const Trecho t = medir(*this, 39999, [&] { grafico::linha("##longa", x.data(), y.data(), 40000, {}); });
    // One piece of kPontosPorPedaco points has one segment fewer than points. The rest of the line
    // is left out instead of letting the indices wrap.
    EXPECT_EQ(t.quantos, 4 * (grafico::kPontosPorPedaco - 1));
    const ImDrawList& dl = listaDaJanela();
    EXPECT_LE(dl.VtxBuffer.Size, 65536);
    conferirIndices(dl);
}

TEST_F(Desenho, NaNInterrompeALinha) {
    // A NaN in either coordinate removes the segments that touch its point. Ten points make 9
    // segments; NaN at index 4 removes 3-4 and 4-5, leaving 7, and one more at index 0 leaves 6.
    // In the fourth case the last point has no valid neighbour and draws nothing.
    const double nan = std::nan("");
    struct Caso {
        std::vector<double> x, y;
        int segmentos;
    } casos[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, 9},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0.1, 0.2, 0.3, nan, 0.5, 0.6, 0.7, 0.8, 0.9}, 7},
        {{nan, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0.1, 0.2, 0.3, nan, 0.5, 0.6, 0.7, 0.8, 0.9}, 6},
        {{0, 1, 2, nan, 4}, {0, 0, 0, 0, 0}, 2},
        {{0, 1, 2}, {nan, nan, nan}, 0},
    };
    for (const Caso& c : casos) {
        const int n = static_cast<int>(c.x.size());
        const Trecho t = medir(*this, 10, [&] { grafico::linha("##l", c.x.data(), c.y.data(), n, {}); });
        EXPECT_EQ(t.quantos, 4 * c.segmentos);
        const ImDrawList& dl = listaDaJanela();
        // Looks at the whole list and not just the slice, so a NaN that leaked into other parts of
        // the chart would show too.
        for (const ImDrawVert& v : dl.VtxBuffer) ASSERT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
    }
}

TEST_F(Desenho, SegmentosForaDaAreaNaoCustamVertices) {
    const double x[] = {-50, -40, -30, 5, 6, 200, 300};
    const double y[] = {0, 0, 0, 0, 0, 0, 0};
    // Seven points make six segments. -50..-40, -40..-30 and 200..300 lie wholly on one side of
    // 0..10 and cost nothing, while a segment with both ends outside, on opposite sides, would
    // still have to be drawn.
    const Trecho t = medir(*this, 10, [&] { grafico::linha("##l", x, y, 7, {}); });
    EXPECT_EQ(t.quantos, 4 * 3);  // -30..5, 5..6 e 6..200 cruzam a área
}

TEST_F(Desenho, AnotacaoFicaDentroDaArea) {
    // The first two cases sit on opposite corners with an offset that pushes the box outwards
    // (pixel y grows downwards, so -10 is up). The box has to be moved back inside for the checks
    // to hold.
    struct Caso {
        double x, y;
        ImVec2 deslocamento;
    } casos[] = {{10, 1, {10, -10}}, {0, -1, {-10, 10}}, {5, 0, {0, 0}}, {10, 0, {-4, 0}}, {0, 1, {0, 0}}};
    for (const Caso& c : casos) {
        ImRect area;
        const Trecho t = medir(
            *this, 10, [&] { grafico::anotacao(c.x, c.y, ImVec4(1, 1, 1, 1), c.deslocamento, "disparo 1,25 V"); },
            &area);
        ASSERT_GT(t.quantos, 0);
        const ImDrawList& dl = listaDaJanela();
        for (int i = t.primeiro; i < t.primeiro + t.quantos; ++i) {
            const ImVec2 p = dl.VtxBuffer[i].pos;
            EXPECT_GE(p.x, area.Min.x - 0.01f);
            EXPECT_LE(p.x, area.Max.x + 0.01f);
            EXPECT_GE(p.y, area.Min.y - 0.01f);
            EXPECT_LE(p.y, area.Max.y + 0.01f);
        }
    }
}

TEST_F(Desenho, AnotacaoAoLadoDoPontoConformeODeslocamento) {
    ImRect area;
    ImVec2 ponto;
    const Trecho t = medir(
        *this, 10,
        [&] {
            // The pixel is taken inside the frame because the conversion needs the open chart.
            ponto = grafico::paraPixel(5, 0);
            grafico::anotacao(5, 0, ImVec4(0, 0, 0, 1), ImVec2(-4, 0), "T1");
        },
        &area);
    const ImDrawList& dl = listaDaJanela();
    float maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = t.primeiro; i < t.primeiro + t.quantos; ++i) {
        maxX = std::max(maxX, dl.VtxBuffer[i].pos.x);
        minY = std::min(minY, dl.VtxBuffer[i].pos.y);
        maxY = std::max(maxY, dl.VtxBuffer[i].pos.y);
    }
    EXPECT_NEAR(maxX, ponto.x - 4.0f, 0.01f);  // caixa termina 4 px à esquerda
    // With no vertical offset the box is centred on the point, so the middle of its lowest and
    // highest vertices is compared.
    EXPECT_NEAR((minY + maxY) * 0.5f, ponto.y, 0.5f);
}

TEST_F(Desenho, TextoDaAnotacaoContrastaComOFundo) {
    struct Caso {
        ImVec4 fundo;
        ImU32 texto;
    } casos[] = {{ImVec4(1, 1, 1, 1), IM_COL32(0, 0, 0, 255)},
                 {ImVec4(0.95f, 0.74f, 0.31f, 1), IM_COL32(0, 0, 0, 255)},
                 {ImVec4(0.05f, 0.05f, 0.06f, 1), IM_COL32(255, 255, 255, 255)},
                 {ImVec4(0.2f, 0.3f, 0.8f, 1), IM_COL32(255, 255, 255, 255)}};
    for (const Caso& c : casos) {
        const Trecho t = medir(*this, 10, [&] { grafico::anotacao(5, 0, c.fundo, ImVec2(0, 0), "V1"); });
        const ImDrawList& dl = listaDaJanela();
        // The last vertex belongs to the text, which is drawn over the box, so its colour is the
        // text colour. Light backgrounds expect black and dark ones white.
        EXPECT_EQ(dl.VtxBuffer[t.primeiro + t.quantos - 1].col, c.texto);
    }
}

TEST_F(Desenho, FaixaEntreCurvasCruzadasUsaOCruzamento) {
    // The curves swap ends and meet at x = 5, y = 0, the middle of the area. The five vertices are
    // the four ends plus the crossing, which comes last; without it the band would fold over
    // itself.
    const double x[] = {0, 10}, y1[] = {-1, 1}, y2[] = {1, -1};
    ImRect area;
    const Trecho t =
        medir(*this, 10, [&] { grafico::faixaEntreCurvas("##f", x, y1, y2, 2, ImVec4(1, 1, 1, 0.2f)); }, &area);
    ASSERT_EQ(t.quantos, 5);
    const ImDrawList& dl = listaDaJanela();
    const ImVec2 cruzamento = dl.VtxBuffer[t.primeiro + 4].pos;
    EXPECT_NEAR(cruzamento.x, area.GetCenter().x, 0.01f);
    EXPECT_NEAR(cruzamento.y, area.GetCenter().y, 0.01f);
}

TEST_F(Desenho, LegendaSoComAFlagESoComNomesVisiveis) {
    const double x[] = {0, 10}, y[] = {0, 0.5};
    // Counts what terminarGrafico adds, where the legend is drawn. dl is fetched before the close
    // because desenho returns null outside a chart; n first holds the size before closing and then
    // the difference.
    auto verticesDoFim = [&](grafico::FlagsGrafico flags, const char* rotulo) {
        int n = 0;
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(600, 300), {.fixo = true, .max = 10}, {}, flags));
            grafico::linha(rotulo, x, y, 2, {});
            ImDrawList* dl = grafico::desenho();
            n = dl->VtxBuffer.Size;
            grafico::terminarGrafico();
            n = dl->VtxBuffer.Size - n;
        });
        return n;
    };
    const int semLegenda = verticesDoFim(0, "Média");
    // ImGui hides the text from ## on, so this label has no visible name and gets no legend entry.
    // Below, two labels that differ just after ## must cost the same.
    EXPECT_EQ(verticesDoFim(grafico::ComLegenda, "##media"), semLegenda);
    const int comNome = verticesDoFim(grafico::ComLegenda, "Média##m");
    // Caixa, contorno, amostra de cor e os cinco glifos de "Média".
    EXPECT_GE(comNome - semLegenda, 4 + 4 + 5 * 4);
    EXPECT_EQ(verticesDoFim(grafico::ComLegenda, "Média##outro"), comNome);
}

TEST_F(Desenho, FaixaEmXTemLarguraMinima) {
    ImRect area;
    float px = 0;
    const Trecho t = medir(
        *this, 10,
        [&] {
            px = grafico::paraPixel(5, 0).x;
            // Both ends are 5.0, so the width would be zero; the 3 px minimum grows to the right
            // of px. Vertices 0 and 2 are opposite corners, which is enough to check the whole
            // rectangle.
            grafico::faixaEmX(5.0, 5.0, ImVec4(1, 0, 0, 0.2f), 3.0f);
        },
        &area);
    ASSERT_EQ(t.quantos, 4);
    const ImDrawList& dl = listaDaJanela();
    EXPECT_FLOAT_EQ(dl.VtxBuffer[t.primeiro].pos.x, px);
    EXPECT_FLOAT_EQ(dl.VtxBuffer[t.primeiro + 2].pos.x, px + 3.0f);
    EXPECT_FLOAT_EQ(dl.VtxBuffer[t.primeiro].pos.y, area.Min.y);
    EXPECT_FLOAT_EQ(dl.VtxBuffer[t.primeiro + 2].pos.y, area.Max.y);
}

}  // namespace
