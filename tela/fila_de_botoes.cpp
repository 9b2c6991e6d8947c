/*
 * Measures a row of ImGui buttons and moves the cursor so that it ends at the right edge.
 */
#include "tela/fila_de_botoes.h"

#include <imgui.h>

namespace tela {

float larguraDoBotao(const char* rotulo) {
    return ImGui::CalcTextSize(rotulo, nullptr, true).x + 2.0f * ImGui::GetStyle().FramePadding.x;
}

float larguraDaFila(std::span<const float> larguras) {
    float total = 0.0f;
    for (const float l : larguras) total += l;
    // Three buttons have two gaps: widths of 50 with spacing 8 total 166.
    if (larguras.size() > 1) total += ImGui::GetStyle().ItemSpacing.x * static_cast<float>(larguras.size() - 1);
    return total;
}

float alinharADireita(float largura) {
    const float x = ImGui::GetWindowContentRegionMax().x - largura;
    if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
    return ImGui::GetCursorPosX();
}

}  // namespace tela
