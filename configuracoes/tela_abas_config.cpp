/*
 * Draws the tab bar and gives the space left to the caller's body function. The bar only settles
 * the number in abas.mostrada; the body then runs once, after the bar is closed, with that number.
 */
#include <imgui.h>

#include "configuracoes/tela_config.h"

namespace tela {

void desenharAbasConfig(EstadoAbasConfig& abas, int abaDoInicio, std::int32_t* abaPedida, const ImVec2& tamanho,
                        const CorpoDaAba& corpo) {
    struct Aba {
        const char* nome;
        int numero;
    };
    static constexpr Aba kAbas[] = {{"Preferências", kAbaPreferencias},
                                    {"Perfis", kAbaPerfis},
                                    {"Atenuações", kAbaAtenuacoes},
                                    {"Transdutores", kAbaTransdutores}};
    // A barra e o corpo cabem no tamanho dado: a rolagem fica com o corpo de cada aba.
    ImGui::BeginChild(
        "configAbas", tamanho, false,
        ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    if (ImGui::BeginTabBar("abasConfig")) {
        for (const Aba& aba : kAbas) {
            // A tab is selected by force on the first frame or on request; otherwise the user's
            // click decides.
            const bool forcar = (abas.primeiroQuadro && abaDoInicio == aba.numero) || *abaPedida == aba.numero;
            if (ImGui::BeginTabItem(aba.nome, nullptr, forcar ? ImGuiTabItemFlags_SetSelected : 0)) {
                abas.mostrada = aba.numero;
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
        // Cleared after the loop, so that each tab has been compared with the request, and only
        // when the bar was really drawn.
        abas.primeiroQuadro = false;
        *abaPedida = -1;
    }
    corpo(abas.mostrada, ImGui::GetContentRegionAvail());
    ImGui::EndChild();
}

}  // namespace tela
