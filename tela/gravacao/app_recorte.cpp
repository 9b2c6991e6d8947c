// A janela do recorte: por ora nunca abre.
#include "tela/app.h"

namespace tela {

void App::janelaRecorte() {}

}  // namespace tela
