/*
 * Builds the left column of screen buttons and the double-arrow button. The column is a child
 * region opened and closed by a pair of calls, with the buttons drawn in between under the styles
 * the first call pushes. Button text, highlight and arrows are painted by hand over ImGui buttons
 * whose own labels are hidden, using the rectangle of the button just submitted.
 */
#include "tela/osciloscopio/menu_de_telas.h"

#include <algorithm>
#include <string>

#include "tela/osciloscopio/tema.h"

namespace tela {

void iniciarColunaDeTelas() {
    const float s = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    // BeginChild reads the background colour and window padding, so both are pushed before it; the
    // four styles after it apply to what is drawn inside.
    ImGui::BeginChild("navegacao", ImVec2(104.0f * s, ImGui::GetContentRegionAvail().y), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f * s, 4.0f * s));
}

void terminarColunaDeTelas() {
    // Undoes the opening call in reverse: the four inner styles, the child, then the padding and
    // colour. The 4 must match the pushes made there, or ImGui's style stack goes out of balance.
    ImGui::PopStyleVar(4);
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    ImGui::SameLine(0.0f, 0.0f);
}

LinhasDoRotulo linhasDoRotulo(const std::array<const char*, 2>& rotulo, float alturaDoBotao, float alturaDaLinha,
                              float yDoBotao) {
    LinhasDoRotulo l;
    l.linhas = rotulo[0] ? (rotulo[1] ? 2 : 1) : 0;
    // Two lines of 14 in a button 56 high leave 28 free, so the first starts 14 below the button's
    // top. A null first entry counts as no lines, even if the second is set.
    l.topo = yDoBotao + (alturaDoBotao - static_cast<float>(l.linhas) * alturaDaLinha) / 2.0f;
    return l;
}

std::optional<std::int32_t> botoesDasTelas(std::span<const TelaDoPrograma> telas, std::int32_t atual) {
    const float s = escalaDaInterface();
    const ImVec2 tamanho(104.0f * s, 56.0f * s);
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float alturaDaLinha = ImGui::GetFontSize();
    std::optional<std::int32_t> escolhida;
    for (const TelaDoPrograma& tela : telas) {
        const bool aqui = tela.numero == atual;
        // All the buttons share the label "##vista", so the screen number is what makes their IDs
        // distinct.
        ImGui::PushID(static_cast<int>(tela.numero));
        ImGui::PushStyleColor(ImGuiCol_Button, corImGui(aqui ? corCampoSobre : corFundoBarra));
        if (ImGui::Button("##vista", tamanho)) escolhida = tela.numero;
        ImGui::PopStyleColor();
        ImGui::PopID();
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        const LinhasDoRotulo l = linhasDoRotulo(tela.rotulo, b.y - a.y, alturaDaLinha, a.y);
        const ImU32 cor = corImGui32(aqui ? corTexto : corTextoFraco);
        for (int i = 0; i < l.linhas; ++i) {
            const char* linha = tela.rotulo[static_cast<std::size_t>(i)];
            // Right-aligned with a 14 margin, but never starting left of the 6 margin: in a 104
            // wide button at scale 1, text 40 wide starts at 50, while text 90 wide would start at
            // 0 and is moved to 6.
            const float x = std::max(a.x + 6.0f * s, b.x - 14.0f * s - ImGui::CalcTextSize(linha).x);
            d->AddText(ImVec2(x, l.topo + static_cast<float>(i) * alturaDaLinha), cor, linha);
        }
        if (aqui) d->AddRectFilled(ImVec2(b.x - 3.0f * s, a.y), b, corImGui32(corDestaque));
        d->AddLine(ImVec2(a.x, b.y - 1.0f), ImVec2(b.x, b.y - 1.0f), corImGui32(corBorda));
    }
    return escolhida;
}

bool botaoSetas(const char* id, bool recolher, const ImVec2& tamanho) {
    const bool clicado = ImGui::Button((std::string("##") + id).c_str(), tamanho);
    const float s = escalaDaInterface();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const ImVec2 c((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
    const float meia = 4.0f * s, fundo = 4.0f * s;
    // As pontas das duas setas, a partir do centro; cada seta tem a profundidade `fundo`.
    const float pontas[2] = {recolher ? -1.5f * s : -5.5f * s, recolher ? 5.5f * s : 1.5f * s};
    // The sign puts each arrow's tail behind its tip. At scale 1, collapsing has tips at -1.5 and
    // 5.5 with tails 4 to the left, and showing has tips at -5.5 and 1.5 with tails 4 to the
    // right; both span -5.5 to 5.5, so the pair stays centred.
    const float sentido = recolher ? 1.0f : -1.0f;
    ImDrawList* d = ImGui::GetWindowDrawList();
    for (const float ponta : pontas) {
        const float x = c.x + ponta;
        const ImVec2 pontos[3] = {ImVec2(x - sentido * fundo, c.y - meia), ImVec2(x, c.y),
                                  ImVec2(x - sentido * fundo, c.y + meia)};
        d->AddPolyline(pontos, 3, corImGui32(corTexto), ImDrawFlags_None, 1.8f * s);
    }
    return clicado;
}

}  // namespace tela
