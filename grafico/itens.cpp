/*
 * Draws series, bars, bands and vertical lines into the current window's draw list, mapping data
 * to pixels with the current graph's px and py. The series functions keep one order: leave without
 * a graph or data, add the legend entry, offer x to a pending automatic fit, clip to the plot
 * area, then write geometry. When drawing, values that are not finite and shapes outside the area
 * are skipped. The last two functions change the graph's y range, so their place among the drawing
 * calls matters.
 */
#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"
#include "grafico/primitivas.h"

namespace grafico {

namespace {

bool finito(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

void ajustarAosX(GraficoAtual& g, const double* x, int n, FlagsItem flags) {
    if (!g.eixoAutomatico || !g.estado->ajustePendente || (flags & ItemSemAjuste)) return;
    for (int i = 0; i < n; ++i) g.ajustar(x[i]);
}

// Fora da área (com folga) por um mesmo lado.
bool foraDaArea(const GraficoAtual& g, float xMin, float xMax, float yMin, float yMax, float folga) {
    // With folga 2 and the left edge at 100, a box ending at 97 is outside but one ending at 98 is
    // kept, so a thick stroke centred just beyond the border still shows its inner half.
    return xMax < g.area.Min.x - folga || xMin > g.area.Max.x + folga || yMax < g.area.Min.y - folga ||
           yMin > g.area.Max.y + folga;
}

// Área entre y1 e y2 (y2 de passo 0 é um valor fixo).
void preencher(const char* rotulo, const double* x, const double* y1, const double* y2, int passo2, int n,
               const ImVec4& cor, FlagsItem flags) {
    GraficoAtual* g = graficoAtual();
    // A single point passes: it reaches the legend and the fit, but n - 1 gives zero slices to
    // fill.
    if (!g || !x || !y1 || !y2 || n <= 0) return;
    const ImU32 c = ImGui::GetColorU32(cor);
    registrarNaLegenda(*g, rotulo, c);
    ajustarAosX(*g, x, n, flags);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    emPedacos(dl, n - 1, kPontosPorFatia - 1, 6, 5, [&](int s) {
        // With passo2 0 both indices stay at 0, so y2 needs one value; with 1 it needs n.
        const double b0 = y2[s * passo2], b1 = y2[(s + 1) * passo2];
        // A bad value at index 3 drops slices 2 and 3, leaving a gap; false hands back their
        // reserved space.
        if (!finito(x[s], x[s + 1]) || !finito(y1[s], y1[s + 1]) || !finito(b0, b1)) return false;
        const float xa = g->px(x[s]), xb = g->px(x[s + 1]);
        const ImVec2 a1(xa, g->py(y1[s])), a2(xb, g->py(y1[s + 1]));
        const ImVec2 c1(xa, g->py(b0)), c2(xb, g->py(b1));
        const float yMin = std::min({a1.y, a2.y, c1.y, c2.y}), yMax = std::max({a1.y, a2.y, c1.y, c2.y});
        if (foraDaArea(*g, std::min(xa, xb), std::max(xa, xb), yMin, yMax, 0.0f)) return false;
        escreverFatia(dl, a1, a2, c1, c2, c);
        return true;
    });
    dl.PopClipRect();
}

}  // namespace

void registrarNaLegenda(GraficoAtual& g, const char* rotulo, ImU32 cor) {
    if (!(g.flags & ComLegenda) || !rotulo) return;
    // ImGui hides text from "##" on: "Vel##2" is listed as "Vel", and "##2" gets no entry.
    const char* fim = ImGui::FindRenderedTextEnd(rotulo);
    if (fim == rotulo) return;
    Contexto& c = contexto();
    EntradaLegenda e;
    e.cor = cor;
    // Offsets, not pointers, because the shared buffer may move as it grows. With 5 bytes already
    // there, "Vel" takes 5 to 8, end excluded.
    e.inicio = static_cast<int>(c.textosLegenda.size());
    c.textosLegenda.append(rotulo, fim);
    e.fim = static_cast<int>(c.textosLegenda.size());
    g.legenda.push_back(e);
}

void linha(const char* rotulo, const double* x, const double* y, int n, const EstiloLinha& estilo, FlagsItem flags) {
    GraficoAtual* g = graficoAtual();
    if (!g || !x || !y || n <= 0) return;
    const ImU32 cor = ImGui::GetColorU32(estilo.cor);
    registrarNaLegenda(*g, rotulo, cor);
    ajustarAosX(*g, x, n, flags);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    const Traco traco = prepararTraco(dl, estilo.espessura, cor);
    // Cada ponto é convertido uma vez: o fim de um segmento é o início do seguinte.
    int ultimo = -1;
    ImVec2 pUltimo;
    auto pixel = [&](int i) {
        // After segment 4 the cached index is 5, so segment 5 converts only point 6. After skipped
        // segments the index differs and the start is converted afresh.
        if (i != ultimo) {
            ultimo = i;
            pUltimo = ImVec2(g->px(x[i]), g->py(y[i]));
        }
        return pUltimo;
    };
    emPedacos(dl, n - 1, kPontosPorPedaco - 1, 6, 4, [&](int s) {
        if (!finito(x[s], y[s]) || !finito(x[s + 1], y[s + 1])) return false;
        const ImVec2 a = pixel(s);
        const ImVec2 b = pixel(s + 1);
        if (foraDaArea(*g, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y),
                       traco.meiaLargura)) {
            return false;
        }
        escreverSegmento(dl, a, b, traco);
        return true;
    });
    // Markers wait until emPedacos is done because AddCircleFilled makes its own reservation,
    // which must not mix with a chunk still being written.
    if (estilo.raioMarcador > 0.0f) {
        const float r = estilo.raioMarcador;
        for (int i = 0; i < n; ++i) {
            if (!finito(x[i], y[i])) continue;
            const ImVec2 p(g->px(x[i]), g->py(y[i]));
            if (foraDaArea(*g, p.x, p.x, p.y, p.y, r)) continue;
            dl.AddCircleFilled(p, r, cor);
        }
    }
    dl.PopClipRect();
}

void faixaEntreCurvas(const char* rotulo, const double* x, const double* y1, const double* y2, int n, const ImVec4& cor,
                      FlagsItem flags) {
    preencher(rotulo, x, y1, y2, 1, n, cor, flags);
}

void areaAte(const char* rotulo, const double* x, const double* y, int n, double referencia, const ImVec4& cor,
             FlagsItem flags) {
    preencher(rotulo, x, y, &referencia, 0, n, cor, flags);
}

void barras(const char* rotulo, const double* x, const double* y, int n, double largura, const ImVec4& cor,
            FlagsItem flags) {
    GraficoAtual* g = graficoAtual();
    if (!g || !x || !y || n <= 0) return;
    const ImU32 c = ImGui::GetColorU32(cor);
    registrarNaLegenda(*g, rotulo, c);
    // The fit takes bar edges, not centres: x 3 with largura 1 offers 2.5 and 3.5.
    if (g->eixoAutomatico && g->estado->ajustePendente && !(flags & ItemSemAjuste)) {
        for (int i = 0; i < n; ++i) {
            g->ajustar(x[i] - largura * 0.5);
            g->ajustar(x[i] + largura * 0.5);
        }
    }
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    const float zero = g->py(0.0);
    for (int i = 0; i < n; ++i) {
        if (!finito(x[i], y[i])) continue;
        const float xa = g->px(x[i] - largura * 0.5), xb = g->px(x[i] + largura * 0.5), yv = g->py(y[i]);
        // Sorted corners keep the rectangle valid for negative values, whose bars lie on the other
        // side of zero.
        const ImVec2 a(std::min(xa, xb), std::min(zero, yv)), b(std::max(xa, xb), std::max(zero, yv));
        if (foraDaArea(*g, a.x, b.x, a.y, b.y, 0.0f)) continue;
        // Reserving after the skips means reserved space is always written. Every bar needs the
        // same 4 vertices, so after one refusal the rest would fail too.
        if (!reservar(dl, 6, 4)) break;
        dl.PrimRect(a, b, c);
    }
    dl.PopClipRect();
}

void linhasVerticais(const char* rotulo, const double* x, int n, const ImVec4& cor, float espessura, FlagsItem flags) {
    GraficoAtual* g = graficoAtual();
    if (!g || !x || n <= 0) return;
    const ImU32 c = ImGui::GetColorU32(cor);
    registrarNaLegenda(*g, rotulo, c);
    ajustarAosX(*g, x, n, flags);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    const Traco traco = prepararTraco(dl, espessura, c);
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(x[i])) continue;
        const float px = g->px(x[i]);
        if (foraDaArea(*g, px, px, g->area.Min.y, g->area.Max.y, traco.meiaLargura)) continue;
        if (!reservar(dl, 6, 4)) break;
        escreverSegmento(dl, ImVec2(px, g->area.Min.y), ImVec2(px, g->area.Max.y), traco);
    }
    dl.PopClipRect();
}

