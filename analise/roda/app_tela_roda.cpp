// A tela da roda fônica: ocupa o seu lugar, vazia.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::telaRoda(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

}  // namespace tela
