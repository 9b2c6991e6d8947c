// Gravação, referência e máscara na tela do osciloscópio: versões mínimas, que não
// desenham nada enquanto não há referência, máscara nem gravação aberta na tela.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::medirReferencia() {}

void App::barraDaGravacao(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

void App::janelaReferencia() {}

void App::janelaGravacoes() {}

void App::conferirOndaDaTela() {}

void App::mascaraNoGrafico(int, bool) {}

void App::ondaReferencia(int, bool, float) {}

}  // namespace tela
