// As camadas do gráfico, de baixo para cima: escala, máscara, ondas acumuladas,
// referência, ondas, faixa esperada, falhas e limite, graus, instante do disparo,
// sobreposições, campos do barramento, valores sob o mouse, marcadores de 0 V,
// rótulos dos canais e o texto de espera.
#include <cmath>

#include "grafico/grafico.h"
#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/faixas.h"
#include "tela/osciloscopio/graficos.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr int kItemInstante = 5;

// A faixa sobreposta realça a escala comum sob o mouse; cada faixa dá zoom no seu eixo.
void escala(App& app, const FaixaDoGrafico& f) {
    // The difference lane carries a special index instead of a channel number, so it must leave
    // before f.faixa is used to look up a channel below.
    if (f.diferenca) return;
    const grafico::Limites lim = grafico::limites();
    if (f.sobreposta) {
        EstadoDoGrafico& e = app.estadoDoGrafico;
        const float s = escalaDaInterface();
        const ImVec2 canto = grafico::cantoDaArea();
        // Records the strip at the left edge of the plot, 16 pixels wide times the interface scale
        // (24 at a scale of 1.5) and as tall as the plot. App::graficos tests the mouse against it
        // at the start of the next frame, which is how mouseNaEscalaComum gets its value.
        e.areaDaEscalaComum = {canto.x, canto.y, canto.x + 16.0f * s, canto.y + grafico::tamanhoDaArea().y};
        if (e.mouseNaEscalaComum) {
            grafico::empilharRecorte();
            grafico::desenho()->AddRectFilled(ImVec2(e.areaDaEscalaComum.x0, e.areaDaEscalaComum.y0),
                                              ImVec2(e.areaDaEscalaComum.x1, e.areaDaEscalaComum.y1),
                                              corImGui32(corDoGrafico(graficoTexto), 0.08f));
            grafico::desempilharRecorte();
        }
        // The overlaid lane is measured in codes, so its full extent is a fixed 255 and it has no
        // gain or offset of its own.
        app.zoomDeVolts(app.ajustesDaTela.zoomComum, 255.0, lim.yMin, lim.yMax, kIdEscalaComum, 0.0, 0.0);
        return;
    }
    const auto c = static_cast<std::size_t>(f.faixa);
    const nucleo::Escala e = app.perfilDaVista().canais[c].escala();
    // The extent is the whole code range converted by the channel's gain: 0.04 per code gives
    // 10.2. The absolute value keeps it positive when the gain is negative.
    app.zoomDeVolts(app.ajustesDaTela.zoomDoCanal[c], std::fabs(255.0 * e.ganho), lim.yMin, lim.yMax, f.faixa, e.ganho,
                    e.deslocamento);
}

void mascara(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) app.mascaraNoGrafico(c, f.sobreposta);
}

void acumuladas(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) app.desenharOndasAcumuladas(c, f.sobreposta);
}

void referencia(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) app.ondaReferencia(c, f.sobreposta, f.largura);
}

// The difference lane has a single trace of its own; the other lanes draw one trace for each
// channel they hold.
void ondas(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) {
        app.ondaDiferenca(f.largura);
        return;
    }
    for (const int c : f.canais) app.onda(c, f.sobreposta, f.largura);
}

void esperada(App& app, const FaixaDoGrafico& f) {
    // Limited to lanes with a single channel, because f.faixa serves as the profile index here and
    // the other two kinds of lane hold special values in it.
    if (!f.sobreposta && !f.diferenca) faixaEsperada(app.perfil.canais[static_cast<std::size_t>(f.faixa)]);
}

void falhasELimite(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) {
        app.falhasNoGrafico(c);
        app.marcarLimite(c);
    }
}

void graus(App& app, const FaixaDoGrafico& f) { app.grausNoGrafico(f.primeira); }

// Skipped when there is no trecho or the trigger is off. A drag is only noted in estadoDoGrafico;
// App::graficos applies it to the profile after the last lane, so all lanes of one frame are drawn
// with the same window.
void instante(App& app, const FaixaDoGrafico& f) {
    if (!f.temTrecho || app.perfil.disparo_modo == 0) return;
    EstadoDoGrafico& e = app.estadoDoGrafico;
    double fracao = 0.0;
    if (linhaDoInstante(app.corRegua(kItemInstante, false), f.arrastavel, app.inicioDaJanela, f.janela, fracao)) {
        e.instanteMovido = true;
        e.fracaoDoInstante = fracao;
    }
}

// The difference lane also takes the first branch, so sobreposicoesDoGrafico has to accept its
// special index. In the overlaid lane only the first channel is flagged as the first: with
// channels 0, 2 and 3, just the call for 0 gets true.
void sobreposicoes(App& app, const FaixaDoGrafico& f) {
    if (!f.sobreposta) {
        app.sobreposicoesDoGrafico(f.faixa, false, f.primeira);
        return;
    }
    for (const int c : f.canais) app.sobreposicoesDoGrafico(c, true, c == f.canais.front());
}

void barramento(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) app.faixaDoBarramento(c);
}

// Gets the whole channel list in one call, unlike the layers that loop over the channels
// themselves.
void sobOMouse(App& app, const FaixaDoGrafico& f) { app.leituraSobOMouse(f.canais, f.sobreposta, f.comTempo); }

void zeros(App& app, const FaixaDoGrafico& f) {
    if (f.diferenca) return;
    for (const int c : f.canais) app.marcadoresDeZero(c, f.sobreposta, true);
}

// Runs in the difference lane too, which is why that flag is passed on instead of ending the
// function early.
void rotulos(App& app, const FaixaDoGrafico& f) {
    rotulosDosCanais(f.vista, app.ajustesDaTela, f.canais, f.sobreposta, f.diferenca, f.janela);
}

void espera(App&, const FaixaDoGrafico& f) {
    if (!f.temTrecho) textoDeEspera(f.vista);
}

// The position in this table is the drawing order, and later entries paint over earlier ones. A
// new layer needs the same signature and must cope with the overlaid and difference lanes, where
// f.faixa is not a channel index.
constexpr CamadaDoGrafico kCamadas[] = {
    {"escala", escala},
    {"máscara", mascara},
    {"ondas acumuladas", acumuladas},
    {"referência", referencia},
    {"ondas", ondas},
    {"faixa esperada", esperada},
    {"falhas e limite", falhasELimite},
    {"graus", graus},
    {"instante do disparo", instante},
    {"sobreposições", sobreposicoes},
    {"campos do barramento", barramento},
    {"valores sob o mouse", sobOMouse},
    {"marcadores de 0 V", zeros},
    {"rótulos dos canais", rotulos},
    {"espera", espera},
};

}  // namespace

// The returned span points at a constant array that lives as long as the program, so callers may
// keep it.
std::span<const CamadaDoGrafico> camadasDoGrafico() { return kCamadas; }

}  // namespace tela
