// O popup "menuAbrir" e o botão de gravar, que a barra de cima chama a cada quadro.
#include "tela/app.h"
#include "tela/gravacao/botao_gravar.h"

namespace tela {

void App::menuAbrir() { desenharMenuAbrir(&pedidos, &pedidoJanelaGravacoes); }

void App::botaoGravar() {
    const EstadoGravacao estado = gravador ? gravador->estado() : EstadoGravacao{};
    if (desenharBotaoGravar(gravandoEmDisco() ? &estado : nullptr, historicoDoArquivo != nullptr)) alternarGravacao();
}

}  // namespace tela
