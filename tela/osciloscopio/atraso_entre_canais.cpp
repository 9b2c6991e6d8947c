/*
 * Picks the channel pair for the delay measurement and turns the measured result into a state and
 * display texts. The functions keep no state: only escolherParDoAtraso changes its argument, and
 * the others read the profile or the measurements.
 */
#include "tela/osciloscopio/atraso_entre_canais.h"

#include <vector>

namespace tela {

void escolherParDoAtraso(nucleo::Perfil& perfil) {
    nucleo::AtrasoPerfil& a = perfil.atraso;
    // A usable pair is left alone, so the user's choice survives.
    if (a.a != a.b && perfil.canalLigado(a.a) && perfil.canalLigado(a.b)) return;
    std::vector<int> ligados;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (perfil.canalLigado(c)) ligados.push_back(c);
    }
    if (ligados.size() < 2) return;
    // With CH1, CH2 and CH4 on, the pair becomes CH2 and CH4.
    a.a = ligados[ligados.size() - 2];
    a.b = ligados.back();
}

SituacaoDoAtraso situacaoDoAtraso(const nucleo::Perfil& perfil, const nucleo::MedidasAtraso& atraso) {
    if (perfil.atraso.a == perfil.atraso.b) return SituacaoDoAtraso::canaisIguais;
    if (!perfil.canalLigado(perfil.atraso.a) || !perfil.canalLigado(perfil.atraso.b)) return SituacaoDoAtraso::canalDesligado;
    return atraso.quantidade >= 1 ? SituacaoDoAtraso::medido : SituacaoDoAtraso::semPares;
}

const char* rotuloDoAtraso(const nucleo::MedidasAtraso& atraso) {
    return atraso.quantidade > 1 ? "Atraso médio" : "Atraso";
}

nucleo::ValorComUnidade valorDoAtraso(const nucleo::MedidasAtraso& atraso) {
    const double limite = 2.0 * atraso.resolucao;
    // With a resolution of 1 µs, a mean of 1.5 µs is below the 2 µs limit and shows as "< 2 µs"
    // instead of digits the sampling cannot support.
    if (atraso.media < limite) {
        nucleo::ValorComUnidade v = nucleo::formatarComPrefixo(limite, "s", 3);
        v.numero = "< " + v.numero;
        return v;
    }
    return nucleo::formatarComPrefixo(atraso.media, "s", 4);
}

std::string faixaDoAtraso(const nucleo::MedidasAtraso& atraso) {
    if (atraso.quantidade <= 1) return {};
    return "De " + nucleo::formatarComPrefixo(atraso.minimo, "s", 3).texto() + " a " +
           nucleo::formatarComPrefixo(atraso.maximo, "s", 3).texto() + ", " + std::to_string(atraso.quantidade) +
           " vezes";
}

}  // namespace tela
