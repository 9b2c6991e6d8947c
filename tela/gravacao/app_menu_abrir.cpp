// O popup "menuAbrir" da barra de cima e o botão de gravar em disco: por ora o popup
// só abre, e o botão não aparece.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::menuAbrir() {
    if (ImGui::BeginPopup("menuAbrir")) ImGui::EndPopup();
}

void App::botaoGravar() {}

}  // namespace tela
