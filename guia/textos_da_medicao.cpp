/*
 * Turns elapsed seconds into the prompts shown while recording, and picks the advice for removing
 * the probes. The pump and charge texts get their timing from the guide rules, with demo choosing
 * the set of times, and keep no state between calls.
 */
#include "guia/textos_da_medicao.h"

#include <cmath>

#include "guia/regras_do_guia.h"

namespace nucleo {

namespace {

std::string segundosParaCima(double s) { return std::to_string(static_cast<long long>(std::ceil(s))) + " s"; }

}  // namespace

// During the initial wait the answer is 0 whatever chaveLigada says. At exactly espera seconds the
// key request begins.
int pedidoDaBomba(double segundos, bool demo, bool chaveLigada) {
    if (segundos - temposDaBomba(demo).espera < 0.0) return 0;
    return chaveLigada ? 1 : 2;
}

std::string vezDaBomba(double segundos, bool demo, std::size_t marcas) {
    const TemposDaBomba b = temposDaBomba(demo);
    const double x = segundos - b.espera;
    // Zero marks and one mark both show as turn 1; from two on, the number of marks is the turn.
    const std::size_t vez = marcas < 2 ? 1 : marcas;
    std::string t = "Vez " + std::to_string(vez) + " de " + std::to_string(TemposDaBomba::kVezesDaBomba);
    if (x < 0.0) return t + ", começa em " + segundosParaCima(-x);
    // Position inside the current on/off cycle. With 2 s on in a 5 s cycle, x = 7.5 gives 2.5,
    // past the on part, so the text asks to switch on in 3 s.
    const double noCiclo = std::fmod(x, b.ciclo());
    if (noCiclo < b.ligada) return t + ", desligue em " + segundosParaCima(b.ligada - noCiclo);
    return t + ", ligue em " + segundosParaCima(b.ciclo() - noCiclo);
}

std::string passoDaCarga(double segundos, bool demo) {
    const FaseNoTempo f = faseDaCargaNoTempo(segundos, demo);
    // Phases count from 0 and the text from 1. The cap keeps the last step on screen if the phase
    // runs past the end.
    const int passo = f.fase + 1 > static_cast<int>(kFasesDaCarga) ? static_cast<int>(kFasesDaCarga) : f.fase + 1;
    return "Passo " + std::to_string(passo) + " de " + std::to_string(kFasesDaCarga) + ", faltam " +
           segundosParaCima(f.restante);
}

const char* conselhoDeFechamento(const Guia& guia) {
    switch (guia.tipo) {
        case guiaCarga: return "Desligue o motor e a chave antes de soltar as pontas.";
        case guiaSensorHall:
        case guiaSensorIndutivo:
        case guiaBateria:
        case guiaCompressao:
        case guiaMotorDePartida: return "Desligue a chave antes de soltar as pontas.";
        case guiaBombaDeCombustivel:
            if (guia.variante == varianteCarro) return "Desligue a chave antes de soltar as pontas.";
            break;
        default: break;
    }
    // Reached by the types not listed above and by the fuel pump in variants other than
    // varianteCarro, where resistors are also to be removed.
    return "Desligue a chave antes de soltar as pontas e os resistores.";
}

}  // namespace nucleo
