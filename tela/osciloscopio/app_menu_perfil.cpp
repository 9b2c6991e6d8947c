// O popup "menuPerfil" da barra de cima: por ora só abre, sem itens.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::menuPerfil() {
    if (ImGui::BeginPopup("menuPerfil")) ImGui::EndPopup();
}

}  // namespace tela
