// Medidas na tela do osciloscópio: o canal diferença não é desenhado sobre o gráfico;
// a faixa da diferença é a fixa do perfil, ou -20..+20 V.
#include <algorithm>

#include "tela/app.h"

namespace tela {

void App::faixaDaDiferenca(double& minimo, double& maximo) const {
    const double faixa = perfil.diferenca.faixa_v;
    minimo = faixa > 0.0 ? -faixa : -20.0;
    maximo = faixa > 0.0 ? faixa : 20.0;
}

void App::ondaDiferenca(float) {}

bool App::diferencaLigada() const {
    const nucleo::DiferencaPerfil& d = perfil.diferenca;
    const auto ligado = [&](int c) {
        return c >= 0 && c < nucleo::kCanais && perfil.canais[static_cast<std::size_t>(c)].ligado;
    };
    return d.ligado && ligado(d.a) && ligado(d.b);
}

}  // namespace tela
