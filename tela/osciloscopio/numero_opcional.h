#pragma once
#include <optional>
#include <string>
#include <string_view>

// Números dos campos de valor opcional: o texto digitado e o texto mostrado.
namespace tela {

inline constexpr double kLimiteDoNumeroOpcional = 100000.0;

// Vírgula vira ponto e vale o número do começo do texto (o resto é ignorado), preso
// a ±100000; vazio quando o texto não começa por um número ou ele não é finito.
std::optional<double> lerNumeroOpcional(std::string_view texto);

// O valor com as casas dadas e vírgula decimal, sem zeros à direita nem a vírgula
// que sobrar; "0" quando nada sobra.
std::string numeroSemZeros(double valor, unsigned casas);

}  // namespace tela
