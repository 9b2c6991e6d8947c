/*
 * Turns measured values into the texts of the analysis lines, leaving the digits to the shared
 * formatters and adding the scale and the unit.
 */
#include "analise/perfil/textos_analise.h"

#include "nucleo/formatacao.h"

namespace nucleo {

std::string textoVolts(double valor, unsigned decimais) { return textoComUnidade(valor, decimais, "V"); }

// 0.25 becomes 25.0 and then "25%", with no blank before the sign.
std::string textoPorcento(double fracao) { return formatarNumero(fracao * 100.0, 0) + "%"; }

std::string textoRpm(double rpm) { return formatarNumero(rpm, 0) + " rpm"; }

std::string textoHz(double hertz) { return formatarComPrefixo(hertz, "Hz", 3).texto(); }

std::string textoComUnidade(double valor, unsigned decimais, std::string_view unidade) {
    return formatarNumero(valor, decimais) + " " + std::string(unidade);
}

}  // namespace nucleo
