/*
 * Formats the range, filter and value of the difference between two channels, and assigns the
 * channels to its sides.
 */
#include "analise/medidas/painel_diferenca.h"

#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

namespace tela {

std::string textoDaFaixaDaDiferenca(double faixa_v) {
    if (!(faixa_v > 0.0)) return "Escala automática";
    const std::string v = nucleo::formatarCompacto(faixa_v, "V");
    return "-" + v + " a " + v;
}

const char* rotuloDoFiltroDaDiferenca(double filtro_hz) {
    for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro)
        if (o.corte == filtro_hz) return o.rotulo;
    return "Outro filtro";
}

std::string textoDoValorDaDiferenca(bool valida, double valor, double passo) {
    if (!valida) return "--";
    if (passo < 0.002) return nucleo::formatarNumero(valor * 1000.0, passo < 0.0002 ? 1 : 0) + " mV";
    // A step of 0.01 V gives 2 decimals and 0.1 V gives 1, so the text shows no digits finer than
    // the step.
    const unsigned casas = passo < 0.005 ? 3 : passo < 0.05 ? 2 : passo < 1.0 ? 1 : 0;
    return nucleo::formatarNumero(valor, casas) + " V";
}

void escolherCanalDaDiferenca(nucleo::DiferencaPerfil& d, bool lado_a, int canal) {
    int& este = lado_a ? d.a : d.b;
    int& outro = lado_a ? d.b : d.a;
    if (canal == este) return;
    // The other side takes this side's old channel before it is overwritten, so A and B stay
    // different.
    if (canal == outro) outro = este;
    este = canal;
}

}  // namespace tela
