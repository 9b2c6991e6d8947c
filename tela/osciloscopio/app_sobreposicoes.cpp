// O que vai por cima das ondas (réguas, nível do disparo, marcas, rótulos): nada.
#include "tela/app.h"

namespace tela {

void App::sobreposicoesDoGrafico(int, bool, bool) {}

}  // namespace tela
