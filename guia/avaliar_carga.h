#pragma once
#include "nucleo/resultado_guia.h"

// O teste do sistema de carga: o CH3 na bateria e, se ligado, o CH4 no mesmo ponto em AC para a
// ondulação. Os tempos da entrada são a partida, o começo e o fim da aceleração.
namespace nucleo {

// Tipo 8; a variante de carro pelo campo carro da entrada.
void avaliarCarga(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
