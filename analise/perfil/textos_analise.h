#pragma once
#include <string>
#include <string_view>

// Valores das linhas das análises, com vírgula decimal.
namespace nucleo {

// "12,60 V"; com 1 casa quando não se diz ("12,6 V").
std::string textoVolts(double valor, unsigned decimais = 1);
// Fração em por cento sem casas: 0,5 dá "50%".
std::string textoPorcento(double fracao);
// Rotação sem casas: "850 rpm".
std::string textoRpm(double rpm);
// Três dígitos com prefixo: "50,0 Hz", "1,25 kHz".
std::string textoHz(double hertz);
// Número, um branco e a unidade.
std::string textoComUnidade(double valor, unsigned decimais, std::string_view unidade);

}  // namespace nucleo
