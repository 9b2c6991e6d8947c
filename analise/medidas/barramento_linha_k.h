#pragma once
#include <cstdint>
#include <span>

#include "analise/medidas/leitura_barramento.h"

namespace nucleo {

// Linha K (ISO 9141 / KWP2000) ou, com mutII, a MUT-II da Mitsubishi, dos códigos de um
// canal com o repouso alto: inits de 5 baud e rápido, bytes 8N1 agrupados em mensagens
// pelas pausas entre eles.
LeituraBarramento decodificarLinhaK(std::span<const std::uint8_t> amostras, double taxaDeAmostragem, bool mutII);

}  // namespace nucleo
