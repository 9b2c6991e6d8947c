// O canal da busca de falhas, a ida à falha vizinha e o espectro ligado ou desligado.
#include <vector>

#include "tela/amostra_vizinha.h"
#include "tela/app.h"

namespace tela {

// A negative channel in the searcher means none, and the trigger channel is used.
int App::canalDaBusca() const { return buscador.canal >= 0 ? buscador.canal : perfil.disparo_canal; }

// Turns the failure times into absolute samples, so that they can be compared with the sample in
// view, and moves to the neighbour in the given direction.
void App::irParaFalhaVizinha(int direcao) {
    const nucleo::TrechoHist* trecho = trechoEmVista();
    if (!vistaPosicionada || !trecho || buscador.feito.trecho != trecho->primeiro) return;
    std::vector<std::uint64_t> falhas;
    for (const nucleo::Falha& f : buscador.feito.resultado.falhas) {
        const auto tipo = static_cast<std::size_t>(f.tipo);
        // The negative test comes before the indexing, and a type beyond the filter list counts as
        // hidden.
        if (f.tipo < 0 || tipo >= tiposDeFalhaVisiveis.size() || !tiposDeFalhaVisiveis[tipo]) continue;
        if (const auto a = amostraDoInstante(trecho->primeiro, f.tempo, trecho->taxa)) falhas.push_back(*a);
    }
    const auto achado = amostraVizinha(falhas, amostraDaVista, direcao);
    if (!achado) return;
    // Following is switched off only once there is a target, so a search without a neighbour
    // leaves the live view running.
    if (!historicoDoArquivo) seguindo = false;
    irParaAmostra(*achado, false);
}

void App::alternarEspectro() {
    perfil.espectro_ligado = !perfil.espectro_ligado;
    if (perfil.espectro_ligado) gruposAbertos[grupoEspectro] = true;
}

}  // namespace tela
