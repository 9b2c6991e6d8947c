#pragma once
#include <cstdint>
#include <span>

#include "analise/medidas/leitura_barramento.h"

namespace nucleo {

// Quadros LIN (break, sync, ID protegido, resposta e soma) dos códigos de um canal com o
// repouso alto. O tempo de bit de cada quadro sai do próprio sync; a taxa da leitura,
// da mediana desses tempos.
LeituraBarramento decodificarLin(std::span<const std::uint8_t> amostras, double taxaDeAmostragem);

}  // namespace nucleo
