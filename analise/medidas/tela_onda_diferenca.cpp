/*
 * Turns the difference between the two channels of the profile's pair into curves and draws them
 * on the graph, one recorded trecho at a time. passadasDaDiferenca prepares the caches, walks the
 * trechos in the window and hands each curve to a callback; desenharDiferenca supplies one that
 * draws it as a line. All passes share the caller's buffers, so a callback must use the points
 * before it returns.
 */
#include "analise/medidas/tela_onda_diferenca.h"

#include <cstdio>

#include "grafico/grafico.h"
#include "nucleo/diferenca.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/onda.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

void passadasDaDiferenca(const VistaDoSinal& vista, bool original, const BuffersDaDiferenca& buffers, float largura,
                         const std::function<void(const PassadaDaDiferenca&)>& entregar) {
    if (!vista.vistaPosicionada || largura < 2.0f || !vista.historico || !vista.perfil) return;
    const nucleo::Historico& h = *vista.historico;
    if (!h.trechoDe(vista.amostraDaVista)) return;
    const nucleo::Perfil& perfil = *vista.perfil;
    const nucleo::ParDiferenca par(perfil);
    const auto canalValido = [](int c) { return c >= 0 && c < nucleo::kCanais; };
    if (!canalValido(par.a) || !canalValido(par.b)) return;

    // 0 means no filter in force; the window's duration takes part in the choice, so zooming may
    // change it.
    const double corte = nucleo::corteEmVigor(perfil.diferenca.filtro_hz, vista.fimDaJanela - vista.inicioDaJanela);
    // Slot 0 holds the plain difference and slot 1 the filtered one, so the two cutoffs do not
    // share a cache.
    nucleo::CacheFiltro& bruta = (*buffers.caches)[0];
    nucleo::CacheFiltro& filtrada = (*buffers.caches)[1];
    bruta.prepararDiferenca(h, par, 0.0, kOrcamentoDaDiferencaMs);
    if (corte > 0.0) filtrada.prepararDiferenca(h, par, corte, kOrcamentoDaDiferencaMs);

    std::vector<nucleo::PontoFiltro>& pontos = *buffers.pontosFiltrados;
    trechosNaJanela(h, par.a, vista.amostraDaVista, vista.inicioDaJanela, vista.fimDaJanela, largura,
                    *buffers.trechos);
    for (const TrechoNaJanela& j : *buffers.trechos) {
        const nucleo::TrechoHist& o = *j.trecho;
        // The trechos were gathered for channel a alone, so b is checked here; without it there is
        // nothing to subtract.
        if (!o.ajustes.canais[static_cast<std::size_t>(par.b)].ligado) continue;
        // Worked out per trecho, since it depends on the settings that trecho was recorded with.
        const auto correcao = static_cast<float>(nucleo::correcaoDiferenca(perfil, o.ajustes));
        // Below 1 the filter would not reach even one neighbouring sample at this rate, so the
        // plain curve is drawn instead.
        const int n = nucleo::meiaLarguraDoFiltro(corte, o.taxa);
        const std::uint64_t balde = amostrasPorBalde(j.amostrasPorPixel, j.ate);
        const MapaLinear x{static_cast<double>(o.primeiro), 1.0 / o.taxa, j.inicio};

        const auto passada = [&](nucleo::CacheFiltro& cache, bool comFiltro, bool esmaecida) {
            cache.pontos(h, o, 0, j.de, j.ate, balde, pontos);
            // A correção sai antes da escolha do extremo mais perto, que parte de 0 V.
            for (nucleo::PontoFiltro& p : pontos) {
                p.minimo -= correcao;
                p.maximo -= correcao;
            }
            pontosDoFiltro(pontos, balde, x, MapaLinear{}, *buffers.pontosX, *buffers.pontosY);
            char rotulo[32];
            // Trecho 2 gives "##d2" and, filtered, "##d2f", so both curves can be in the same
            // graph under separate names. The text is a local array, valid only during the
            // callback.
            std::snprintf(rotulo, sizeof rotulo, "##d%d%s", j.numero, comFiltro ? "f" : "");
            entregar({rotulo, buffers.pontosX, buffers.pontosY, comFiltro, esmaecida});
        };
        // The plain curve appears alone when no filter applies, or faded when the original is
        // wanted beside the filtered one. Going first, it ends up underneath.
        if (n < 1 || original) passada(bruta, false, n >= 1);
        if (n >= 1) passada(filtrada, true, false);
    }
}

void desenharDiferenca(const VistaDoSinal& vista, const EstiloDaOnda& estilo, const BuffersDaDiferenca& buffers,
                       float largura) {
    const float s = escalaDaInterface();
    const Cor& cor = corDoGrafico(graficoDiferenca);
    passadasDaDiferenca(vista, estilo.original, buffers, largura, [&](const PassadaDaDiferenca& p) {
        // A faded pass takes its opacity from estilo.intensidade, a normal one from the colour
        // itself.
        const grafico::EstiloLinha linha{corImGui(cor, p.esmaecida ? estilo.intensidade : cor.a),
                                         estilo.espessura * s, 0.0f};
        grafico::linha(p.rotulo, p.xs->data(), p.ys->data(), static_cast<int>(p.xs->size()), linha,
                       grafico::ItemSemAjuste);
    });
}

}  // namespace tela
