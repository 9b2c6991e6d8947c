// Atalhos do teclado: nenhuma tecla age, e a janela que os lista não abre.
#include "tela/app.h"

namespace tela {

void App::tratarAtalhos() {}

void App::janelaDeAtalhos() {}

}  // namespace tela
