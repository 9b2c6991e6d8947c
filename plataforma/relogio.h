#pragma once
#include <cstdint>

// Relógios do sistema: monotônico (milissegundos desde um ponto fixo) e de parede
// (segundos desde 1970). Os testes podem trocar os dois por um relógio falso.
namespace plataforma {

std::uint64_t tiquesMs();
// O mesmo relógio monotônico em segundos, com resolução de nanossegundos.
double segundosMonotonicos();
double instanteParede();

// Relógio controlado pelo teste; enquanto instalado, as funções acima o leem.
struct RelogioFalso {
    std::uint64_t ms = 0;
    double parede = 0.0;
};
void usarRelogioFalso(RelogioFalso* relogio);  // nullptr volta ao relógio do sistema

// Dorme pelo menos o tempo pedido (não usa o relógio falso).
void dormirMs(unsigned ms);

}  // namespace plataforma
