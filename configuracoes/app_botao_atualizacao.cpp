#include "configuracoes/atualizador.h"
#include "configuracoes/instalador.h"
#include "configuracoes/tela_botao_atualizacao.h"
#include "tela/app.h"

namespace tela {

void App::botaoAtualizacao() {
    if (!atualizador) return;
    desenharBotaoAtualizacao(*atualizador, &janelaAtualizacaoAberta, &memoriaDoBotaoAtualizacao,
                             [this](std::string texto, bool erro) { mensagem(std::move(texto), erro); });
}

// Uma gravação longa em andamento ou um salvamento que ainda não deu o resultado.
bool App::instalacaoBloqueada() const { return gravandoEmDisco() || tarefaSalvamento.pendente(); }

// Só um instalador conferido chega à função de entrada, que o inicia depois de fechar o programa.
void App::instalarAtualizacao() {
    if (!atualizador) return;
    std::filesystem::path instalador = instaladorParaIniciar(atualizador->estadoAtual(), instalacaoBloqueada());
    if (instalador.empty()) return;
    instaladorBaixado = std::move(instalador);
    pedidos.sair = true;
}

}  // namespace tela
