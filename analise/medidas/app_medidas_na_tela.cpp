// Medidas na tela do osciloscópio: a curva do canal diferença e a sua faixa, a fixa do
// perfil, senão a automática guardada, ou -20..+20 V sem nenhuma.
#include <algorithm>

#include "analise/medidas/tela_onda_diferenca.h"
#include "tela/app.h"
#include "tela/osciloscopio/onda.h"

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

void App::ondaDiferenca(float largura) {
    EstadoDoGrafico& e = estadoDoGrafico;
    const BuffersDaDiferenca buffers{&cachesDiferenca, &e.pontosFiltrados, &e.pontosX, &e.pontosY, &e.trechos};
    desenharDiferenca(vistaDoSinal(), {pref_original, pref_intensidade, pref_espessura, false}, buffers, largura);
}

bool App::diferencaLigada() const {
    const nucleo::DiferencaPerfil& d = perfil.diferenca;
    return d.ligado && perfil.canalLigado(d.a) && perfil.canalLigado(d.b);
}

}  // namespace tela
