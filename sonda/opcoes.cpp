/*
 * Reads the command line into an options structure that already holds the defaults, so an absent
 * option keeps its value. The first argument is the mode, taken as it is, and the rest are
 * consumed in pairs. The trigger source is derived from the channel mask at the end, once the last
 * --mascara has been seen.
 */
#include "sonda/opcoes.h"

#include <bit>
#include <cmath>

#include "nucleo/numeros_c.h"
#include "sonda/texto.h"

namespace sonda {

const char* const textoDeUso =
    "uso: sonda <info|bloco|memoria|continuo> [opções]\n"
    "  --mascara N   canais, soma de 1=CH1 2=CH2 4=CH3 8=CH4 (padrão 2)\n"
    "  --vdiv I      índice volt/div, 0=2mV ... 4=50mV ... 11=10V (padrão 4)\n"
    "  --tdiv I      índice tempo/div, 16=500us (padrão 16)\n"
    "  --amostras N  amostras por canal (padrão 4096)\n"
    "  --blocos N    quantidade de blocos (padrão 100)\n"
    "  --segundos S  duração do teste contínuo (padrão 5)\n"
    "  --ponta F     fator da ponta de prova (padrão 10)\n"
    "  --csv ARQ     salva o último bloco";

int canaisNaMascara(std::int32_t mascara) { return std::popcount(std::uint32_t(mascara) & 15u); }

// Three channels take four positions, so mask 7 gives 4 while mask 3 gives 2. An empty mask gives
// 1, which lets callers divide by the result.
int posicoesDaMascara(std::int32_t mascara) {
    const int n = canaisNaMascara(mascara);
    return n == 3 ? 4 : (n < 1 ? 1 : n);
}

// On failure, options read before the bad one have already been written to opcoes. A repeated
// option keeps its last value.
bool lerOpcoes(const std::vector<std::string>& argumentos, Opcoes& opcoes) {
    if (argumentos.empty()) return false;
    opcoes.modo = argumentos[0];
    for (std::size_t i = 1; i < argumentos.size(); i += 2) {
        const std::string& nome = argumentos[i];
        if (i + 1 >= argumentos.size()) return false;
        const std::string& valor = argumentos[i + 1];
        fabricante::AjustesDll& a = opcoes.ajustes;
        if (nome == "--mascara") {
            a.canais = std::uint16_t(nucleo::inteiroComoAtoi(valor));
        } else if (nome == "--vdiv") {
            // One value sets the volts per division of all channels.
            a.vdiv.fill(nucleo::inteiroComoAtoi(valor));
        } else if (nome == "--tdiv") {
            a.baseTempo = nucleo::inteiroComoAtoi(valor);
        } else if (nome == "--amostras") {
            a.amostras = std::uint32_t(nucleo::inteiroComoAtoi(valor));
        } else if (nome == "--blocos") {
            opcoes.blocos = nucleo::inteiroComoAtoi(valor);
        } else if (nome == "--segundos") {
            opcoes.segundos = nucleo::realComoAtof(valor);
        } else if (nome == "--ponta") {
            // NaN ou infinito não é fator: viraria volts sem sentido nas medidas.
            opcoes.ponta = nucleo::realComoAtof(valor);
            if (!std::isfinite(opcoes.ponta)) return false;
        } else if (nome == "--csv") {
            opcoes.csv = valor;
        } else {
            return false;
        }
    }
    const std::uint32_t canais = std::uint32_t(opcoes.ajustes.canais) & 15u;
    // Must come before the trigger is chosen: with no bit set, countr_zero would return 32, which
    // is not a channel. Mask 12 gives 2, that is CH3.
    if (canais == 0) return false;
    opcoes.ajustes.fonteDisparo = std::countr_zero(canais);
    return true;
}

}  // namespace sonda
