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

// Um rótulo com mais bytes que isso espremeria o gráfico (escalas extremas dão números
// de dezenas de algarismos): passa para a forma compacta.
inline constexpr int larguraMaximaDoRotulo = 16;

// Três algarismos significativos e expoente, vírgula decimal, sem zeros à direita nem
// "+": "1,23e300", "-5e-12". Devolve o comprimento escrito.
int formatarTiqueCompacto(double valor, char* texto, int tamanho);

// Troca o rótulo já escrito em texto pela forma compacta do valor quando ele passa de
// larguraMaximaDoRotulo bytes; devolve o comprimento final.
int compactarRotulo(double valor, char* texto, int tamanho);

}  // namespace grafico
