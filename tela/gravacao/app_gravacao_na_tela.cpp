// Gravação, referência e máscara na tela do osciloscópio: a barra da gravação ocupa o
// seu lugar, vazia; a onda de referência e a máscara não são desenhadas, nada é
// conferido nem medido, e as janelas da referência e das gravações não abrem.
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
