// O que vai por cima das ondas: por enquanto só as marcas (uma vez no gráfico sobreposto).
#include "tela/app.h"

namespace tela {

void App::sobreposicoesDoGrafico(int, bool sobreposto, bool primeiro) {
    if (!sobreposto || primeiro) marcasNoGrafico(primeiro);
}

}  // namespace tela
