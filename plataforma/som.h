#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Som tocado da memória, sem esperar por ele.
namespace plataforma {

// Toca um arquivo WAVE (PCM) guardado na memória; um som que ainda toca é cortado
// e trocado por este. Falso com o motivo quando os bytes não são um WAVE legível
// ou quando não há saída de áudio.
bool tocarWav(const std::vector<std::uint8_t>& wav, std::string& erro);

}  // namespace plataforma
