// Os rótulos de medidas postos na tela: nenhum é desenhado, e o mouse nunca está sobre eles.
#include "tela/app.h"

namespace tela {

void App::rotulosNaTela(const ImVec2&, const ImVec2&) {}

bool App::mouseSobreRotulos() const { return false; }

}  // namespace tela
