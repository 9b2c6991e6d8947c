/*
 * Builds the label of a probe factor: a clamp factor of 4 reads 250 mV/A, a voltage factor of 50
 * reads x50.
 */
#include "nucleo/formatacao.h"
#include "nucleo/texto.h"
#include "tela/seletor_ponta.h"

namespace tela {

std::string textoPonta(double fator, bool pinca) {
    if (pinca) return nucleo::formatarSemZeros(1000.0 / fator) + " mV/A";
    std::string texto = "x";
    texto += fator >= 1000.0 ? nucleo::formatarNumero(fator, 0) : nucleo::aparar(nucleo::formatarCompacto(fator, ""));
    return texto;
}

}  // namespace tela
