#include "nucleo/estatistica.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace nucleo {

namespace {

double selecionar(std::span<double> serie, std::size_t k) {
    const auto alvo = serie.begin() + static_cast<std::ptrdiff_t>(k);
    std::nth_element(serie.begin(), alvo, serie.end());
    return *alvo;
}

// O valor de posição k da série ordenada. Numa série longa, uma amostra espaçada dá uma
// faixa que quase sempre contém esse valor: uma passada só conta o que fica abaixo e
// dentro dela e, se o valor caiu dentro, a seleção corre só sobre o que está na faixa.
double noIndice(std::span<double> serie, std::size_t k) {
    constexpr std::size_t longa = std::size_t{1} << 16;
    constexpr std::size_t tamanhoDaAmostra = 2048;
    constexpr std::size_t margem = 128;  // posições da amostra: mais de 5 desvios
    const std::size_t n = serie.size();
    if (n < longa) return selecionar(serie, k);

    std::array<double, tamanhoDaAmostra> amostra;
    for (std::size_t i = 0; i < tamanhoDaAmostra; ++i) amostra[i] = serie[i * (n / tamanhoDaAmostra)];
    std::sort(amostra.begin(), amostra.end());
    const std::size_t posicao = k / (n / tamanhoDaAmostra);
    const double de = amostra[posicao > margem ? posicao - margem : 0];
    const double ate = amostra[std::min(posicao + margem, tamanhoDaAmostra - 1)];

    std::size_t abaixo = 0;
    std::size_t dentro = 0;
    for (const double x : serie) {
        abaixo += x < de;
        dentro += (x >= de) & (x <= ate);
    }
    if (k < abaixo || k >= abaixo + dentro) return selecionar(serie, k);
    std::size_t m = 0;
    for (const double x : serie) {
        serie[m] = x;
        m += (x >= de) & (x <= ate);
    }
    return selecionar(serie.first(dentro), k - abaixo);
}

}  // namespace

double mediana(std::vector<double> serie) { return medianaNoLugar(serie); }

double medianaNoLugar(std::span<double> serie) {
    if (serie.empty()) return 0.0;
    return noIndice(serie, serie.size() / 2);
}

double percentil(std::vector<double> serie, double fracao) { return percentilNoLugar(serie, fracao); }

double percentilNoLugar(std::span<double> serie, double fracao) {
    if (serie.empty()) return 0.0;
    const std::size_t ultimo = serie.size() - 1;
    const double k = std::floor(static_cast<double>(ultimo) * fracao);
    const std::size_t indice = !(k > 0.0) ? 0 : k >= static_cast<double>(ultimo) ? ultimo : static_cast<std::size_t>(k);
    return noIndice(serie, indice);
}

}  // namespace nucleo
