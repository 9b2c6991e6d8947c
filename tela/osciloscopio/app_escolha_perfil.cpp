// A janela de escolha do perfil antes de aplicá-lo: não abre; o perfil entra direto.
#include "tela/app.h"

namespace tela {

void App::janelaEscolhaPerfil() {}

}  // namespace tela
