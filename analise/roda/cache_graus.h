#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "analise/roda/escala_graus.h"

// A escala de graus do virabrequim da tela, com as entradas de que ela veio.
// Invariantes: tempo da vista = tempo da escala + origemNaVista; as chaves são as da
// escala guardada; sem trechos na escala, o erro diz por quê e as listas de pulsos estão vazias.
namespace nucleo {

struct PulsoNaVista {
    double inicio = 0.0;  // segundos da vista
    double fim = 0.0;
};

struct CacheGraus {
    EscalaGraus escala;
    GrausPerfil ajustes;
    std::uint64_t amostraDeOrigem = 0;
    std::uint64_t inicioDoTrecho = ~std::uint64_t{0};
    double origemNaVista = 0.0;
    double instanteDosPulsos = 0.0;
    std::vector<PulsosEmGraus> pulsosEmGraus;
    std::array<std::vector<PulsoNaVista>, 4> pulsosDosCanais;
    bool cicloValido = false;
    bool cicloInteiro = false;
    double inicioDoCiclo = 0.0;
    double fimDoCiclo = 0.0;
    std::int32_t chaveCanal = 0;
    double chaveMarcaFim = 0.0;
    double chaveMarcaInicio = 0.0;
    double chaveFimDaJanela = 0.0;
    double chaveInicioDaJanela = 0.0;
    std::uint64_t chaveFimDoHistorico = 0;
    std::uint64_t chaveAmostraDaVista = 0;
};

}  // namespace nucleo
