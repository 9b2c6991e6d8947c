// O painel dos testes guiados à esquerda do gráfico: vazio.
#include "tela/app.h"

namespace tela {

void App::painelGuia(float, float) {}

}  // namespace tela
