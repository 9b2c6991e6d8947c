/*
 * Computes one channel's reading at one sample so that it agrees with the curve on screen. The
 * half-width of the filter picks the path: without one the raw ring is read, a short one filters
 * the history on the spot, and a long one asks the curve's cache. A filtered path that yields
 * nothing falls through to the raw code.
 */
#include "tela/osciloscopio/valor_na_amostra.h"

#include <cmath>
#include <vector>

#include "nucleo/filtro_tela.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Balde um pouco maior que o bloco do cache: o cache responde com o bloco inteiro.
constexpr std::uint64_t kBaldeDoCache = 65;

// Refuses a cache marked diferenca or built for another cutoff. The reading is the midpoint of the
// first point: 10 and 14 give 12.
bool filtradoDoCache(nucleo::CacheFiltro& cache, const nucleo::Historico& h, const nucleo::TrechoHist& g, int canal,
                     double corte, std::uint64_t n, float& filtrado) {
    thread_local std::vector<nucleo::PontoFiltro> pontos;
    if (cache.diferenca || cache.corte != corte) return false;
    cache.pontos(h, g, canal, n, n + 1, kBaldeDoCache, pontos);
    if (pontos.empty()) return false;
    filtrado = 0.5f * (pontos.front().minimo + pontos.front().maximo);
    return true;
}

}  // namespace

ValorNaAmostra valorNaAmostra(const VistaDoSinal& vista, nucleo::CacheFiltro* cache, const nucleo::TrechoHist& g,
                              int canal, std::uint64_t n) {
    thread_local std::vector<float> filtrados;
    const nucleo::Historico& h = *vista.historico;
    const nucleo::Escala escala = escalaDoCanal(vista, g, canal);
    ValorNaAmostra r{0.0, escala.ganho};

    const double corte = nucleo::corteEmVigor(vista.perfil->canais[static_cast<std::size_t>(canal)].filtro_hz,
                                              vista.fimDaJanela - vista.inicioDaJanela);
    const int meia = corte > 0.0 ? nucleo::meiaLarguraDoFiltro(corte, g.taxa) : 0;
    if (meia >= 1) {
        // With meia 1024 this is 4097 and still read directly; 1025 gives 4101 and goes to the
        // cache.
        const std::uint64_t lidas = 4 * static_cast<std::uint64_t>(meia) + 1;
        float filtrado = 0.0f;
        bool achou = false;
        if (lidas > kAmostrasDoFiltroDireto) {
            achou = cache && filtradoDoCache(*cache, h, g, canal, corte, n, filtrado);
        } else {
            nucleo::copiarFiltrado(h, g, canal, meia, n, n + 1, filtrados);
            achou = !filtrados.empty();
            if (achou) filtrado = filtrados.front();
        }
        if (achou) {
            // Each bit gained halves the step, so 2 bits leave a quarter of the gain.
            r.resolucao = escala.ganho / std::pow(2.0, nucleo::bitsGanhosNoFiltro(corte, g.taxa));
            r.valor = escala.valor(filtrado);
            return r;
        }
    }
    r.valor = escala.valor(h.anel(canal)[n & h.mascara()]);
    return r;
}

}  // namespace tela
