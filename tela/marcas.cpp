/*
 * Keeps a list of marks sorted and without repeats as marks are added, and derives the number and
 * label that each one shows.
 */
#include "tela/marcas.h"

#include <algorithm>

namespace tela {

bool incluirMarca(std::vector<Marca>& marcas, std::uint64_t amostra, std::size_t& indice, std::string& erro) {
    if (marcas.size() >= kMaximoDeMarcas) {
        erro = "Já há " + std::to_string(kMaximoDeMarcas) + " marcas. Apague alguma no grupo Marcas";
        return false;
    }
    // The binary search relies on the list already being in sample order, and finds both the
    // duplicate and the insertion point.
    const auto lugar = std::lower_bound(marcas.begin(), marcas.end(), amostra,
                                        [](const Marca& m, std::uint64_t a) { return m.amostra < a; });
    if (lugar != marcas.end() && lugar->amostra == amostra) {
        erro = "Já há uma marca neste ponto";
        return false;
    }
    // Computed before the insertion, which can invalidate the iterator. On failure the caller's
    // index is left untouched.
    indice = static_cast<std::size_t>(lugar - marcas.begin());
    marcas.insert(lugar, Marca{amostra, {}});
    return true;
}

bool marcaDeFalha(std::string_view texto) { return texto.starts_with("FALHA"); }

std::uint64_t numeroDaMarca(std::uint64_t anteriores, std::size_t indice) { return anteriores + indice + 1; }

std::string rotuloDaMarca(std::uint64_t numero, const std::string& texto) {
    return texto.empty() ? std::to_string(numero) : std::to_string(numero) + " " + texto;
}

}  // namespace tela
