// A tela dos ciclos empilhados: ocupa o seu lugar, vazia.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::telaCiclos(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

}  // namespace tela
