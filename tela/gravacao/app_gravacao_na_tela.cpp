// Gravação na tela do osciloscópio: a barra da gravação ocupa o seu lugar, vazia, e a
// janela das gravações não abre.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::barraDaGravacao(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

void App::janelaGravacoes() {}

}  // namespace tela
