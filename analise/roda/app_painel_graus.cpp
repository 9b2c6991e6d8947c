// O corpo do grupo "Graus do motor": vazio enquanto a escala de graus da tela não tem
// leitura.
#include "tela/app.h"

namespace tela {

void App::painelGraus() {}

}  // namespace tela
