// A tela da roda fônica: analisa e desenha com o estado da App.
#include "analise/roda/tela_roda.h"
#include "tela/app.h"

namespace tela {

// Takes an analysis step, draws its result and then meets the requests, so nothing is cleared or
// exported in the middle of drawing.
void App::telaRoda(float largura, float altura) {
    analisarRodaAgora();
    // The choices are pointers into the App, so a change made on screen reaches the next analysis
    // step.
    const EscolhasDaRoda escolhas{&periodoDaRoda, &canalDoVirabrequimEscolhido, &desvioDaVolta, &vistaDaRodaAnterior};
    const DesenhoDaRoda desenho{&ajustesDaTela, &estadoDoGrafico,
                                EstiloDaOnda{pref_original, pref_intensidade, pref_espessura, pref_pontos},
                                pref_escala_tempo, pref_grade, fonteNegrito};
    const PedidosDaTelaRoda pedidos =
        desenharTelaRoda(vistaDoSinal(), resultadoRoda, canalDoVirabrequim(), escolhas, desenho, largura, altura);
    if (pedidos.canalTrocado) limparAnalises();
    if (pedidos.exportar) exportarRodaCsv();
}

}  // namespace tela
