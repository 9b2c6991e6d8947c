#pragma once
#include "nucleo/paleta.h"

namespace tela {

// Linha na largura toda do gráfico atual no valor dado, na cor com o alfa trocado,
// 1,2 x escala da interface de espessura, recortada à área do gráfico.
void linhaHorizontal(double valor, const Cor& cor, float alfa);

}  // namespace tela
