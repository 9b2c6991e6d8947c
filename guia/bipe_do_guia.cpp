/*
 * Turns the key request of the pump test into two short tones: one WAV per key state is built on
 * first use and passed to the player.
 */
#include "guia/bipe_do_guia.h"

#include <array>
#include <string>

#include "analise/medidas/som_do_alarme.h"
#include "plataforma/som.h"

namespace tela {

namespace {

constexpr int kAmostrasPorTom = 1764;  // 0,08 s

}  // namespace

const std::vector<std::uint8_t>& wavDoBipe(bool chaveLigada) {
    static constexpr std::array<double, 2> ligada{1320.0, 1760.0};
    static constexpr std::array<double, 2> desligada{880.0, 660.0};
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::uint8_t> wavLigada = wavDeTons(ligada, kAmostrasPorTom);
    static const std::vector<std::uint8_t> wavDesligada = wavDeTons(desligada, kAmostrasPorTom);
    return chaveLigada ? wavLigada : wavDesligada;
}

void bipeDaChave(bool chaveLigada) {
    std::string erro;
    plataforma::tocarWav(wavDoBipe(chaveLigada), erro);
}

}  // namespace tela
