#include "analise/roda/tela_graus.h"

#include <cstdio>

#include "grafico/grafico.h"
#include "tela/osciloscopio/linhas_do_grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kPixelsPorRotulo = 7.0f;
constexpr float kTamanhoDoRotulo = 14.0f;

}  // namespace

void desenharMarcasDeGraus(const std::vector<nucleo::MarcaDeGrau>& marcas, bool comRotulos, const Cor& cor) {
    if (marcas.empty()) return;
    const float ui = escalaDaInterface();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const bool cabem = tamanho.x > kPixelsPorRotulo * ui * static_cast<float>(marcas.size());
    ImDrawList* d = grafico::desenho();
    const ImU32 corLinha = ImGui::GetColorU32(corImGui(cor, 0.45f));
    const ImU32 corTexto = ImGui::GetColorU32(corImGui(cor));
    grafico::empilharRecorte();
    for (const nucleo::MarcaDeGrau& m : marcas) {
        const float x = grafico::paraPixel(m.tempo, 0.0).x;
        d->AddLine({x, canto.y}, {x, canto.y + tamanho.y}, corLinha, ui);
        if (!comRotulos || !cabem) continue;
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.0f°", m.angulo);
        d->AddText(ImGui::GetFont(), kTamanhoDoRotulo * ui, {x + 2.0f * ui, canto.y + 2.0f * ui}, corTexto, texto);
    }
    grafico::desempilharRecorte();
}

void marcasManuaisDeGraus(double* inicio, double* fim, const Cor& cor, const Cor& corDaNota, bool comRotulos) {
    const float ui = escalaDaInterface();
    grafico::linhaArrastavelX(kIdMarcaGrausInicio, inicio, corImGui(cor), 2.0f * ui, grafico::LinhaSemAjuste);
    grafico::linhaArrastavelX(kIdMarcaGrausFim, fim, corImGui(cor), 2.0f * ui, grafico::LinhaSemAjuste);
    if (!comRotulos) return;
    const double topo = grafico::limites().yMax;
    grafico::anotacao(*inicio, topo, corImGui(corDaNota), {0.0f, -10.0f * ui}, "início");
    grafico::anotacao(*fim, topo, corImGui(corDaNota), {0.0f, -10.0f * ui}, "fim");
}

}  // namespace tela
