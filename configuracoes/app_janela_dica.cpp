/*
 * Draws the tip window and turns its answers into a manual request, a change of list or a saved
 * preference.
 */
#include "configuracoes/tela_dica.h"
#include "configuracoes/textos.h"
#include "tela/app.h"

namespace tela {

void App::janelaDica() {
    if (!janelaDicaAberta) return;
    const PedidoDaDica p = desenharJanelaDica(dicas(), dicasPara(perfilDaDica), perfilDaDica, dicaMostrada,
                                              janelaDicaAberta, pref_dicas_ao_abrir, fonte, fonteNegrito);
    if (!p.manual.empty()) {
        secaoDoManual = p.manual;
        pedidos.abrirManual = true;
    }
    if (p.todasAsDicas) {
        // An empty profile name selects the general tips; the index restarts because it counted
        // within the other list.
        perfilDaDica.clear();
        dicaMostrada = 0;
    }
    if (p.mudouDicaAoAbrir) salvarConfiguracaoSePersistente();
}

}  // namespace tela
