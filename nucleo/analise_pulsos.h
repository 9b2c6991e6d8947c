#pragma once
#include <cstdint>
#include <vector>

// Pulsos de um canal para o ajuste automático: níveis pelo histograma, bordas com
// histerese, medianas do período e das larguras, e o arredondamento da janela.
namespace nucleo {

// Um pulso: começo e largura, em segundos desde a primeira amostra.
struct PulsoMedido {
    double inicio = 0.0;
    double largura = 0.0;
};

// Inválido (sem nenhuma transição completa): tudo 0 e listas vazias.
struct AnalisePulsos {
    bool valido = false;
    double nivelMedio = 0.0;   // código entre o nível baixo e o alto
    double periodo = 0.0;      // mediana de subida a subida, em segundos
    double larguraAlta = 0.0;  // medianas das larguras, em segundos
    double larguraBaixa = 0.0;
    std::int32_t periodos = 0;
    std::vector<PulsoMedido> altos;
    std::vector<PulsoMedido> baixos;
};

AnalisePulsos analisarPulsos(const std::vector<std::uint8_t>& codigos, double taxa);

// O menor valor da série 1-2-5 de 0,1 ms a 5 s que seja ao menos 0,999 x segundos; 10 s
// quando nenhum é.
double arredondar125(double segundos);

}  // namespace nucleo
