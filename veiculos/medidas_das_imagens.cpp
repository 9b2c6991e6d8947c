/*
 * Pure arithmetic that fits images and thumbnails into the space available. Widths of thumbnails
 * and grid cells are rounded down so that a row with its gaps does not exceed that space.
 */
#include "veiculos/medidas_das_imagens.h"

#include <algorithm>
#include <cmath>

namespace tela {

ImagemNaCaixa ajustarNaCaixa(int largura, int altura, float larguraDaCaixa, float alturaDaCaixa) {
    const float w = static_cast<float>(largura < 2 ? 1 : largura);
    const float h = static_cast<float>(altura < 2 ? 1 : altura);
    // The smaller ratio keeps the whole image inside: 100x200 in a 100x100 box scales by 0.5 to
    // 50x100, with a margin of 25.
    const float escala = std::min(larguraDaCaixa / w, alturaDaCaixa / h);
    ImagemNaCaixa c;
    c.largura = w * escala;
    c.altura = h * escala;
    c.margem = (larguraDaCaixa - c.largura) * 0.5f;
    return c;
}

MiniaturaDaFaixa miniaturaDaFaixa(float disponivel, float espaco, float fonte, float u) {
    MiniaturaDaFaixa m;
    m.largura = std::floor((disponivel - espaco) * 0.5f);
    m.alturaDaImagem = std::round(m.largura * 0.6f);
    m.altura = m.alturaDaImagem + fonte + 6.0f * u;
    return m;
}

GradeDoBanco gradeDoBanco(float disponivel, float espaco, float u) {
    GradeDoBanco g;
    // n columns need n widths and n - 1 gaps; adding one gap to both sides gives this division.
    // With 700 available, gap 10 and u 1, 710 / 230 gives 3 columns of 226. The minimum of 1 also
    // protects the division by n.
    g.colunas = std::max(1, static_cast<int>((disponivel + espaco) / (220.0f * u + espaco)));
    const float n = static_cast<float>(g.colunas);
    g.largura = std::floor((disponivel - (n - 1.0f) * espaco) / n);
    g.alturaDaImagem = std::round(g.largura * 0.56f);
    g.altura = g.alturaDaImagem + 44.0f * u;
    return g;
}

}  // namespace tela
