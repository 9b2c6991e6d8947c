/*
 * Links App to the wave drawing functions, supplying the view, the style preferences and the point
 * buffers kept in the graph state.
 */
#include "tela/app.h"
#include "tela/osciloscopio/onda.h"

namespace tela {

void App::decimarOnda(const nucleo::Historico& h, int canal, std::uint64_t primeira, std::uint64_t fim,
                      double amostrasPorPixel, const MapaLinear& x, const MapaLinear& y) {
    // The qualifier is required: without it, the name would resolve to this method.
    tela::decimarOnda(h, canal, primeira, fim, amostrasPorPixel, x, y, estadoDoGrafico.pontosX,
                      estadoDoGrafico.pontosY);
}

void App::onda(int canal, bool sobreposto, float largura) {
    const EstiloDaOnda estilo{pref_original, pref_intensidade, pref_espessura, pref_pontos};
    desenharOnda(vistaDoSinal(), ajustesDaTela, estilo, estadoDoGrafico, canal, sobreposto, largura);
}

}  // namespace tela
