/*
 * Builds the catalogue-to-device channel map from the demo signals and scores it against the
 * channels present in a file.
 */
#include "guia/mapa_do_guia.h"

namespace nucleo {

MapaCanais mapaDosSinais(const std::array<int, 4>& sinaisDemo) {
    MapaCanais mapa = kMapaIdentidade;
    for (int k = 0; k < 4; ++k) {
        const int sinal = sinaisDemo[static_cast<std::size_t>(k)];
        // Signals outside 0..3 leave their identity entry alone, and a repeated signal keeps the
        // last k. {1, 0, 2, 3} gives mapa[1] = 0 and mapa[0] = 1.
        if (sinal >= 0 && sinal < 4) mapa[static_cast<std::size_t>(sinal)] = k;
    }
    return mapa;
}

int pontosDoMapa(const Guia& guia, const MapaCanais& mapa, const std::array<bool, 4>& ligadosNoArquivo) {
    int pontos = 0;
    for (const PontoGuia& p : guia.pontos) {
        if (p.canal < 0 || p.canal > 3) continue;
        const int u = mapa[static_cast<std::size_t>(p.canal)];
        if (u >= 0 && u < 4 && ligadosNoArquivo[static_cast<std::size_t>(u)]) pontos += p.opcional ? 1 : 10;
    }
    return pontos;
}

MapaCanais mapaParaOArquivo(const Guia& guia, const MapaCanais& mapa, const std::array<bool, 4>& ligadosNoArquivo) {
    // Strictly greater, so a tie keeps the profile's map.
    return pontosDoMapa(guia, kMapaIdentidade, ligadosNoArquivo) > pontosDoMapa(guia, mapa, ligadosNoArquivo)
               ? kMapaIdentidade
               : mapa;
}

}  // namespace nucleo
