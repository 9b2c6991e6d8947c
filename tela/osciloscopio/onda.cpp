// A onda de um canal no gráfico: cada trecho do histórico no seu instante, reduzido
// pelo mínimo e máximo dos baldes, com a curva filtrada sobre a bruta apagada.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "grafico/grafico.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/escala_na_tela.h"
#include "tela/osciloscopio/estado_do_grafico.h"
#include "tela/osciloscopio/onda.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

// Draws one channel's waveform on the current plot, one stretch of history at a time. The cutoff
// is worked out once from the profile and the window length, and the channel's filter cache is
// prepared with it before any stretch asks for points. Each stretch gets its own x and y maps,
// then up to two lines: the reduced raw samples and, over them, the filtered points. Both lines
// fill the same vectors in the state object, so each is handed to the plot before the next fill.
void desenharOnda(const VistaDoSinal& vista, const AjustesDaTela& ajustes, const EstiloDaOnda& estilo,
                  EstadoDoGrafico& e, int canal, bool sobreposto, float largura) {
    if (!vista.vistaPosicionada || largura < 2.0f || canal < 0 || canal >= nucleo::kCanais) return;
    const nucleo::Historico& h = *vista.historico;
    if (!h.trechoDe(vista.amostraDaVista)) return;
    const auto c = static_cast<std::size_t>(canal);

    const double corte =
        nucleo::corteEmVigor(vista.perfil->canais[c].filtro_hz, vista.fimDaJanela - vista.inicioDaJanela);
    e.cachesFiltro[c].prepararCanal(h, canal, corte, 3.0);

    const float s = escalaDaInterface();
    const Cor& cor = corDoGrafico(graficoCanal + c);
    const nucleo::Escala naTela = escalaNaTela(vista, ajustes, canal);
    const double deslocamento = ajustes.deslocamentoNaTela[c];

    trechosNaJanela(h, canal, vista.amostraDaVista, vista.inicioDaJanela, vista.fimDaJanela, largura, e.trechos);
    for (const TrechoNaJanela& j : e.trechos) {
        const nucleo::TrechoHist& o = *j.trecho;
        const MapaLinear x{static_cast<double>(o.primeiro), 1.0 / o.taxa, j.inicio};
        // Cada trecho na escala em que foi gravado; na faixa sobreposta, em códigos da tela.
        const nucleo::Escala gravada = escalaDoCanal(vista, o, canal);
        MapaLinear y{0.0, gravada.ganho, gravada.deslocamento};
        if (sobreposto) {
            // A zero gain would divide by zero, so 1 takes its place.
            const double g = naTela.ganho != 0.0 ? naTela.ganho : 1.0;
            // From recorded code to value, then back to a code on the screen scale. Recorded gain
            // 2 and offset 10 against screen gain 4 and offset 2 give code x 0.5 + 2, plus the
            // shift.
            y = {0.0, gravada.ganho / g, (gravada.deslocamento - naTela.deslocamento) / g + deslocamento};
        }
        const int n = nucleo::meiaLarguraDoFiltro(corte, o.taxa);
        const double k = j.amostrasPorPixel;
        char rotulo[32];
        std::snprintf(rotulo, sizeof rotulo, "##o%d_%d", canal, j.numero);

        // With no filter at this rate the raw line is the only one, so it is drawn even with
        // estilo.original off, and at full alpha.
        if (n < 1 || estilo.original) {
            decimarOnda(h, canal, j.de, j.ate, k, x, y, e.pontosX, e.pontosY);
            grafico::EstiloLinha bruta{corImGui(cor, n >= 1 ? estilo.intensidade : cor.a), estilo.espessura * s,
                                       estilo.pontos && k < 0.12 ? 2.5f * s : 0.0f};
            grafico::linha(rotulo, e.pontosX.data(), e.pontosY.data(), static_cast<int>(e.pontosX.size()), bruta);
        }
        if (n >= 1) {
            const std::uint64_t balde = amostrasPorBalde(k, j.ate);
            e.cachesFiltro[c].pontos(h, o, canal, j.de, j.ate, balde, e.pontosFiltrados);
            pontosDoFiltro(e.pontosFiltrados, balde, x, y, e.pontosX, e.pontosY);
            // The f suffix keeps this line's id apart from the raw line's.
            std::snprintf(rotulo, sizeof rotulo, "##o%d_%df", canal, j.numero);
            grafico::linha(rotulo, e.pontosX.data(), e.pontosY.data(), static_cast<int>(e.pontosX.size()),
                           {corImGui(cor), estilo.espessura * s, 0.0f});
        }
    }
}

}  // namespace tela
