/*
 * Draws the news window, serves its buttons and, once it closes, records the running version as
 * seen.
 */
#include "configuracoes/tela_novidades.h"
#include "configuracoes/textos.h"
#include "tela/app.h"

namespace tela {

void App::janelaNovidades() {
    if (!janelaNovidadesAberta) return;
    const PedidoDasNovidades p =
        desenharJanelaNovidades(boasVindas, novidadesDesde, janelaNovidadesAberta, fonte, fonteNegrito);
    if (p.todasAsVersoes) {
        boasVindas = false;
        novidadesDesde.clear();
    }
    if (p.abrirManual) {
        secaoDoManual.clear();
        pedidos.abrirManual = true;
    }
    // Past this point the window closed in this very frame; the check at the top keeps later
    // frames out, so the save happens once.
    if (janelaNovidadesAberta) return;
    // Fechada: estas novidades já foram vistas.
    boasVindas = false;
    if (novidades_vista != kVersaoDoPrograma) {
        novidades_vista = kVersaoDoPrograma;
        salvarConfiguracaoSePersistente();
    }
}

}  // namespace tela
