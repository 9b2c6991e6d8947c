#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tela {

// Marca num instante do sinal: índice absoluto da amostra no histórico a que pertence.
struct Marca {
    std::uint64_t amostra = 0;
    std::string texto;
};

// Em ordem de amostra, uma marca por amostra (fica a primeira de cada amostra): como uma
// lista de marcas vinda de uma nota, que pode ter sido mexida à mão, passa a valer.
inline void ordenarSemRepetir(std::vector<Marca>& marcas) {
    std::stable_sort(marcas.begin(), marcas.end(), [](const Marca& a, const Marca& b) { return a.amostra < b.amostra; });
    marcas.erase(std::unique(marcas.begin(), marcas.end(),
                             [](const Marca& a, const Marca& b) { return a.amostra == b.amostra; }),
                 marcas.end());
}

}  // namespace tela
