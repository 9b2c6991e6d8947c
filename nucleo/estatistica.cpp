#include "nucleo/estatistica.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace nucleo {

namespace {

double noIndice(std::span<double> serie, std::size_t k) {
    const auto alvo = serie.begin() + static_cast<std::ptrdiff_t>(k);
    std::nth_element(serie.begin(), alvo, serie.end());
    return *alvo;
}

}  // namespace

double mediana(std::vector<double> serie) { return medianaNoLugar(serie); }

double medianaNoLugar(std::span<double> serie) {
    if (serie.empty()) return 0.0;
    return noIndice(serie, serie.size() / 2);
}

double percentil(std::vector<double> serie, double fracao) {
    if (serie.empty()) return 0.0;
    const std::size_t ultimo = serie.size() - 1;
    const double k = std::floor(static_cast<double>(ultimo) * fracao);
    const std::size_t indice = !(k > 0.0) ? 0 : k >= static_cast<double>(ultimo) ? ultimo : static_cast<std::size_t>(k);
    return noIndice(serie, indice);
}

}  // namespace nucleo
