#pragma once
#include <cstdint>
#include <span>

#include "analise/medidas/leitura_barramento.h"

namespace nucleo {

// Quadros CAN clássicos (dados e remotos, IDs de 11 e 29 bits) dos códigos de um canal,
// com o estado dominante alto (CAN-H sem inverter). Confere enchimento, CRC, ACK,
// delimitadores e fim de quadro; quadros CAN FD são reconhecidos e não lidos.
LeituraBarramento decodificarCan(std::span<const std::uint8_t> amostras, double taxaDeAmostragem);

}  // namespace nucleo
