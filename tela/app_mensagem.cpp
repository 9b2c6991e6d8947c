/*
 * Holds a single message for the screen, so a new text replaces the previous one and restarts its
 * time.
 */
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

void App::mensagem(std::string texto, bool erro) {
    if (!texto.empty() && texto.front() == '!') texto.erase(0, 1);
    textoMensagem = std::move(texto);
    mensagemDeErro = erro;
    // Whole seconds are used: an error at 12.9 s expires at 20.
    fimDaMensagem = static_cast<double>(plataforma::tiquesMs() / 1000) + (erro ? 8.0 : 5.0);
}

}  // namespace tela
