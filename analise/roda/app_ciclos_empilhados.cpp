// Ciclos empilhados: o canal empilhado e a ida ao ciclo diferente vizinho.
#include <vector>

#include "tela/amostra_vizinha.h"
#include "tela/app.h"

namespace tela {

int App::canalDosCiclos() const { return perfil.disparo_canal; }

// Collects the middle sample of the cycles not marked igual and jumps to the neighbour of the
// view's sample on the side asked for.
void App::irParaCicloDiferente(int direcao) {
    const nucleo::ResultadoCiclos& r = resultadoCiclos;
    if (!vistaPosicionada) return;
    std::vector<std::uint64_t> meios;
    for (const nucleo::CicloMotor& c : r.analise.ciclos) {
        if (c.tipo == nucleo::TipoCiclo::igual) continue;
        // A cycle from 0.20 s to 0.24 s gives 0.22 s; an instant with no sample is left out.
        if (const auto a = amostraDoInstante(r.primeira, (c.inicio + c.fim) / 2.0, r.taxa)) meios.push_back(*a);
    }
    const auto achado = amostraVizinha(meios, amostraDaVista, direcao);
    if (!achado) return;
    if (!historicoDoArquivo) seguindo = false;
    irParaAmostra(*achado, false);
}

}  // namespace tela
