/*
 * Flips the difference flag in the profile and, on turning it on, replaces a pair that has a
 * channel switched off.
 */
#include "analise/medidas/alternar_diferenca.h"

#include <vector>

#include "nucleo/perfil.h"

namespace tela {

bool alternarDiferencaDoPerfil(nucleo::Perfil& perfil) {
    nucleo::DiferencaPerfil& d = perfil.diferenca;
    d.ligado = !d.ligado;
    if (!d.ligado) return false;
    if (perfil.canalLigado(d.a) && perfil.canalLigado(d.b)) return true;
    std::vector<int> ligados;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (perfil.canalLigado(c)) ligados.push_back(c);
    }
    // With channels 1 and 3 on, a becomes 1 and b becomes 3. With fewer than two on, the pair
    // stays as it was and the result is still true.
    if (ligados.size() >= 2) {
        d.a = ligados[0];
        d.b = ligados[1];
    }
    return true;
}

}  // namespace tela
