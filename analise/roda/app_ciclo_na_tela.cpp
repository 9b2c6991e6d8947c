// O ciclo do motor que a escala de graus mostra: nada é calculado.
#include "tela/app.h"

namespace tela {

void App::cicloNaTela() {}

}  // namespace tela
