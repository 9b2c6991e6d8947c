// O passo do teste guiado a cada quadro: nenhum teste roda.
#include "tela/app.h"

namespace tela {

void App::passoGuia() {}

}  // namespace tela
