#pragma once
#include <cmath>
#include <vector>

// Os tempos de eventos de uma entrada que servem para medir: os finitos, na ordem em que vieram.
// A nota de uma captura pode trazer "inf" ou "nan", que não dizem quando nada aconteceu.
namespace nucleo {

inline std::vector<double> temposFinitos(const std::vector<double>& tempos) {
    std::vector<double> finitos;
    finitos.reserve(tempos.size());
    for (const double t : tempos)
        if (std::isfinite(t)) finitos.push_back(t);
    return finitos;
}

}  // namespace nucleo
