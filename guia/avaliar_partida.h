#pragma once
#include "nucleo/resultado_guia.h"

// O teste guiado do motor de partida: a corrente pela pinça no CH2 e, quando ligados, o sensor de
// virabrequim no CH1, a bateria no CH3 e o terra do motor no CH4.
namespace nucleo {

// O teste e, com o CH2 ligado, uma linha e uma frase para cada um dos outros canais desligados.
void avaliarMotorDePartida(const EntradaGuia& entrada, ResultadoGuia& r);

// O teste em si: linhas, veredito, instante e fases.
void avaliarPartida(const EntradaGuia& entrada, ResultadoGuia& r);

}  // namespace nucleo
