#include "tela/gravacao/desenho_da_referencia.h"

#include <cmath>
#include <string>

#include "grafico/grafico.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/decimacao.h"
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
    return mostrada.codigo(valor) + deslocamento;
}

void desenharOndaReferencia(const Referencia& r, int posicao, const EscalaDaFaixa& faixa, double inicioDaJanela,
                            double fimDaJanela, float largura, std::vector<double>& xs, std::vector<double>& ys) {
    if (!r.mostrar || largura < 2.0f) return;
    const int c = r.canalDaPosicao(posicao);
    if (c < 0) return;
    const double fim = static_cast<double>(r.historico->fim());
    const double f = std::floor(r.amostraNoTempo(inicioDaJanela)) - 1.0;
    const double l = std::ceil(r.amostraNoTempo(fimDaJanela)) + 2.0;
    if (!(l > 0.0) || !(f < fim)) return;
    const std::uint64_t de = amostraPresa(f, r.historico->fim());
    const std::uint64_t ate = amostraPresa(l, r.historico->fim());

    const double porPixel = (fimDaJanela - inicioDaJanela) / r.fatorTempo * r.taxa / static_cast<double>(largura);
    const MapaLinear x{static_cast<double>(r.disparo), r.fatorTempo / r.taxa, r.deslocamentoTempo};
    const nucleo::Escala e = r.escalaDaPosicao(posicao);
    // y = faixa.y(código x ganho + deslocamento), linear no código.
    const double y0 = faixa.y(e.deslocamento);
    const MapaLinear y{0.0, faixa.y(e.deslocamento + e.ganho) - y0, y0};
    decimarOnda(*r.historico, c, de, ate, porPixel, x, y, xs, ys);
    const std::string rotulo = "##ref" + std::to_string(posicao);
    grafico::linha(rotulo.c_str(), xs.data(), ys.data(), static_cast<int>(xs.size()),
                   {corDaReferencia(posicao, faixa.sobreposta), 1.5f * escalaDaInterface(), 0.0f});
}

}  // namespace tela
