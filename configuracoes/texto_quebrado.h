#pragma once
#include <cstddef>
#include <string_view>

// A quebra de linhas do texto com "**" de negrito, numa passada só e sem montar o texto
// inteiro: cada palavra é medida uma vez e desenhada logo. Sem dependência da tela.
//
//   const float y = tela::quebrarTexto(texto, largura, espaco, alturaDaLinha,
//       [&](std::string_view palavra, bool negrito) { return larguraDe(palavra, negrito); },
//       [&](std::string_view palavra, bool negrito, float x, float y) { desenhar(...); });
//   // área ocupada: largura x (y + alturaDaLinha)
namespace tela {

// "**" liga e desliga o negrito (que começa desligado; um "**" sem par deixa o resto em
// negrito); um espaço encerra a palavra e avança `espaco`, sem ser desenhado, também no
// começo da linha; os outros bytes (tabulação e fim de linha também) fazem parte da
// palavra. A palavra vai para a linha seguinte quando passaria de `largura` e a linha já
// tem algo; mais larga que `largura`, fica sozinha e passa da borda. Devolve o y da
// última linha.
template <class Medir, class Desenhar>
float quebrarTexto(std::string_view texto, float largura, float espaco, float alturaDaLinha, Medir&& medir,
                   Desenhar&& desenhar) {
    float x = 0.0f, y = 0.0f;
    bool negrito = false;
    std::size_t inicio = 0;  // começo da palavra em curso
    const auto fechar = [&](std::size_t fim) {
        if (fim > inicio) {
            const std::string_view palavra = texto.substr(inicio, fim - inicio);
            const float w = medir(palavra, negrito);
            if (x > 0.0f && x + w > largura) {
                x = 0.0f;
                y += alturaDaLinha;
            }
            desenhar(palavra, negrito, x, y);
            x += w;
        }
    };
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '*' && i + 1 < texto.size() && texto[i + 1] == '*') {
            fechar(i);
            negrito = !negrito;
            i += 2;
            inicio = i;
        } else if (texto[i] == ' ') {
            fechar(i);
            x += espaco;
            inicio = ++i;
        } else {
            ++i;
        }
    }
    fechar(texto.size());
    return y;
}

}  // namespace tela
