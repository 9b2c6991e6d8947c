#pragma once
#include <array>

#include "aquisicao/demo_veiculo.h"

// Modelos de sinal da demonstração (sensor, atuador ou rede escolhido pelo perfil):
// sobrescrevem uma, duas ou três das saídas que o cenário preparou.
namespace aquisicao {

// Aplica o modelo gerador.modelo (nada quando 0) às saídas, no instante gerador.tempo.
// A saída A é escalada por 10 / fator da ponta A no fim. Sorteia o ruído do gerador.
void aplicarModelo(GeradorDemo& gerador, std::array<double, 4>& saidas);

}  // namespace aquisicao
