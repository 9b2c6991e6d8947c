// Medidas na tela do osciloscópio: o canal diferença não é desenhado sobre o gráfico;
// a faixa da diferença é a fixa do perfil, senão a automática guardada, ou -20..+20 V
// sem nenhuma.
#include <algorithm>

#include "tela/app.h"

namespace tela {

void App::faixaDaDiferenca(double& minimo, double& maximo) const {
    const double faixa = perfil.diferenca.faixa_v;
    if (faixa > 0.0) {
        minimo = -faixa;
        maximo = faixa;
        return;
    }
    const nucleo::FaixaDiferenca nova =
        nucleo::faixaAutomaticaDiferenca(resultado.diferenca, resolucaoDaDiferenca(), faixaAutomaticaDaDiferenca);
    if (nova.second > nova.first) faixaAutomaticaDaDiferenca = nova;
    const bool vale = faixaAutomaticaDaDiferenca.second > faixaAutomaticaDaDiferenca.first;
    minimo = vale ? faixaAutomaticaDaDiferenca.first : -20.0;
    maximo = vale ? faixaAutomaticaDaDiferenca.second : 20.0;
}

void App::ondaDiferenca(float) {}

bool App::diferencaLigada() const {
    const nucleo::DiferencaPerfil& d = perfil.diferenca;
    return d.ligado && perfil.canalLigado(d.a) && perfil.canalLigado(d.b);
}

}  // namespace tela
