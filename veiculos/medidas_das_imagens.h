#pragma once

// Medidas das imagens na tela, em pixels (u é a escala da interface).
namespace tela {

// Tamanho desenhado de uma imagem ajustada na caixa e a sobra à esquerda para centrá-la.
struct ImagemNaCaixa {
    float largura = 0.0f;
    float altura = 0.0f;
    float margem = 0.0f;
};
// Escala min(caixa / lado), aumentando as pequenas também; lados abaixo de 2 contam como 1.
ImagemNaCaixa ajustarNaCaixa(int largura, int altura, float larguraDaCaixa, float alturaDaCaixa);

// Uma miniatura da faixa: b = piso((A - s) / 2), imagem c = arredondar(0,6 b).
struct MiniaturaDaFaixa {
    float largura = 0.0f;
    float alturaDaImagem = 0.0f;
    float altura = 0.0f;  // c + a fonte + 6 u
};
MiniaturaDaFaixa miniaturaDaFaixa(float disponivel, float espaco, float fonte, float u);

// A grade do banco: n = int((A + s) / (220 u + s)), pelo menos 1; w = piso((A - (n - 1) s) / n),
// h = arredondar(0,56 w), altura h + 44 u.
struct GradeDoBanco {
    int colunas = 1;
    float largura = 0.0f;
    float alturaDaImagem = 0.0f;
    float altura = 0.0f;
};
GradeDoBanco gradeDoBanco(float disponivel, float espaco, float u);

}  // namespace tela
