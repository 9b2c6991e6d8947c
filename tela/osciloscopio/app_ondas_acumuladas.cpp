// Ondas acumuladas: a atualização a cada tique, a sombra no gráfico, o botão que liga
// e o corpo do grupo do painel.
#include "tela/app.h"
#include "tela/osciloscopio/desenho_das_acumuladas.h"
#include "tela/osciloscopio/painel_ondas_acumuladas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr double kOrcamentoMs = 6.0;

// A vista está num disparo e o disparo não é Livre: há como alinhar as ondas.
bool alinhaveis(const App& app) { return app.vistaPosicionada && app.vistaNoDisparo && app.perfil.disparo_modo != 0; }

}  // namespace

void App::acumularOndas() {
    if (!acumuladoLigado || editandoDisparo || !alinhaveis(*this)) return;
    ondasAcumuladas.atualizar(historicoEmUso(), disparadorEmUso().disparos(), amostraDaVista,
                              {inicioDaJanela, fimDaJanela, disparoAtual()}, acumulado_ondas, kOrcamentoMs);
}

void App::desenharOndasAcumuladas(int canal, bool sobreposto) {
    const OndasAcumuladas& a = ondasAcumuladas;
    const auto c = static_cast<std::size_t>(canal);
    if (!acumuladoLigado || !alinhaveis(*this) || a.ondas.empty() || !a.trecho.ajustes.canais[c].ligado) return;
    EscalaDasAcumuladas escala{escalaDoCanal(a.trecho, canal), sobreposto, {}, 0.0};
    if (sobreposto) {
        escala.naTela = escalaNaTela(canal);
        escala.deslocamento = ajustesDaTela.deslocamentoNaTela[c];
    }
    tela::desenharOndasAcumuladas(a.densidade[c], a.ondas.size(), escala, corDoGrafico(graficoCanal + c),
                                  tonsDasAcumuladas);
}

void App::alternarOndasAcumuladas() {
    acumuladoLigado = !acumuladoLigado;
    if (!acumuladoLigado) {
        ondasAcumuladas.limpar();
        return;
    }
    gruposAbertos[grupoAcumulado] = true;
    if (perfil.disparo_modo == 0) mensagem("Ondas acumuladas precisam de disparo. Use Auto ou Normal", true);
}

void App::painelOndasAcumuladas() {
    const PedidoDasAcumuladas pedido =
        tela::painelOndasAcumuladas(acumuladoLigado, &acumulado_ondas, ondasAcumuladas, alinhaveis(*this));
    if (pedido.limpar) ondasAcumuladas.desde = amostraDaVista;
    if (pedido.alternar) alternarOndasAcumuladas();
}

}  // namespace tela
