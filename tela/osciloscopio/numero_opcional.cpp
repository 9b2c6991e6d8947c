/*
 * Turns typed text into a bounded number, or nothing, and a number back into short text, leaving
 * parsing and formatting to nucleo.
 */
#include "tela/osciloscopio/numero_opcional.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"
#include "nucleo/numeros_c.h"

namespace tela {

std::optional<double> lerNumeroOpcional(std::string_view texto) {
    std::string comPonto(texto);
    std::replace(comPonto.begin(), comPonto.end(), ',', '.');
    const std::optional<double> lido = nucleo::realDoComeco(comPonto);
    // Infinity is refused here because the clamp below would turn it into 100000.
    if (!lido || !std::isfinite(*lido)) return std::nullopt;
    return std::clamp(*lido, -kLimiteDoNumeroOpcional, kLimiteDoNumeroOpcional);
}

std::string numeroSemZeros(double valor, unsigned casas) {
    std::string texto = nucleo::formatarNumero(valor, casas);
    nucleo::tirarZerosDecimais(texto);
    return texto.empty() ? "0" : texto;
}

}  // namespace tela
