/*
 * Paints the time bands over an already open plot, taking the area, visible limits and pixel
 * conversion from that plot's current state. Each band goes down in order as fill, optional start
 * line and optional label, so later bands cover earlier ones where they overlap.
 */
#include "guia/tela_faixas_guia.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "grafico/grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr std::uint32_t kCorDoPms = 0xE0605A;

}  // namespace

void desenharFaixasDoGuia(const std::vector<nucleo::FaixaNoGrafico>& faixas, bool comRotulos, ImFont* fonte) {
    if (faixas.empty()) return;
    const float s = escalaDaInterface();
    ImDrawList* d = grafico::desenho();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 area = grafico::tamanhoDaArea();
    const grafico::Limites lim = grafico::limites();
    ImFont* f = fonte ? fonte : ImGui::GetFont();
    const float tamanho = 13.0f * s;
    // The loop leaves a band only through continue, so this push always meets its pop after the
    // last band.
    grafico::empilharRecorte();
    for (const nucleo::FaixaNoGrafico& b : faixas) {
        const nucleo::CoresDaFase& cores = nucleo::coresDaFase(b.tipo);
        // Clamping keeps the fill within the visible times. A band 2..5 in a view of 10..20 yields
        // x0 at 10 and x1 at 5: a reversed rectangle outside the view, left to the clip.
        const float x0 = grafico::paraPixel(std::max(b.de, lim.xMin), 0.0).x;
        const float x1 = grafico::paraPixel(std::min(b.ate, lim.xMax), 0.0).x;
        d->AddRectFilled(ImVec2(x0, canto.y), ImVec2(x1, canto.y + area.y),
                         ImGui::GetColorU32(corImGui(corRgb(cores.faixa, cores.alfa))));
        // Unclamped on purpose: the start line and the label stay tied to the band's real start
        // instead of sliding along the plot's left edge.
        const float inicio = grafico::paraPixel(b.de, 0.0).x;
        if (b.pms && b.de >= lim.xMin)
            d->AddLine(ImVec2(inicio, canto.y), ImVec2(inicio, canto.y + area.y),
                       ImGui::GetColorU32(corImGui(corRgb(kCorDoPms, 0.7f))), 1.2f * s);
        if (!comRotulos) continue;
        // Measures the whole band, not its visible part, so panning does not make a label come and
        // go. At scale 1, a 50-pixel text needs a band wider than 62.
        const float largura = grafico::paraPixel(b.ate, 0.0).x - inicio;
        const ImVec2 medida = f->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, b.rotulo.c_str());
        if (medida.x + 12.0f * s >= largura) continue;
        const ImVec2 p(inicio + 4.0f * s, canto.y + 22.0f * s);
        d->AddRectFilled(ImVec2(p.x - 3.0f * s, p.y - 3.0f * s), ImVec2(p.x + medida.x + 3.0f * s, p.y + medida.y + 3.0f * s),
                         ImGui::GetColorU32(ImVec4(0.082f, 0.090f, 0.110f, 0.85f)), 3.0f * s);
        d->AddText(f, tamanho, p, ImGui::GetColorU32(corImGui(corRgb(cores.rotulo, 1.0f))), b.rotulo.c_str());
    }
    grafico::desempilharRecorte();
}

}  // namespace tela
