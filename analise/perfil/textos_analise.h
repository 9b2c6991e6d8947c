#pragma once
#include <string>
#include <string_view>

// Valores das linhas das análises, com vírgula decimal.
namespace nucleo {

// "12,60 V".
std::string textoVolts(double valor, unsigned decimais);
// Fração em por cento sem casas: 0,5 dá "50%".
std::string textoPorcento(double fracao);
// Três dígitos com prefixo: "50,0 Hz", "1,25 kHz".
std::string textoHz(double hertz);
// Número, um branco e a unidade.
std::string textoComUnidade(double valor, unsigned decimais, std::string_view unidade);

}  // namespace nucleo
