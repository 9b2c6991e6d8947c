#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "nucleo/estatistica.h"

namespace nucleo {

// Mediana de valor(j) para j de i - 5 a i + 5, sem o próprio i e dentro de [0, n):
// até dez valores num buffer fixo; 0 com menos de 3.
template <class Valor>
double medianaDosVizinhos(std::size_t i, std::size_t n, const Valor& valor) {
    std::array<double, 10> v;
    std::size_t c = 0;
    for (std::size_t j = i >= 5 ? i - 5 : 0; j <= i + 5 && j < n; ++j)
        if (j != i) v[c++] = valor(j);
    return c < 3 ? 0.0 : medianaNoLugar(std::span<double>(v.data(), c));
}

struct Faixa {
    double menor = 0.0;
    double maior = 0.0;
};

// Menor e maior de valor(j) para j de i - 5 a i + 5 dentro de [0, n), com o próprio i,
// que só alarga a faixa onde a mediana dos vizinhos cai.
template <class Valor>
Faixa faixaPerto(std::size_t i, std::size_t n, const Valor& valor) {
    Faixa f{valor(i), valor(i)};
    for (std::size_t j = i >= 5 ? i - 5 : 0, ate = std::min(n, i + 6); j < ate; ++j) {
        const double x = valor(j);
        f.menor = std::min(f.menor, x);
        f.maior = std::max(f.maior, x);
    }
    return f;
}

// x sobre qualquer mediana da faixa (positiva) fica com folga entre baixa e alta: a
// mediana nem precisa ser calculada.
inline bool razaoSempreEntre(double x, const Faixa& f, double baixa, double alta) {
    constexpr double folga = 1e-9;
    return f.menor > 0.0 && x > baixa * f.maior * (1.0 + folga) && x < alta * f.menor * (1.0 - folga);
}

}  // namespace nucleo
