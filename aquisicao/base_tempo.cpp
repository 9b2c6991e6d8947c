/*
 * Turns a time-base step into seconds, building a whole number of nanoseconds first so that only
 * the last division can round.
 */
#include "aquisicao/base_tempo.h"

#include <algorithm>

namespace aquisicao {

double segundosPorDivisao(int passo) {
    const int n = std::clamp(passo, 0, ultimoPassoBaseTempo) + 1;
    static constexpr double mantissas[3] = {1.0, 2.0, 5.0};
    double nanossegundos = mantissas[n % 3];  // inteiro exato: no máximo 1e12
    for (int i = 0; i < n / 3; ++i) nanossegundos *= 10.0;
    return nanossegundos / 1e9;
}

}  // namespace aquisicao
