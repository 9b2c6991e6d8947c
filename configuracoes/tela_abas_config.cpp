#include <imgui.h>

#include "configuracoes/tela_config.h"

namespace tela {

void desenharAbasConfig(EstadoAbasConfig& abas, int abaDoInicio, std::int32_t* abaPedida, const ImVec2& tamanho) {
    struct Aba {
        const char* nome;
        int numero;
    };
    static constexpr Aba kAbas[] = {{"Preferências", 3}, {"Perfis", 0}, {"Atenuações", 1}, {"Transdutores", 2}};
    ImGui::BeginChild("configAbas", tamanho);
    if (ImGui::BeginTabBar("abasConfig")) {
        for (const Aba& aba : kAbas) {
            const bool forcar = (abas.primeiroQuadro && abaDoInicio == aba.numero) || *abaPedida == aba.numero;
            if (ImGui::BeginTabItem(aba.nome, nullptr, forcar ? ImGuiTabItemFlags_SetSelected : 0)) {
                abas.mostrada = aba.numero;
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
        abas.primeiroQuadro = false;
        *abaPedida = -1;
    }
    ImGui::EndChild();
}

}  // namespace tela
