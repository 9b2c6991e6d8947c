#pragma once
#include <cstdint>

namespace tela {

// Bits do histórico que recebe amostras de um arquivo: n >= 12 e 2^n >= amostras + 512.
inline unsigned bitsParaAmostras(std::uint64_t amostras) {
    unsigned n = 12;
    while ((std::uint64_t{1} << n) < amostras + 512) ++n;
    return n;
}

}  // namespace tela
