/*
 * Draws the two forms of the right-hand panel: the open one, a scrolling region around a content
 * callback, and the narrow strip whose button sets the caller's flag to bring the panel back. Both
 * share the bar background colour, and their pixel sizes are multiplied by the interface scale.
 */
#include "tela/osciloscopio/painel_direito.h"

#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void desenharPainelDireito(float largura, float altura, const std::function<void()>& conteudo) {
    const float s = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * s, 12.0f * s));
    const bool visivel = ImGui::BeginChild("painel", ImVec2(largura, altura), false,
                                           ImGuiWindowFlags_AlwaysUseWindowPadding);
    // BeginChild has already read the margin, so it is removed here and popups or tooltips opened
    // by the content do not inherit it.
    ImGui::PopStyleVar();
    if (visivel) {
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * s, 6.0f * s));
        conteudo();
        ImGui::PopStyleVar();
    }
    // ImGui needs EndChild even when BeginChild returned false, so it stays outside the test.
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void desenharPainelRecolhido(bool* painelDireito, float largura) {
    const float s = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2.0f * s, 12.0f * s));
    ImGui::BeginChild("painelRecolhido", ImVec2(largura, ImGui::GetContentRegionAvail().y), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding);
    if (botaoSetas("mostrar", false, ImVec2(largura - 4.0f * s, 26.0f * s))) *painelDireito = true;
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Mostrar o painel da direita (medições, disparo, réguas e os outros grupos)");
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

}  // namespace tela
