#pragma once
#include <complex>
#include <vector>

// Transformada rápida de Fourier direta, X_k = soma de x_j e^(-2 pi i j k / N).
// Os giros vêm de uma tabela calculada uma vez por tamanho e guardada para o processo
// (só leitura depois de pronta): cada giro é um seno e um cosseno exatos, sem o erro que
// se acumula quando o giro avança por multiplicação.
namespace nucleo {

// Transforma no lugar; o tamanho é uma potência de dois (0 e 1 ficam como estão).
void fft(std::vector<std::complex<double>>& dados);

// Série real de N valores em dois meios, pares[j] = x[2j] e impares[j] = x[2j + 1] (N/2
// cada, uma potência de dois). Os dois meios servem de rascunho; saida recebe as N/2 + 1
// saídas X_0 .. X_N/2 (as outras são as conjugadas delas).
void fftReal(std::vector<double>& pares, std::vector<double>& impares, std::vector<std::complex<double>>& saida);

}  // namespace nucleo
