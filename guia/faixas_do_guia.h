#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/resultado_guia.h"

// As faixas dos tempos do motor de um resultado guiado no eixo de tempo do gráfico (segundos
// relativos à amostra da vista).
namespace nucleo {

struct CoresDaFase {
    std::uint32_t faixa;   // 0xRRGGBB
    std::uint32_t rotulo;  // 0xRRGGBB
    float alfa;
};
// Por tipo 0..3; fora disso, o da compressão.
const CoresDaFase& coresDaFase(std::int32_t tipo);

struct FaixaNoGrafico {
    double de = 0.0;
    double ate = 0.0;
    std::int32_t tipo = 0;
    bool pms = false;  // expansão: a linha do ponto morto superior no começo
    std::string rotulo;
};

// Onde ficam as faixas; as que caem inteiras fora de [minimo, maximo] ficam de fora.
std::vector<FaixaNoGrafico> faixasNoGrafico(const std::vector<FaseMotor>& fases, double taxaDoResultado,
                                            std::uint64_t primeira, std::uint64_t amostraDaVista,
                                            double taxaDoTrecho, double minimo, double maximo);

}  // namespace nucleo
