/*
 * Gathers the state of the open recording for the bar, draws it, and then acts on what the user
 * asked for.
 */
#include <algorithm>

#include "tela/app.h"
#include "tela/gravacao/barra_da_gravacao.h"

namespace tela {

void App::barraDaGravacao(float largura, float altura) {
    // Clamped because the value indexes perfil.canais below.
    const int canal = std::clamp(perfil.disparo_canal, 0, nucleo::kCanais - 1);
    DadosDaBarraDaGravacao dados;
    dados.gravacao = gravacaoAberta.get();
    dados.janela = &janelaGravacao;
    dados.marcas = &marcasDaGravacaoAberta;
    dados.canalDoDisparo = canal;
    dados.canalInvertido = perfil.canais[static_cast<std::size_t>(canal)].inverter;
    dados.atual = janelaGravacao.tempoDaAmostra(amostraDaVista);
    dados.carregando = tarefaCarga.pendente();
    // Drawing just returns a request; the jumps run afterwards, when dados is no longer being
    // read.
    const PedidoDaBarra pedido = desenharBarraDaGravacao(dados, &faixaDaGravacao, ImVec2(largura, altura));
    if (pedido.marca != 0) irParaMarcaDaGravacao(pedido.marca);
    if (pedido.irPara) irParaTempoDaGravacao(*pedido.irPara);
}

}  // namespace tela
