// O espectro do canal na janela: o pedido do quadro, o gráfico sob as ondas e o grupo
// "Frequências" do painel da direita.
#include "analise/medidas/tela_frequencias.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/vista_do_sinal.h"

namespace tela {

int App::canalDoEspectro() const { return escolherCanalDoEspectro(perfil); }

// Builds this frame's request from the window on screen and hands it to the task together with the
// stored result and its time.
void App::calcularEspectroAgora() {
    const VistaDoSinal vista = vistaDoSinal();
    const nucleo::Historico& historico = historicoEmUso();
    PedidoDoEspectro pedido;
    pedido.canal = canalDoEspectro();
    const nucleo::TrechoHist* trecho = vista.vistaPosicionada ? historico.trechoDe(vista.amostraDaVista) : nullptr;
    // The channel must have been on in the segment's own settings, not in the current profile,
    // which may have changed since the capture. Scale and rate come from the segment for the same
    // reason.
    if (trecho && trecho->ajustes.canais[static_cast<std::size_t>(pedido.canal)].ligado &&
        amostrasNaTela(pedido.inicio, pedido.fim)) {
        pedido.valido = true;
        pedido.escala = escalaDoCanal(*trecho, pedido.canal);
        pedido.taxa = trecho->taxa;
    }
    // Called even when the request is not valid, so the task also learns that there is nothing to
    // compute.
    tarefaEspectro.avancar(pedido, historico, plataforma::segundosMonotonicos(), resultadoEspectro, horaDoEspectro);
}

// Advances the calculation before drawing, so a result that arrives in this frame is already
// plotted.
void App::graficoEspectro(float largura, float altura) {
    calcularEspectroAgora();
    const VistaDoSinal vista = vistaDoSinal();
    const DesenhoDoEspectro d{&vista,         &resultadoEspectro,       canalDoEspectro(), perfil.espectro_db,
                              &eixoEspectro,  &estadoDoGrafico.pontosX, &estadoDoGrafico.pontosY};
    desenharGraficoDoEspectro(d, largura, altura);
}

void App::painelEspectro() {
    const VistaDoSinal vista = vistaDoSinal();
    const int canal = canalDoEspectro();
    // The panel draws no curve points here, so the two point buffers are null, unlike in the
    // graph.
    const DesenhoDoEspectro d{&vista, &resultadoEspectro, canal, perfil.espectro_db, &eixoEspectro, nullptr, nullptr};
    const std::size_t c = static_cast<std::size_t>(canal);
    // The saturation flag counts only when the channel was measured.
    const bool saturado = resultado.medido[c] && resultado.canais[c].saturado;
    PedidosDoEspectro pedidos;
    desenharPainelDoEspectro(d, perfil.espectro_ligado, &perfil.espectro_db, saturado, pedidos);
    // Requests are applied after drawing; a negative channel means that none was chosen.
    if (pedidos.alternar) alternarEspectro();
    if (pedidos.canal >= 0) perfil.espectro_canal = pedidos.canal;
    if (pedidos.ajustar) eixoEspectro.ajustar = true;
}

}  // namespace tela
