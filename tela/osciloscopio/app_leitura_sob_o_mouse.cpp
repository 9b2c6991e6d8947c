// Valores no gráfico: sob o mouse (a linha vertical, um ponto e um rótulo por canal, o
// tempo na última faixa e a entrega à barra de status) e onde as réguas de tempo cruzam
// cada onda. Cada valor é o de uma amostra, pelo filtro da tela.
#include <algorithm>
#include <optional>

#include "grafico/grafico.h"
#include "tela/app.h"
#include "tela/osciloscopio/reguas.h"
#include "tela/osciloscopio/sobreposicoes.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/valores_sob_o_mouse.h"

namespace tela {

namespace {

// O valor do canal na amostra, na altura da faixa e em pixels, e o seu texto.
struct PontoNaOnda {
    // The height already went through the channel's map and paraPixel, so callers draw with it
    // directly. The text is formatted from the value before that mapping.
    ImVec2 pixel;
    std::string texto;
};

// Both the mouse reading and the time rulers come through here. The result is empty when no sample
// answers to that time or when the channel was off in the settings of that stretch, and callers
// then skip the channel. canal is used as an index without a check, so each caller tests its range
// first.
std::optional<PontoNaOnda> pontoNaOnda(App& app, const nucleo::TrechoHist& g, int canal, bool sobreposto,
                                       double tempo) {
    const auto n = amostraNoTempo(app.historicoEmUso(), g, app.amostraDaVista, tempo);
    const auto c = static_cast<std::size_t>(canal);
    if (!n || !g.ajustes.canais[c].ligado) return std::nullopt;
    double r = 0.0;
    // r is filled by this call and sets how many digits the text gets, so the value must be read
    // before the text is formatted.
    const double v = app.valorNaAmostra(g, canal, *n, r);
    const MapaDoValor mapa =
        mapaDaFaixa(sobreposto, app.escalaNaTela(canal), app.ajustesDaTela.deslocamentoNaTela[c]);
    // The horizontal position is the requested time, not the time of the sample found. The dot
    // therefore stays exactly on the mouse line or ruler, while its height comes from the sample.
    return PontoNaOnda{grafico::paraPixel(tempo, mapa.altura(v)),
                       nucleo::formatarPelaResolucao(v, r, app.perfil.canais[c].textoUnidade()).texto()};
}

}  // namespace

void App::leituraSobOMouse(const std::vector<int>& canais, bool sobreposto, bool comTempo) {
    if (!estadoDoGrafico.mouseNoGrafico) return;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    if (mouse.x < canto.x || mouse.x > canto.x + tamanho.x) return;
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g) return;
    const float s = escalaDaInterface();
    const double t = grafico::paraGrafico(mouse).x;

    grafico::empilharRecorte();
    grafico::desenho()->AddLine(ImVec2(mouse.x, canto.y), ImVec2(mouse.x, canto.y + tamanho.y),
                                corImGui32(corDoGrafico(graficoTexto), 0.35f), s);
    // The list is a member reused within the call: first it holds one label per channel, then the
    // time label alone. The copy to the status bar must happen between those two uses.
    rotulosDeValor.clear();
    for (const int canal : canais) {
        if (canal < 0 || canal >= nucleo::kCanais) continue;
        const auto p = pontoNaOnda(*this, *g, canal, sobreposto, t);
        if (!p) continue;
        pontoDoValor(p->pixel, 3.5f * s, 1.2f * s, canal);
        rotulosDeValor.push_back({p->pixel.x, p->pixel.y, p->texto, canal});
    }
    EstadoDaBarraDeStatus& barra = estadoDaBarraDeStatus;
    barra.temValoresSobOMouse = true;
    barra.tempoSobOMouse = t;
    // The bar's list is only appended to here. A channel already in it keeps its first text, so
    // several calls with different channels build one list without duplicates.
    for (const RotuloDeValor& r : rotulosDeValor) {
        const bool visto = std::any_of(barra.valoresSobOMouse.begin(), barra.valoresSobOMouse.end(),
                                       [&](const ValorSobOMouse& v) { return v.canal == r.canal; });
        if (!visto) barra.valoresSobOMouse.push_back({r.canal, r.texto});
    }
    desenharRotulosEmpilhados(rotulosDeValor);
    if (comTempo) {
        // assign replaces the channel labels, which were already drawn, with a single one. Its
        // channel is -1 because the time belongs to no channel, and it starts one font height
        // above the bottom edge.
        rotulosDeValor.assign(1, {mouse.x, canto.y + tamanho.y - ImGui::GetFontSize(),
                                  nucleo::formatarCompacto(t, "s"), -1});
        desenharRotulosEmpilhados(rotulosDeValor);
    }
    grafico::desempilharRecorte();
}

void App::marcadoresDasReguas(int canal, bool sobreposto) {
    if (!reguasDeTempo || !pref_valores || canal < 0 || canal >= nucleo::kCanais) return;
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g) return;
    const float s = escalaDaInterface();
    const float borda = grafico::cantoDaArea().x + grafico::tamanhoDaArea().x;
    grafico::empilharRecorte();
    for (const double t : {reguaT1, reguaT2}) {
        const auto p = pontoNaOnda(*this, *g, canal, sobreposto, t);
        // A ruler standing where the channel has no sample gets no dot or box, and the other ruler
        // is still handled.
        if (!p) continue;
        pontoDoValor(p->pixel, 4.0f * s, 1.5f * s, canal);
        const ImVec2 caixa = tamanhoDoRotulo(p->texto);
        const float x = inicioDoRotulo(p->pixel.x, caixa.x, 8.0f * s, borda);
        // The box is placed by its top, so its height is subtracted to leave its bottom 4 scaled
        // pixels above the point. With s = 1, a point at y = 100 and a box 20 high, it spans 76 to
        // 96.
        caixaDoRotulo(ImVec2(x, p->pixel.y - 4.0f * s - caixa.y), p->texto, canal);
    }
    grafico::desempilharRecorte();
}

}  // namespace tela
