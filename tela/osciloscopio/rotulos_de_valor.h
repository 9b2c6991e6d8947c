#pragma once
#include <string>
#include <vector>

// Rótulos de valor sobre o gráfico e a regra que os empilha sem se cobrir.
namespace tela {

// Um rótulo de valor no gráfico, montado a cada quadro: o ponto em pixels da tela, o
// texto e o canal (-1: o rótulo do tempo).
struct RotuloDeValor {
    float x = 0.0f;
    float y = 0.0f;
    std::string texto;
    int canal = 0;
};

// Ordena por y (o de cima primeiro) e devolve o centro vertical de cada um: o maior entre
// o y do ponto e o fim do anterior mais `folga` mais meia altura.
std::vector<float> centrosEmpilhados(std::vector<RotuloDeValor>& rotulos, float alturaDoTexto, float folga);

// Começo horizontal da caixa: `afastamento` à direita do ponto, ou terminando esse tanto à
// esquerda quando passaria da borda direita.
float inicioDoRotulo(float xDoPonto, float largura, float afastamento, float bordaDireita);

}  // namespace tela
