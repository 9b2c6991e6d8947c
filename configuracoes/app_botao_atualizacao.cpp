// O botão de atualização da barra de cima: por ora não aparece.
#include "tela/app.h"

namespace tela {

void App::botaoAtualizacao() {}

}  // namespace tela
