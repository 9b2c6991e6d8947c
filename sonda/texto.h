#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Números em texto para a saída da sonda, sem depender do locale do processo.
namespace sonda {

// Como "%.<casas>f" no locale "C" (ponto decimal).
std::string fixo(double valor, int casas);
// Troca cada "." por "," (planilhas em português).
std::string comVirgula(std::string texto);
// Como "%0<digitos>X".
std::string hexa(std::uint64_t valor, int digitos);

// Conversões da linha de comando, como atoi e atof: espaços iniciais, sinal, e o
// número que vier; texto que não é número dá 0.
std::int32_t inteiroDoTexto(std::string_view texto);
double realDoTexto(std::string_view texto);

}  // namespace sonda
