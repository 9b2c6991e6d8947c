#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tela {

// Tons seguidos em WAVE: 22 050 Hz, 16 bits, mono, amostrasPorTom cada, com rampas de 200
// amostras nas pontas de cada tom.
std::vector<std::uint8_t> wavDeTons(std::span<const double> frequencias, int amostrasPorTom);

// O som do alarme em WAVE: 22 050 Hz, 16 bits, mono; 0,2 s a 1175 Hz e 0,2 s a 880 Hz,
// com rampas de 200 amostras nas pontas de cada tom. Montado uma vez.
const std::vector<std::uint8_t>& wavDoAlarme();

// Toca o alarme sem esperar; um som que ainda toca é trocado por este.
void somDoAlarme();

}  // namespace tela
