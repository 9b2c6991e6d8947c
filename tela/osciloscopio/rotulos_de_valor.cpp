/*
 * Places value labels on the plot, spreading them downwards where they would overlap and flipping
 * them to the left of their point near the right border.
 */
#include "tela/osciloscopio/rotulos_de_valor.h"

#include <algorithm>

namespace tela {

// Reorders the caller's vector, so centre i belongs to rotulos[i] after the sort. With height 16
// and gap 4, points at 10, 15 and 60 give centres 10, 30 and 60.
std::vector<float> centrosEmpilhados(std::vector<RotuloDeValor>& rotulos, float alturaDoTexto, float folga) {
    std::stable_sort(rotulos.begin(), rotulos.end(),
                     [](const RotuloDeValor& a, const RotuloDeValor& b) { return a.y < b.y; });
    std::vector<float> centros;
    centros.reserve(rotulos.size());
    for (const RotuloDeValor& r : rotulos) {
        const float c = centros.empty() ? r.y : std::max(r.y, centros.back() + alturaDoTexto + folga);
        centros.push_back(c);
    }
    return centros;
}

float inicioDoRotulo(float xDoPonto, float largura, float afastamento, float bordaDireita) {
    const float direita = xDoPonto + afastamento;
    return direita + largura > bordaDireita ? xDoPonto - afastamento - largura : direita;
}

}  // namespace tela
