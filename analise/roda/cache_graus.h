#pragma once
#include <vector>

// A escala de graus do virabrequim da tela: os pedaços do trecho em vista em que ela
// vale e se a fase do ciclo de 720° foi achada.
namespace nucleo {

struct PedacoDeGraus {
    double inicio = 0.0;  // segundos relativos à amostra da vista
    double fim = 0.0;
};

struct CacheGraus {
    std::vector<PedacoDeGraus> pedacos;  // vazio: sem leitura de graus
    bool faseIdentificada = false;
};

}  // namespace nucleo
