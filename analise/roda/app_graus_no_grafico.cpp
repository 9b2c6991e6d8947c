// A escala de graus sobre o gráfico: não é desenhada.
#include "tela/app.h"

namespace tela {

void App::grausNoGrafico(bool) {}

}  // namespace tela
