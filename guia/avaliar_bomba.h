#pragma once
#include "nucleo/resultado_guia.h"

// O teste da bomba de combustível: o CH3 no pino da bomba (moto, com um resistor no lugar dela)
// ou no fusível dela (carro); cada pedido de ligar a chave deve dar 12 V por um momento.
namespace nucleo {

// Tipo 7; a variante de carro pelo campo carro da entrada.
void avaliarBombaDeCombustivel(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
