#pragma once
#include <span>

// Reconhecimento da taxa de bits pelas durações das corridas de nível (em amostras),
// contra as tabelas de taxas padrão. Devolve bit/s medido, 0 quando nenhuma serve.
namespace nucleo {

// poucasAmostrasPorBit (pode ser nulo) fica verdadeiro só quando nenhuma taxa serviu,
// alguma tinha menos de 2,2 amostras por bit e nenhuma chegou a 0,8.
double taxaDeBitsPadrao(std::span<const double> duracoes, double taxaDeAmostragem, bool* poucasAmostrasPorBit,
                        std::span<const double> tabela);

double taxaDeBitsCan(std::span<const double> duracoes, double taxaDeAmostragem,
                     bool* poucasAmostrasPorBit = nullptr);
// LIN e linha K.
double taxaDeBitsSerial(std::span<const double> duracoes, double taxaDeAmostragem,
                        bool* poucasAmostrasPorBit = nullptr);

}  // namespace nucleo
