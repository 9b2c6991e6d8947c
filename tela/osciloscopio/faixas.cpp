/*
 * Decides which strips the plot shows and divides the region among them. The number of strips from
 * listaDeFaixas is the kind of count tamanhoDasFaixas expects as `n`.
 */
#include "tela/osciloscopio/faixas.h"

#include <algorithm>
#include <cmath>

namespace tela {

std::vector<int> listaDeFaixas(const std::array<bool, 4>& mostrados, bool sobrepostos, bool diferenca) {
    std::vector<int> faixas;
    const bool algum = std::find(mostrados.begin(), mostrados.end(), true) != mostrados.end();
    if (sobrepostos) {
        if (algum) faixas.push_back(kFaixaSobreposta);
    } else {
        for (int c = 0; c < static_cast<int>(mostrados.size()); ++c) {
            if (mostrados[static_cast<std::size_t>(c)]) faixas.push_back(c);
        }
    }
    if (diferenca) faixas.push_back(kFaixaDiferenca);
    return faixas;
}

TamanhoDasFaixas tamanhoDasFaixas(float w, float h, float s, int n, bool ladoALado, bool espectro,
                                  bool rotulosDoTempo) {
    TamanhoDasFaixas t;
    // A count of zero is treated as one, which avoids dividing by zero.
    const float k = static_cast<float>(std::max(n, 1));
    t.espectro = espectro ? std::round(0.36f * h) : 0.0f;
    if (ladoALado) {
        t.largura = (w - 6.0f * s - (k - 1.0f) * 6.0f * s) / k;
        t.altura = h - t.espectro - 4.0f * s;
        t.alturaDaUltima = t.altura;
    } else {
        const float a = rotulosDoTempo ? 26.0f * s : 0.0f;
        t.largura = w - 6.0f * s;
        // Stacked strips share what is left after the time labels. With h 600, s 1, n 2, spectrum
        // and labels: the spectrum takes 216, each strip 177 and the last 203, which leaves 4 of
        // the 600.
        t.altura = (h - t.espectro - a - 4.0f * s) / k;
        t.alturaDaUltima = t.altura + a;
    }
    return t;
}

}  // namespace tela
