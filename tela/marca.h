#pragma once
#include <cstdint>
#include <string>

namespace tela {

// Marca num instante do sinal: índice absoluto da amostra no histórico a que pertence.
struct Marca {
    std::uint64_t amostra = 0;
    std::string texto;
};

}  // namespace tela
