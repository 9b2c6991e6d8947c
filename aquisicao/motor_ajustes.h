#pragma once
#include <array>
#include <cstdint>

#include "aquisicao/motor_comandos.h"

// Ajustes do motor USB e a tradução deles em taxa de amostragem, rota dos
// conversores e bytes dos comandos.
namespace motor {

struct Ajustes {
    std::uint8_t canais = 2;  // bit i = canal i + 1; válido 1..15
    std::int32_t baseTempo = 18;
    std::int32_t preDisparo = 50;  // por cento
    std::uint32_t amostras = 4096;  // por canal, num bloco
    bool rolagem = false;
    std::array<std::int32_t, 4> vdiv{7, 7, 7, 7};
    std::array<bool, 4> acoplamento{};  // verdadeiro manda o padrão 0x02, falso 0x06
    std::array<std::int32_t, 4> zero{128, 128, 128, 128};
    bool calibrarGanho = false;
    std::int32_t fonteDisparo = 1;
    bool bordaDescida = false;
    std::int32_t nivelDisparo = 128;  // unidades brutas do aparelho, 2..253
    bool disparoNormal = false;
};

// Volts por divisão dos índices 0..11.
inline constexpr std::array<double, 12> voltsPorDivisao{0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                                        0.2,   0.5,   1.0,  2.0,  5.0,  10.0};

struct PlanoAmostragem {
    double unidade = 0.0;  // microssegundos por divisão, pelo menos o mínimo dos canais
    std::int32_t expoente = 0;  // taxa = 2^expoente x 125 MS/s / divisor
    std::int32_t modo = 1;  // 3 com um canal, 2 com dois, 1 com os demais
    std::uint32_t divisor = 1;
    double taxa = 0.0;  // amostras por segundo
};

// Canais ligados entre os bits 0..3.
int canaisLigados(std::uint8_t mascara);
// Posições de memória por instante: os canais ligados, ou 4 com três ou quatro.
int posicoesPorCanais(std::uint8_t mascara);
// Índice fora de 0..35 é tratado como o extremo mais próximo.
PlanoAmostragem planoAmostragem(std::int32_t baseTempo, std::uint8_t mascara);

struct PlanoCanais {
    std::int32_t canalA = -1;  // par de conversores, -1 sem intercalação
    std::int32_t canalB = -1;
    std::array<Comando, 4> comandos;  // rota dos conversores
    Comando registro;  // registrador da taxa
    std::uint8_t registroVdiv = 42;
};

PlanoCanais planoDeCanais(std::int32_t baseTempo, std::uint8_t mascara);
std::array<Comando, 4> comandosDeCanais(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                                        std::uint8_t e, std::uint8_t f);
Comando comandoJanela(std::int32_t baseTempo, std::uint8_t mascara, std::int32_t preDisparo,
                      std::uint32_t amostras);
Comando comandoGanhos(const std::array<std::uint16_t, 4>& ganhos, const std::array<std::int32_t, 4>& zeros);

}  // namespace motor
