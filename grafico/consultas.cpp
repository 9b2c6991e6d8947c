/*
 * Answers geometry and hover questions about the open plot and gives access to its draw list. The
 * functions depend on graficoAtual(), which is null outside iniciarGrafico/terminarGrafico, so
 * there they return defaults or do nothing.
 */
#include "grafico/contexto.h"
#include "grafico/grafico.h"

namespace grafico {

Limites limites() {
    const GraficoAtual* g = graficoAtual();
    // Without a plot the struct defaults apply: 0..1 on both axes, not an empty range.
    if (!g) return {};
    return {g->x0, g->x1, g->fy0, g->fy1};
}

ImVec2 cantoDaArea() {
    const GraficoAtual* g = graficoAtual();
    return g ? g->area.Min : ImVec2();
}

ImVec2 tamanhoDaArea() {
    const GraficoAtual* g = graficoAtual();
    return g ? g->area.GetSize() : ImVec2();
}

ImVec2 paraPixel(double x, double y) {
    const GraficoAtual* g = graficoAtual();
    return g ? ImVec2(g->px(x), g->py(y)) : ImVec2();
}

Ponto paraGrafico(ImVec2 pixel) {
    const GraficoAtual* g = graficoAtual();
    if (!g) return {};
    return {g->vx(pixel.x), g->vy(pixel.y)};
}

Ponto posicaoDoMouse() { return paraGrafico(ImGui::GetIO().MousePos); }

bool sobreGrafico() {
    const GraficoAtual* g = graficoAtual();
    // The flag keeps the answer true while a drag holds the active item.
    return g && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
           g->area.Contains(ImGui::GetIO().MousePos);
}

bool sobreEixoY() {
    const GraficoAtual* g = graficoAtual();
    if (!g) return false;
    const ImRect eixo(ImVec2(g->quadro.Min.x, g->area.Min.y), ImVec2(g->area.Min.x, g->area.Max.y));
    return ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
           eixo.Contains(ImGui::GetIO().MousePos);
}

ImDrawList* desenho() { return graficoAtual() ? ImGui::GetWindowDrawList() : nullptr; }

void empilharRecorte() {
    if (const GraficoAtual* g = graficoAtual()) ImGui::GetWindowDrawList()->PushClipRect(g->area.Min, g->area.Max, true);
}

// Pop before terminarGrafico: afterwards this does nothing and the pushed clip would stay on the
// stack.
void desempilharRecorte() {
    if (graficoAtual()) ImGui::GetWindowDrawList()->PopClipRect();
}

}  // namespace grafico
