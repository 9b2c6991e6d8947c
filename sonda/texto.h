#pragma once
#include <cstdint>
#include <string>

// Números em texto para a saída da sonda, sem depender do locale do processo.
namespace sonda {

// Como "%.<casas>f" no locale "C" (ponto decimal).
std::string fixo(double valor, int casas);
// Troca cada "." por "," (planilhas em português).
std::string comVirgula(std::string texto);
// Como "%0<digitos>X".
std::string hexa(std::uint64_t valor, int digitos);

}  // namespace sonda
