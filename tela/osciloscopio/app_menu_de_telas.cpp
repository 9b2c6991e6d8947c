// A coluna das telas à esquerda: não é desenhada, e o corpo começa na borda.
#include "tela/app.h"

namespace tela {

void App::menuDeTelas(bool) {}

}  // namespace tela