void faixaEmX(double de, double ate, const ImVec4& cor, float larguraMinima) {
    GraficoAtual* g = graficoAtual();
    if (!g || !finito(de, ate)) return;
    const float a = g->px(std::min(de, ate));
    // The minimum width grows to the right: from 100 to 100.4 with larguraMinima 2 ends at 102.
    const float b = std::max(g->px(std::max(de, ate)), a + larguraMinima);
    // Must precede the clamping below, which stands in for a clip rectangle and would give
    // inverted corners for a band wholly outside.
    if (b < g->area.Min.x || a > g->area.Max.x) return;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    if (!reservar(dl, 6, 4)) return;
    dl.PrimRect(ImVec2(std::max(a, g->area.Min.x), g->area.Min.y), ImVec2(std::min(b, g->area.Max.x), g->area.Max.y),
                ImGui::GetColorU32(cor));
}

void faixaYPropria(double min, double max) {
    GraficoAtual* g = graficoAtual();
    if (!g) return;
    // Works on the by-value parameters, so the caller's numbers stay as they were.
    normalizar(min, max);
    g->fy0 = min;
    g->fy1 = max;
    g->recalcular();
}

// Undoes faixaYPropria by copying the axis range back over the drawing range.
void faixaYDoEixo() {
    GraficoAtual* g = graficoAtual();
    if (!g) return;
    g->fy0 = g->y0;
    g->fy1 = g->y1;
    g->recalcular();
}

}  // namespace grafico
