// Janelas "Sobre", de novidades, de atualização e de dicas: não abrem.
#include "tela/app.h"

namespace tela {

void App::janelaSobre() {}

void App::janelaNovidades() {}

void App::janelaAtualizacao() {}

void App::janelaDica() {}

}  // namespace tela
