#include "tela/app.h"
#include "tela/osciloscopio/barra.h"

namespace tela {

void App::barra() { desenharBarra(perfil, vistaDoSinal(), estadoAquisicao, fonteNegrito); }

}  // namespace tela
