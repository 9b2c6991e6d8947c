// O canal do virabrequim e a análise da roda em segundo plano, com o estado da App.
#include "analise/roda/regras_da_roda.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

int App::canalDoVirabrequim() const { return nucleo::canalDoVirabrequim(perfil, canalDoVirabrequimEscolhido); }

void App::analisarRodaAgora() {
    nucleo::PedidoDaRoda p;
    p.historico = &historicoEmUso();
    p.trecho = trechoEmVista();
    p.canal = canalDoVirabrequim();
    if (p.trecho) p.escala = escalaDoCanal(*p.trecho, p.canal);
    p.periodo = periodoDaRoda;
    p.vistaParada = vistaPosicionada && !seguindo;
    p.amostraDaVista = amostraDaVista;
    p.geracao = geracaoAnalises;
    p.agora = plataforma::segundosMonotonicos();
    nucleo::passoDaRoda(p, tarefaRoda, inicioDaTarefaRoda, copiaDaRoda, resultadoRoda);
}

}  // namespace tela
