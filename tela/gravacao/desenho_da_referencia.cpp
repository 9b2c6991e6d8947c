/*
 * Prepares and draws the reference wave over the live one. The band scale maps a value to plot
 * height, and the stretch function uses it to work out which reference samples cover the window
 * and the linear maps from sample and code to plot coordinates. The drawing function only receives
 * finished points, so the choice of samples and their reduction happen between the two calls.
 */
#include "tela/gravacao/desenho_da_referencia.h"

#include <cmath>
#include <string>

#include "grafico/grafico.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/escala_na_tela.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kAlfaNaFaixaDoCanal = 0.55f;
constexpr float kAlfaNoTemaClaro = 0.5f;

// Na sobreposta a cor do canal clareada; senão a cor de referência do tema.
ImVec4 corDaReferencia(int posicao, bool sobreposta) {
    if (sobreposta) {
        const Cor& c = corDoGrafico(graficoCanal + static_cast<std::size_t>(posicao));
        // Halving and adding 0.4 maps 0 to 0.4 and 1 to 0.9, so even a dark channel colour ends up
        // light.
        return {c.r * 0.5f + 0.4f, c.g * 0.5f + 0.4f, c.b * 0.5f + 0.4f, kAlfaNaFaixaDoCanal};
    }
    return corImGui(corDoGrafico(graficoReferencia), temaClaro() ? kAlfaNoTemaClaro : kAlfaNaFaixaDoCanal);
}

}  // namespace

EscalaDaFaixa escalaDaFaixa(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal, bool sobreposta) {
    const auto c = static_cast<std::size_t>(canal);
    return {sobreposta, escalaNaTela(vista, ajustes, canal), sobreposta ? ajustes.deslocamentoNaTela[c] : 0.0};
}

double EscalaDaFaixa::y(double valor) const {
    if (!sobreposta) return valor;
    // In the overlaid band, channels share one axis, so the value becomes a screen code plus the
    // channel's own offset.
    return mostrada.codigo(valor) + deslocamento;
}

bool trechoDaReferencia(const Referencia& r, int posicao, const EscalaDaFaixa& faixa, double inicioDaJanela,
                        double fimDaJanela, float largura, TrechoDaReferencia& t) {
    if (!r.mostrar || largura < 2.0f) return false;
    t.canal = r.canalDaPosicao(posicao);
    if (t.canal < 0) return false;
    const std::uint64_t fim = r.historico->fim();
    // The extra samples let the line run past both edges: positions 100.3 and 200.3 give 99 and
    // 203 before clamping.
    const double f = std::floor(r.amostraNoTempo(inicioDaJanela)) - 1.0;
    const double l = std::ceil(r.amostraNoTempo(fimDaJanela)) + 2.0;
    // Written as negations so that a NaN position is rejected too, along with a window entirely
    // before or after the reference.
    if (!(l > 0.0) || !(f < static_cast<double>(fim))) return false;
    t.de = amostraPresa(f, fim);
    t.ate = amostraPresa(l, fim);
    // A 0.1 s window at 1 MS/s over 1000 pixels gives 100 samples per pixel; a time factor of 2
    // stretches the wave and halves that to 50.
    t.amostrasPorPixel = (fimDaJanela - inicioDaJanela) / r.fatorTempo * r.taxa / static_cast<double>(largura);
    t.x = {static_cast<double>(r.disparo), r.fatorTempo / r.taxa, r.deslocamentoTempo};
    // y = faixa.y(código x ganho + deslocamento), linear no código.
    const nucleo::Escala e = r.escalaDaPosicao(posicao);
    // Height at code 0; the height at code 1 minus this is the slope, and the band offset cancels
    // out in the difference. In a separate band, gain 0.5 and offset 1 give y0 = 1 and slope 0.5.
    const double y0 = faixa.y(e.deslocamento);
    t.y = {0.0, faixa.y(e.deslocamento + e.ganho) - y0, y0};
    return true;
}

void desenharOndaReferencia(int posicao, bool sobreposta, const std::vector<double>& xs,
                            const std::vector<double>& ys) {
    const std::string rotulo = "##ref" + std::to_string(posicao);
    // The count comes from xs alone, so ys must hold at least as many points.
    grafico::linha(rotulo.c_str(), xs.data(), ys.data(), static_cast<int>(xs.size()),
                   {corDaReferencia(posicao, sobreposta), 1.5f * escalaDaInterface(), 0.0f});
}

}  // namespace tela
