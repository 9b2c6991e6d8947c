#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analise/roda/analise_roda.h"

// Sensor de rotação de dois fios (indutivo): cada dente é uma onda com um lobo
// positivo e um negativo, contado onde ela cruza o meio; as duas ligações dos fios
// são tentadas e fica a que dá a roda melhor.
namespace nucleo {

// true quando os códigos parecem uma onda analógica e não um trem de pulsos.
bool pareceIndutivo(const std::uint8_t* codigos, std::size_t n, const Escala& escala);

// Quantos valores viram uma média, para levar a taxa a umas 50.000 amostras por
// segundo: 1 abaixo de 75.000 amostras por segundo.
std::size_t fatorDeDecimacaoIndutiva(double taxa);

// Valores na unidade do canal.
AnaliseRodaIndutiva analisarRodaIndutiva(const float* valores, std::size_t n, double taxa);

// O mesmo sobre os códigos do canal, cada um levado à unidade em precisão simples
// (sem copiar o trecho convertido).
AnaliseRodaIndutiva analisarCodigosIndutivos(const std::uint8_t* codigos, std::size_t n, double taxa,
                                             const Escala& escala);

// Dentes onde o sinal limpo y cruza o meio descendo (na polaridade +1 ou -1), depois
// de passar do limiar de cada amostra; periodo é o das amostras de y, em segundos.
std::vector<CruzamentoRoda> dentesPorCruzamento(const std::vector<double>& y, const std::vector<double>& limiares,
                                                double periodo, int polaridade);

}  // namespace nucleo
