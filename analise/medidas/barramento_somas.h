#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Conferências dos quadros (CRC-15 do CAN, identificador protegido e soma do LIN) e os
// textos hexadecimais da faixa e da tabela.
namespace nucleo {

// CRC-15 do CAN (gerador 0x4599, começo 0) sobre bits 0/1, do SOF ao fim dos dados.
std::uint16_t crcCan(std::span<const std::uint8_t> bits);

// ID de 6 bits com as paridades P0 (bit 6) e P1 (bit 7).
std::uint8_t idProtegidoLin(std::uint8_t id);
// Soma aprimorada (LIN 2, começa do ID protegido) ou clássica (LIN 1, começa de 0).
std::uint8_t somaLin(std::uint8_t idProtegido, std::span<const std::uint8_t> bytes, bool aprimorada);

// "%02X".
std::string hex2(std::uint8_t byte);
// "%08X" para 29 bits, "%03X" para 11.
std::string hexIdCan(std::uint32_t id, bool estendido);

}  // namespace nucleo
