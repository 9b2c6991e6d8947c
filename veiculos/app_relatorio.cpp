// O relatório para imprimir: a janela ainda não abre.
#include "tela/app.h"

namespace tela {

void App::prepararRelatorio() {}

void App::janelaRelatorio() {}

}  // namespace tela
