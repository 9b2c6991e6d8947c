// O grupo da análise do perfil no painel da direita, com o próprio cabeçalho; numa
// análise de barramento, a tabela das mensagens vem depois do veredito.
#include "analise/perfil/painel_analise.h"
#include "analise/perfil/tela_painel_analise.h"
#include "tela/app.h"

namespace tela {

void App::painelAnalise() {
    const PlanoDoPainelAnalise plano =
        planejarPainelAnalise({perfilDaVista(), perfil, resultado.analise, historicoDoArquivo != nullptr});
    if (!plano.mostrar) return;
    if (!cabecalhoDeGrupo(grupoAnalise, plano.nome, plano.resumo, *plano.corDoResumo)) return;
    const ControlesDoPainelAnalise controles{&perfil.analise.motor, &perfil.analise.sinc,   perfil.analise.a,
                                             &estadoEditoresMotor[kIdDoMotorNaAnalise], &umPulsoSoNaAnalise, fonteNegrito};
    if (!desenharCorpoDaAnalise(plano, resultado.analise, controles)) return;
    if (plano.tabelaDoBarramento) tabelaBarramento();
    desenharNotaDaAnalise();
}

}  // namespace tela
