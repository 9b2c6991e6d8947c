// A tela dos ciclos empilhados: analisa e desenha com o estado da App.
#include "analise/roda/tela_ciclos.h"
#include "tela/app.h"

namespace tela {

// Runs the analysis step before drawing, so the screen shows the latest result, and acts on the
// requests after the drawing has returned.
void App::telaCiclos(float largura, float altura) {
    analisarCiclosAgora();
    // Pointers let the screen change the App's choices directly; their order must match the fields
    // of the struct.
    const EscolhasDosCiclos escolhas{&canalDosCiclosEscolhido, &canalDoVirabrequimEscolhido, &grausDoCiclo,
                                     &periodoDosCiclos, &cicloSelecionado};
    const PedidosDaTelaCiclos pedidos = desenharTelaCiclos(vistaDoSinal(), resultadoCiclos, canalDosCiclos(),
                                                           canalDoVirabrequim(), escolhas, fonteNegrito, largura,
                                                           altura);
    if (pedidos.canalTrocado) limparAnalises();
    // Zero means no direction, while cycle 0 is a real index and so is tested with >= 0.
    if (pedidos.irParaDiferente != 0) irParaCicloDiferente(pedidos.irParaDiferente);
    if (pedidos.cicloAberto >= 0) irParaCiclo(pedidos.cicloAberto, true);
}

}  // namespace tela
