#include "tela/app.h"
#include "tela/osciloscopio/painel_direito.h"

namespace tela {

void App::painelDireito(float largura, float altura) { desenharPainelDireito(&painel_direito, largura, altura); }

}  // namespace tela
