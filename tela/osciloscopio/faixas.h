#pragma once
#include <array>
#include <vector>

// Faixas do gráfico do osciloscópio e o tamanho de cada uma.
namespace tela {

// Identificadores: 0..3 a faixa de um canal, 9 os canais sobrepostos, 4 o canal diferença.
inline constexpr int kFaixaDiferenca = 4;
inline constexpr int kFaixaSobreposta = 9;

// Sobrepostos: uma faixa com todos; senão uma por canal mostrado; a diferença no fim.
std::vector<int> listaDeFaixas(const std::array<bool, 4>& mostrados, bool sobrepostos, bool diferenca);

struct TamanhoDasFaixas {
    float largura = 0.0f;
    float altura = 0.0f;
    float alturaDaUltima = 0.0f;  // empilhadas: a última leva os rótulos do tempo
    float espectro = 0.0f;        // altura do espectro embaixo, 0 sem ele
};

// Região de largura w e altura h com n faixas; s é a escala da interface.
TamanhoDasFaixas tamanhoDasFaixas(float w, float h, float s, int n, bool ladoALado, bool espectro,
                                  bool rotulosDoTempo);

}  // namespace tela
