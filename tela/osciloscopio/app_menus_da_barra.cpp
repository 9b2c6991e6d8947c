// Os popups "Salvar", "Mais" e "Veículo simulado" da barra de cima e o formulário do
// perfil novo: por ora só abrem, sem itens.
#include <imgui.h>

#include "tela/app.h"

namespace tela {

namespace {

void popupVazio(const char* id) {
    if (ImGui::BeginPopup(id)) ImGui::EndPopup();
}

}  // namespace

void App::menuSalvar() { popupVazio("menuSalvar"); }

void App::menuMais() { popupVazio("menuMais"); }

void App::menuDemo() {}

void App::popupNovoPerfil() {}

}  // namespace tela
