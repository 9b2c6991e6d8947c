// Graus do motor, telas da roda fônica e dos ciclos e testes guiados: versões
// mínimas, até as pastas analise/roda e guia terem biblioteca da tela. As telas
// ocupam o seu lugar; nada é calculado nem desenhado sobre o gráfico.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

void App::telaRoda(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

void App::telaCiclos(float largura, float altura) { ImGui::Dummy(ImVec2(largura, altura)); }

void App::calcularGrausDaTela() {}

void App::cicloNaTela() {}

void App::grausNoGrafico(bool) {}

void App::passoGuia() {}

void App::painelGuia(float, float) {}

}  // namespace tela
