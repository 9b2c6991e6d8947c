#pragma once
#include <string>

// Ajustes da referência e a rotação igualada.
namespace tela {

inline constexpr double kMenorFatorDeTempo = 0.1;
inline constexpr double kMaiorFatorDeTempo = 10.0;

enum class FalhaDaRotacao { nenhuma, atual, daReferencia };

// Fator de tempo que estica a referência da rotação dela para a atual (rpm), preso a
// [0,1, 10]; sem uma das rotações, a falha e o fator fica como estava.
FalhaDaRotacao fatorParaIgualar(double atual, double daReferencia, double& fator);
const char* mensagemDaRotacao(FalhaDaRotacao falha);
// "Referência: 3000 rpm, esticada para 1000 rpm".
std::string textoDaRotacaoIgualada(double daReferencia, double atual);

}  // namespace tela
