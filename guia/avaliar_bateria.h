#pragma once
#include "nucleo/resultado_guia.h"

// O teste da bateria na partida: o CH3 no polo positivo e, se ligado, o CH4 no metal do motor
// (a perda no cabo de terra aparece nele com a partida acionada). Tudo sobre as séries de 5 ms.
namespace nucleo {

// Tipo 6.
void avaliarBateria(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
