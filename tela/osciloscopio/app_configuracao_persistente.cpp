/*
 * Saves the configuration only if opcoes.persistir is set, and otherwise does nothing.
 */
#include "tela/app.h"

namespace tela {

void App::salvarConfiguracaoSePersistente() {
    if (opcoes.persistir) salvarConfiguracao();
}

}  // namespace tela
