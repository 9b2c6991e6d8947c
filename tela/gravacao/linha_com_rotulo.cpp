/*
 * Puts a label and the control that follows it on one line.
 */
#include "tela/gravacao/linha_com_rotulo.h"

#include <imgui.h>

namespace tela {

void linhaComRotulo(const Cor& cor, const char* rotulo, float fracao) {
    const float x0 = ImGui::GetCursorPosX();
    const float largura = ImGui::GetContentRegionAvail().x;
    ImGui::AlignTextToFramePadding();
    textoColorido(cor, rotulo);
    // With x0 = 10, 200 available and fracao 0.6, the control starts at 90 and is 120 wide.
    ImGui::SameLine(x0 + largura * (1.0f - fracao));
    ImGui::SetNextItemWidth(largura * fracao);
}

}  // namespace tela
