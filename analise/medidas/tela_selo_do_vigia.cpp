/*
 * Draws a two-line badge for the watch and reports a click on it. An invisible button reserves the
 * area and catches the mouse; the texts and the bottom line are then painted over it through the
 * draw list, which does not move the layout.
 */
#include "analise/medidas/tela_selo_do_vigia.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "analise/medidas/vigia.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kTamanhoDaFonte = 13.0f;

// The lack of pulses wins over the failure count, so a count above zero is not shown in that
// state.
std::string segundaLinha(const Vigia& v) {
    if (v.semPulsos) return "sem pulsos";
    if (v.falhas > 0) return std::to_string(v.falhas) + (v.falhas == 1 ? " falha" : " falhas");
    return "sem falhas";
}

}  // namespace

bool desenharSeloDoVigia(const Vigia* vigia, float largura, bool alinharADireita) {
    if (!vigia) return false;
    const float s = escalaDaInterface();
    const float fonte = kTamanhoDaFonte * s;
    const float altura = 2.0f * fonte + 16.0f * s;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const bool clicado = ImGui::InvisibleButton("vigia", ImVec2(largura, altura));
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Vigiando %s. Clique para abrir a busca.", vigia->rotulo.c_str());

    ImDrawList* d = ImGui::GetWindowDrawList();
    const Cor& cor = vigia->falhas > 0 || vigia->semPulsos ? corRuim : corAviso;
    const std::string linhas[] = {"Vigiando CH" + std::to_string(vigia->canal + 1), segundaLinha(*vigia)};
    // Centres both lines: at scale 1 the height is 42 and the text 26, leaving 8 above.
    float y = p.y + (altura - 2.0f * fonte) / 2.0f;
    for (const std::string& linha : linhas) {
        const float w = ImGui::GetFont()->CalcTextSizeA(fonte, FLT_MAX, 0.0f, linha.c_str()).x;
        // A text too wide for right alignment stops 6 from the left edge: width 100 and text 90
        // would give -4.
        const float x = alinharADireita ? std::max(p.x + largura - 14.0f * s - w, p.x + 6.0f * s) : p.x + 10.0f * s;
        d->AddText(ImGui::GetFont(), fonte, ImVec2(x, y), corImGui32(cor), linha.c_str());
        y += fonte;
    }
    d->AddLine(ImVec2(p.x, p.y + altura - 1.0f), ImVec2(p.x + largura, p.y + altura - 1.0f), corImGui32(corBorda));
    return clicado;
}

}  // namespace tela
