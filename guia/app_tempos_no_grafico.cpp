// Os tempos do motor de um teste guiado sobre o gráfico: sem resultado na tela, nada.
#include "tela/app.h"

namespace tela {

void App::temposNoGrafico(bool) {}

}  // namespace tela
