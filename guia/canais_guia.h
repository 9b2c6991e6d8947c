#pragma once
#include <string>
#include <string_view>

#include "guia/catalogo_guias.h"
#include "nucleo/perfil.h"
#include "nucleo/resultado_guia.h"

// Os textos do catálogo e dos resultados nos canais do aparelho. O mapa leva o canal c do
// catálogo ao canal mapa[c] do aparelho (0..3).
namespace nucleo {

// "CH" ou "tecla " seguido de um só dígito de 1 a 4 vira o do canal mapeado; "CH12", "CH5",
// "ch2" e uma entrada do mapa fora de 0..3 ficam como estão.
std::string textoComCanais(std::string_view texto, const MapaCanais& mapa);

// Cópia da entrada com os textos e os canais dos pontos mapeados; nome e perfil ficam.
Guia guiaComCanais(const Guia& guia, const MapaCanais& mapa);

// Cópia do resultado com título, explicação, onde procurar e as linhas mapeados; o resto fica.
ResultadoGuia resultadoComCanais(const ResultadoGuia& resultado, const MapaCanais& mapa);

}  // namespace nucleo
