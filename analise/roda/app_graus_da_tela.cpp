// Os graus do motor da janela visível: nada é calculado.
#include "tela/app.h"

namespace tela {

void App::calcularGrausDaTela() {}

}  // namespace tela
