// Cor de cada linha do gráfico que o usuário pode escolher: a do tema, ou a cor
// escolhida (mais escura no tema claro).
#include <algorithm>

#include "tela/app.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

Cor corDoTema(int item, bool etiqueta, int canalDoDisparo) {
    switch (item) {
        case 0:
        case 1:
        case 2: return corDoGrafico(etiqueta ? graficoTextoSecundario : graficoTexto);
        case 3:
        case 7: return corDoGrafico(graficoAmbar);
        // The channel is clamped to 0..3, so a trigger channel of 5 takes the colour of channel 3.
        // The line is drawn at 0.75 opacity, its label at the theme's own.
        case 4: {
            Cor c = corDoGrafico(graficoCanal + static_cast<std::size_t>(std::clamp(canalDoDisparo, 0, 3)));
            if (!etiqueta) c.a = 0.75f;
            return c;
        }
        case 5: return corDoGrafico(graficoTranslucido);
        case 6:
        case 8: return corDoGrafico(graficoAzul);
        case 9: return corDoGrafico(graficoLilas);
        default: return corDoGrafico(graficoTexto);
    }
}

}  // namespace

// A negative stored value means "use the theme", and an item outside the table is treated the same
// way.
Cor App::corRegua(int item, bool etiqueta) const {
    const Cor tema = corDoTema(item, etiqueta, perfil.disparo_canal);
    const bool valido = item >= 0 && item < static_cast<int>(pref_cor_regua_.size());
    const std::int32_t escolhida = valido ? pref_cor_regua_[static_cast<std::size_t>(item)] : -1;
    if (escolhida < 0) return tema;
    Cor c = corDeRgb(static_cast<std::uint32_t>(escolhida));
    if (temaClaro()) c = varianteClara(c);
    // A label is opaque; a line keeps the theme's opacity but never below 0.6, so 0.75 stays 0.75
    // and 0.3 becomes 0.6.
    c.a = etiqueta ? 1.0f : std::max(0.6f, tema.a);
    return c;
}

}  // namespace tela
