// O ciclo do motor que a escala de graus mostra, e as réguas de tempo presas a ele.
#include <algorithm>

#include "tela/app.h"

namespace tela {

void App::cicloNaTela() {
    nucleo::cicloDaTela(cacheGraus, pref_graus_toda_tela, perfil.disparo_modo != 0, inicioDaJanela, fimDaJanela,
                        marcaGrausInicio, marcaGrausFim,
                        nucleo::fimDaAnaliseNaVista(grausEmCurso, cacheGraus, historicoEmUso(), amostraDaVista));
    // O arraste das réguas lê o mesmo limite no quadro.
    reguasNoCiclo = cacheGraus.cicloValido && reguasDeTempo;
    inicioDoCiclo = cacheGraus.inicioDoCiclo;
    fimDoCiclo = cacheGraus.fimDoCiclo;
    if (!reguasNoCiclo) return;
    reguaT1 = std::clamp(reguaT1, inicioDoCiclo, fimDoCiclo);
    reguaT2 = std::clamp(reguaT2, inicioDoCiclo, fimDoCiclo);
}

}  // namespace tela
