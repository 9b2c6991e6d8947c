// A escala de graus sobre o gráfico, com o estado da App.
#include <algorithm>

#include "analise/roda/tela_graus.h"
#include "configuracoes/item_regua.h"
#include "tela/app.h"

namespace tela {

void App::grausNoGrafico(bool primeiro) {
    if (!perfil.graus.ligado) return;
    const nucleo::CacheGraus& c = cacheGraus;
    double esquerda = inicioDaJanela;
    double direita = fimDaJanela;
    if (!pref_graus_toda_tela && c.cicloValido) {
        esquerda = std::max(esquerda, c.inicioDoCiclo);
        direita = std::min(direita, c.fimDoCiclo);
    }
    if (!c.escala.trechos.empty() && (pref_graus_toda_tela || c.cicloValido)) {
        desenharMarcasDeGraus(nucleo::marcasDeGraus(c, esquerda, direita), primeiro,
                              corRegua(kLinhaMarcasGraus, false));
    }
    if (perfil.graus.manual)
        marcasManuaisDeGraus(&marcaGrausInicio, &marcaGrausFim, corRegua(kLinhaMarcasGraus, false),
                             corRegua(kLinhaMarcasGraus, true), primeiro);
}

}  // namespace tela
