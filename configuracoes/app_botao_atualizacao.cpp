#include "configuracoes/atualizador.h"
#include "configuracoes/tela_botao_atualizacao.h"
#include "tela/app.h"

namespace tela {

void App::botaoAtualizacao() {
    if (!atualizador) return;
    desenharBotaoAtualizacao(*atualizador, &janelaAtualizacaoAberta, &versaoQueAbriuAAtualizacao,
                             [this](std::string texto, bool erro) { mensagem(std::move(texto), erro); });
}

}  // namespace tela
