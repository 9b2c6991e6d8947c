#pragma once
#include <cstdint>
#include <vector>

#include "nucleo/escala.h"

namespace nucleo {

struct PontoTendencia {
    double tempo = 0.0;  // segundos desde a primeira amostra do trecho
    double valor = 0.0;
    bool recomeco = false;  // o gráfico não liga este ponto ao anterior
};

// Trecho sem pulsos (ou sem voltas completas), em segundos desde o início do trecho.
struct Lacuna {
    double de = 0.0;
    double ate = 0.0;
};

// Uma medida de um canal acompanhada ao longo de um trecho do histórico, em pontos
// no tempo. Chave: (canal 0..3, tipo 0..8).
struct Tendencia {
    Tendencia(std::int32_t canal, std::int32_t tipo) : canal(canal), tipo(tipo) {}

    std::int32_t canal = 0;
    std::int32_t tipo = 0;
    bool todosOsPulsos = false;
    std::uint64_t inicioDoTrecho = ~std::uint64_t{0};
    std::uint64_t cursor = 0;
    double taxa = 1.0;
    Escala escala;
    std::vector<PontoTendencia> pontos;
    std::vector<Lacuna> lacunas;
};

}  // namespace nucleo
