#pragma once
#include "nucleo/resultado_guia.h"

// O despachante das avaliações dos testes guiados.
namespace nucleo {

// A avaliação de um tipo: lê a entrada e preenche o resultado, que chega no estado inicial.
using AvaliacaoGuia = void (*)(const EntradaGuia& entrada, ResultadoGuia& resultado);

// O resultado inicial passado à avaliação do tipo (TipoGuia); fora de 0..10 ele volta como
// saiu. Puro: lê só a entrada, e roda na tarefa de fundo.
ResultadoGuia avaliarGuia(int tipo, const EntradaGuia& entrada);

}  // namespace nucleo
