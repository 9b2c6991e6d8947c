#include <imgui.h>

#include "configuracoes/tela_config.h"
#include "tela/app.h"

namespace tela {

EstadoAbasConfig& abasConfig() {
    static EstadoAbasConfig estado;
    return estado;
}

void App::telaConfig(const ImVec2& tamanho) {
    struct Aba {
        const char* nome;
        int numero;
    };
    static constexpr Aba kAbas[] = {{"Preferências", 3}, {"Perfis", 0}, {"Atenuações", 1}, {"Transdutores", 2}};
    EstadoAbasConfig& abas = abasConfig();
    ImGui::BeginChild("configAbas", tamanho);
    if (ImGui::BeginTabBar("abasConfig")) {
        for (const Aba& aba : kAbas) {
            const bool forcar = (abas.primeiroQuadro && opcoes.abaConfig == aba.numero) || abaConfigPedida == aba.numero;
            if (ImGui::BeginTabItem(aba.nome, nullptr, forcar ? ImGuiTabItemFlags_SetSelected : 0)) {
                abas.mostrada = aba.numero;
                ImGui::EndTabItem();
            }
        }
        ImGui::EndTabBar();
        abas.primeiroQuadro = false;
        abaConfigPedida = -1;
    }
    ImGui::EndChild();
}

}  // namespace tela
