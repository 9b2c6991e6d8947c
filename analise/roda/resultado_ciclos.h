#pragma once
#include <cstdint>

#include "analise/roda/ciclos.h"

namespace nucleo {

// Os ciclos da tela dos ciclos empilhados com a amostra do seu tempo 0 e a taxa: um
// ciclo difere quando o tipo não é igual.
struct ResultadoCiclos {
    AnaliseCiclos analise;
    std::uint64_t primeira = 0;
    double taxa = 0.0;
};

}  // namespace nucleo
