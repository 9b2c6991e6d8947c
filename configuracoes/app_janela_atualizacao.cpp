/*
 * Draws the update window from a single copy of the updater's state and carries out the button the
 * user pressed.
 */
#include "configuracoes/tela_janela_atualizacao.h"
#include "configuracoes/textos.h"
#include "tela/app.h"

namespace tela {

void App::janelaAtualizacao() {
    if (!janelaAtualizacaoAberta || !atualizador) return;
    const EstadoAtualizacao e = atualizador->estadoAtual();
    const ConteudoDaAtualizacao c = conteudoDaAtualizacao(e, kVersaoDoPrograma, instalacaoBloqueada());
    switch (desenharJanelaAtualizacao(e, c, novidadesDaAtualizacao, janelaAtualizacaoAberta, fonte, fonteNegrito)) {
        case PedidoDaAtualizacao::baixar: atualizador->baixar(); break;
        // Just raises the flag; the worker thread notices it, stops and publishes the outcome
        // itself.
        case PedidoDaAtualizacao::cancelar: atualizador->cancelar = true; break;
        case PedidoDaAtualizacao::instalar: instalarAtualizacao(); break;
        case PedidoDaAtualizacao::nada: break;
    }
}

}  // namespace tela
