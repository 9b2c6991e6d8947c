/*
 * Moves a profile onto other device channels without changing what it measures. mapaSemDefeito
 * chooses a destination for each channel, and perfilRemapeado then moves the channels and every
 * field that refers to one by index.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

namespace nucleo {

MapaCanais mapaSemDefeito(const Perfil& perfil, unsigned defeitos) {
    std::vector<int> destinos;
    // Healthy channels are listed before faulty ones, each group in ascending order. With CH2
    // faulty the list is 0, 2, 3, 1, so profile channels 0 and 1, if enabled, go to 0 and 2.
    for (const bool comDefeito : {false, true}) {
        for (int c = 0; c < kCanais; ++c) {
            if (((defeitos >> c) & 1u) == (comDefeito ? 1u : 0u)) destinos.push_back(c);
        }
    }
    MapaCanais mapa{};
    std::size_t proximo = 0;
    for (int i = 0; i < kCanais; ++i) {
        if (perfil.canais[i].ligado) mapa[i] = destinos[proximo++];
    }
    std::vector<int> sobras(destinos.begin() + static_cast<std::ptrdiff_t>(proximo), destinos.end());
    // Disabled channels take the leftovers in order, which completes the permutation.
    std::sort(sobras.begin(), sobras.end());
    std::size_t sobra = 0;
    for (int i = 0; i < kCanais; ++i) {
        if (!perfil.canais[i].ligado) mapa[i] = sobras[sobra++];
    }
    return mapa;
}

Perfil perfilRemapeado(const Perfil& perfil, const MapaCanais& mapa) {
    Perfil novo = perfil;
    for (int i = 0; i < kCanais; ++i) {
        CanalPerfil canal = perfil.canais[i];
        if (canal.nome == "Canal " + std::to_string(i + 1)) {
            canal.nome = "Canal " + std::to_string(mapa[i] + 1);
        }
        // Fixes the demo signal to the old index before the move, so the signal follows its
        // channel.
        if (canal.demo < 0) canal.demo = i;
        novo.canais[mapa[i]] = std::move(canal);
    }
    // Leaves -1 alone, so "none" stays "none".
    const auto mover = [&mapa](int& canal) {
        if (canal >= 0 && canal < kCanais) canal = mapa[canal];
    };
    mover(novo.disparo_canal);
    mover(novo.analise.a);
    mover(novo.analise.b);
    mover(novo.analise.c);
    mover(novo.analise.sinc);
    mover(novo.graus.canal_fase);
    mover(novo.busca.canal);
    mover(novo.diferenca.a);
    mover(novo.diferenca.b);
    mover(novo.atraso.a);
    mover(novo.atraso.b);
    mover(novo.espectro_canal);
    for (ParMedida& par : novo.medicoes) mover(par.first);
    for (ParMedida& par : novo.tendencias) mover(par.first);
    return novo;
}

}  // namespace nucleo
