// O canal dos ciclos e a análise dos ciclos em segundo plano, com o estado da App.
#include "analise/roda/regras_dos_ciclos.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

int App::canalDosCiclos() const {
    return nucleo::canalDosCiclos(perfil, canalDosCiclosEscolhido, canalDoVirabrequim());
}

// Packs the view, channels and settings into one request; the task, its start, the copy and the
// result stay in the App, so the next call goes on from them.
void App::analisarCiclosAgora() {
    nucleo::PedidoDosCiclos p;
    p.historico = &historicoEmUso();
    p.trecho = trechoEmVista();
    p.virabrequim = canalDoVirabrequim();
    p.canal = canalDosCiclos();
    // Without a stretch there is nothing to dereference, and the scale keeps its default.
    if (p.trecho) p.escala = escalaDoCanal(*p.trecho, p.virabrequim);
    p.inverterVirabrequim = perfil.canais[static_cast<std::size_t>(p.virabrequim)].inverter;
    p.graus = perfil.graus;
    p.ciclo = grausDoCiclo;
    p.periodo = periodoDosCiclos;
    // A view that still follows the signal does not count as stopped, even if placed.
    p.vistaParada = vistaPosicionada && !seguindo;
    p.amostraDaVista = amostraDaVista;
    p.geracao = geracaoAnalises;
    p.agora = plataforma::segundosMonotonicos();
    nucleo::passoDosCiclos(p, tarefaCiclos, inicioDaTarefaCiclos, copiaDosCiclos, resultadoCiclos);
}

}  // namespace tela
