#pragma once
#include <cstdint>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Captura recortada de um trecho do histórico.
namespace nucleo {

// Copia a taxa do trecho e os ajustes de aquisição (base de tempo; ligado, V/div,
// zero e acoplamento de cada canal) para o perfil da captura.
void copiarAjustes(const TrechoHist& trecho, Captura& captura);

// Amostras [de, ate) de um só trecho, com o perfil dado e o disparo na amostra g
// (0 quando g está fora do intervalo). Falso quando o intervalo é vazio ou não
// cabe num trecho.
bool extrairCaptura(const Historico& historico, const Perfil& perfil, std::uint64_t de,
                    std::uint64_t ate, std::uint64_t g, Captura& captura);

}  // namespace nucleo
