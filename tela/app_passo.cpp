#include "tela/app.h"

namespace tela {

void App::passo() {
    if (!ligacao) return;
    ligacao->atualizar(*historico);
    estadoAquisicao = ligacao->estado();
    registrarEventos();
}

}  // namespace tela
