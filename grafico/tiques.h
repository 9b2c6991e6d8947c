#pragma once
#include <vector>

// Posições dos tiques de um eixo: múltiplos inteiros de um passo 1, 2 ou 5 vezes
// uma potência de dez.
namespace grafico {

// Menor passo 1, 2 ou 5 x 10^k que não é menor que minimo; 0 quando minimo não é
// positivo e finito.
double passoRedondo(double minimo);

// Tiques de [inicio, fim] desenhado em 'pixels' pixels, com pelo menos 'espaco'
// pixels entre vizinhos. Devolve o passo (0 quando não há tiques).
double calcularTiques(double inicio, double fim, double pixels, double espaco, std::vector<double>& valores);

// Formatador usado quando o eixo não tem um: dados aponta para o passo (double);
// casas decimais conforme o passo, vírgula decimal.
int formatarTiquePadrao(double valor, char* texto, int tamanho, void* dados);

}  // namespace grafico
