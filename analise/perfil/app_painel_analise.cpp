// O grupo da análise do perfil no painel da direita, com o próprio cabeçalho; numa
// análise de barramento, a tabela das mensagens vem depois do veredito.
#include "analise/medidas/barramento_plano.h"
#include "analise/perfil/analise_perfil.h"
#include "analise/perfil/tela_painel_analise.h"
#include "nucleo/tipo_analise.h"
#include "tela/app.h"

namespace tela {

void App::painelAnalise() {
    const int tipo = perfilDaVista().analise.tipo;
    if (tipo == nucleo::analiseNenhuma) return;
    if (!cabecalhoDeGrupo(grupoAnalise, nucleo::nomeDaAnalise(tipo), {}, corTexto)) return;
    corpoDaAnalise(resultado.analise, tipo);
    if (analiseDeBarramento(tipo)) tabelaBarramento();
}

}  // namespace tela
