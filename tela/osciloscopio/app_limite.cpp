// A linha de limite sobre o gráfico: não é desenhada.
#include "tela/app.h"

namespace tela {

void App::marcarLimite(int) {}

}  // namespace tela
