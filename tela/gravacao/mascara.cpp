#include "tela/gravacao/mascara.h"

#include <algorithm>
#include <cmath>

namespace tela {

Mascara::Mascara(double inicio_, double fim_, const nucleo::Disparo& disparo_)
    : disparo(disparo_), inicio(inicio_), fim(std::max(inicio_ + 0.000001, fim_)) {
    const double folga = 0.02 * (fim - inicio);
    inicioGrade = inicio - (std::abs(inicio) + folga) * 0.3;
    fimGrade = fim + (std::abs(fim) + folga) * 0.3;
    passo = (fimGrade - inicioGrade) / static_cast<double>(celas);
}

void ConferenciaMascara::limpar() { *this = ConferenciaMascara{}; }

}  // namespace tela
