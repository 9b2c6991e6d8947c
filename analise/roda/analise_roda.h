#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/medidas_canal.h"

// Roda fônica: dentes, falha de referência e voltas de um trecho de um canal.
// Tempos em segundos desde a primeira amostra do trecho.
namespace nucleo {

struct DenteRoda {
    double tempo = 0.0;      // início do pulso
    double largura = 0.0;
    double intervalo = 0.0;  // até o próximo pulso; 0 no último
    std::int32_t passos = 1; // passos de dente no intervalo (2 ou mais: falha)
    bool falha = false;      // é a falha de referência da roda
    bool girando = true;     // false: o motor parou neste intervalo
};

// Volta: de um dente de falha até o próximo, sem parada no meio.
struct VoltaRoda {
    std::uint64_t primeiroDente = 0;
    std::uint64_t numDentes = 0;
    double periodo = 0.0;
    double rpm = 0.0;  // só nas voltas válidas
    bool valida = false;
};

// estado: 0 sem dados, 1 poucos pulsos, 2 sem falha que se repita, 3 voltas
// discordantes, 4 uma volta só, 5 padrão confirmado em várias voltas.
struct AnaliseRoda {
    std::int32_t estado = 0;
    bool pulsoParaBaixo = true;
    std::vector<DenteRoda> dentes;
    std::vector<VoltaRoda> voltas;
    std::int32_t dentesPorVolta = 0;  // posições por volta, com as que faltam
    std::int32_t dentesNaFalha = 0;
};

AnaliseRoda analisarRoda(const std::uint8_t* codigos, std::size_t n, double taxa, const Escala& escala);

// Núcleo sobre uma lista de pulsos, que ele toma para si.
AnaliseRoda analisarDentesDaRoda(std::vector<Pulso> pulsos, double taxa, bool pulsoParaBaixo);

// Mediana dos intervalos vizinhos (até três de cada lado) do pulso i; 0 sem vizinhos.
double intervaloVizinhoMediano(const std::vector<Pulso>& pulsos, std::size_t i);

}  // namespace nucleo
