#pragma once
#include <array>
#include <utility>
#include <vector>

// Ajustes que só mudam o que se vê: zoom dos eixos de valores, deslocamento dos
// canais na faixa sobreposta, V/div na tela de um arquivo aberto e canais ocultos.
namespace tela {

// Retângulo em pixels de tela.
struct Retangulo {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    bool contem(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Zoom de um eixo de valores; só vale enquanto a escala do canal é a mesma para a
// qual foi feito (a faixa sobreposta guarda 0 e 0).
struct ZoomDeEscala {
    bool ligado = false;
    double minimo = 0.0;
    double maximo = 0.0;
    double ganho = 0.0;
    double deslocamento = 0.0;

    bool valePara(double g, double o) const { return ligado && ganho == g && deslocamento == o; }
};

struct AjustesDaTela {
    std::array<ZoomDeEscala, 4> zoomDoCanal{};
    ZoomDeEscala zoomComum;
    int arrastandoZoom = -1;  // canal 0..3, 100 a faixa sobreposta, -1 nenhum
    std::array<double, 4> deslocamentoNaTela{};  // códigos, -255..255
    std::array<double, 4> vdivNaTela{};          // unidade por divisão; 0 ou menos: nenhum
    int arrastandoZero = -1;
    std::vector<Retangulo> caixasDosZeros;  // marcadores de 0 V deste quadro
    std::array<bool, 4> canalOculto{};

    // Perfil aplicado: zooms, deslocamentos e V/div; arquivo fechado: também os ocultos.
    void limpar(bool tambemOcultos);
};

inline constexpr int kIdEscalaComum = 100;

// Nova faixa depois de um passo da roda em torno do valor u (para cima: 0,8 da
// largura; para baixo: 1,25), com a largura presa a [extensao / 5000, extensao x 50].
std::pair<double, double> zoomPelaRoda(double minimo, double maximo, double u, bool paraCima, double extensao);

// Borda esquerda de uma caixa de largura w e meia altura h na linha p: começa em x
// e passa para a direita de cada caixa já posta dentro da área que ela cobriria
// (+ folga), até não cobrir nenhuma.
float lugarDaCaixa(float x, float p, float w, float h, float folga, const std::vector<Retangulo>& caixas,
                   const Retangulo& area);

// Texto de um marcador: "CH1", com " ↑" acima do gráfico e " ↓" abaixo.
const char* setaDoMarcador(double nivel, double minimo, double maximo);

}  // namespace tela
