#pragma once
#include <array>

#include "guia/catalogo_guias.h"
#include "nucleo/perfil.h"

// O mapa de canais de um teste guiado: o canal c do catálogo vai ao canal mapa[c] do aparelho.
namespace nucleo {

inline constexpr MapaCanais kMapaIdentidade{0, 1, 2, 3};

// O inverso dos sinais da demonstração do perfil: para cada canal k do aparelho,
// mapa[sinal de k] = k.
MapaCanais mapaDosSinais(const std::array<int, 4>& sinaisDemo);

// Pontos de 10 (obrigatórios) e 1 (opcionais) pelos canais ligados no arquivo, através do mapa.
int pontosDoMapa(const Guia& guia, const MapaCanais& mapa, const std::array<bool, 4>& ligadosNoArquivo);

// O mapa do perfil, ou a identidade quando ela pontua mais com os canais do arquivo.
MapaCanais mapaParaOArquivo(const Guia& guia, const MapaCanais& mapa, const std::array<bool, 4>& ligadosNoArquivo);

}  // namespace nucleo
