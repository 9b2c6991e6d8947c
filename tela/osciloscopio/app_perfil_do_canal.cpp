// Ajustes de um canal de outro perfil: por ora o popup só abre e nada se converte.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::popupPerfilDoCanal(int) {
    if (ImGui::BeginPopup("perfilDoCanal")) ImGui::EndPopup();
}

void App::converterValoresDoCanal(int, const nucleo::CanalPerfil&) {}

}  // namespace tela
