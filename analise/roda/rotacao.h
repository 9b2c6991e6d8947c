#pragma once
#include <cstdint>

#include "nucleo/escala.h"
#include "nucleo/historico.h"

namespace nucleo {

// Rotação do motor (rpm) em volta da amostra, pela roda fônica do canal; 0 quando
// não se reconhece a roda.
double rotacaoEm(const Historico& h, int canal, std::uint64_t amostra, const Escala& escala);

}  // namespace nucleo
