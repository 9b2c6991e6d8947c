#pragma once
#include "analise/roda/analise_roda.h"
#include "nucleo/resultado_guia.h"

// Os testes do sensor de rotação do virabrequim, no CH2: o Hall (onda quadrada de ~0 V a ~5 V)
// e o indutivo (onda alternada entre os dois fios, CH2 e CH3, ou num fio só contra o terra).
// Cada um põe as linhas em ordem fixa, pode marcar o instante e sempre termina no veredito.
namespace nucleo {

// Tipo 0.
void avaliarSensorHall(const EntradaGuia& entrada, ResultadoGuia& resultado);
// Tipo 1.
void avaliarSensorIndutivo(const EntradaGuia& entrada, ResultadoGuia& resultado);

// A parte do Hall depois das linhas dos níveis e dos pulsos: as linhas da roda reconhecida, o
// instante e o veredito, pela análise dada.
void julgarRodaDoHall(const AnaliseRoda& roda, bool niveisTipicos, bool interrompida, ResultadoGuia& resultado);

}  // namespace nucleo
