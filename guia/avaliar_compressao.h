#pragma once
#include "nucleo/resultado_guia.h"

// O teste da compressão relativa pela corrente do motor de partida: a pinça no CH3 (em A) e, se
// ligada, a faísca do cilindro 1 no CH4. Quem julga é a análise "Compressão relativa" do perfil.
namespace nucleo {

// Tipo 9.
void avaliarCompressao(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
