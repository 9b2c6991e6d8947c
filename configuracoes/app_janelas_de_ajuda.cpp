// Janela de atualização: ainda não abre.
#include "tela/app.h"

namespace tela {

void App::janelaAtualizacao() {}

}  // namespace tela
