// Os ajustes de aquisição da referência como perfil em vigor, e a rotação igualada.
#include "analise/roda/rotacao.h"
#include "tela/app.h"
#include "tela/gravacao/ajustes_da_referencia.h"
#include "tela/gravacao/referencia.h"
#include "tela/gravacao/textos_referencia.h"

namespace tela {

// Hands trocarPerfil the new profile and a callback with the changes that go with it. The callback
// captures copies, so it does not depend on perfil or referencia being unchanged when it runs;
// that is also why it tests referencia again.
void App::usarAjustesDaReferencia() {
    if (!referencia) return;
    const nucleo::Perfil meu = perfil;
    const nucleo::Perfil daReferencia = referencia->perfil;
    // Usada de novo, a volta continua sendo para o perfil de antes da primeira vez.
    const nucleo::Perfil voltar = usandoAjustesDaReferencia ? perfilAntesDaReferencia : meu;
    trocarPerfil(daReferencia, [this, meu, daReferencia, voltar] {
        perfilAntesDaReferencia = voltar;
        usandoAjustesDaReferencia = true;
        if (referencia) referencia->reiniciarTransformacoes();
        const std::string pontas = avisoDasPontas(daReferencia, meu);
        if (!pontas.empty()) avisoDePontas += (avisoDePontas.empty() ? "" : ", ") + pontas;
        mensagem("Canais, disparo e tempo ajustados como na referência", false);
    });
}

// The current speed stays 0 when the view has no position, falls in no stretch, or the crankshaft
// channel was off there. fatorParaIgualar then reports the failure and leaves fatorTempo
// untouched.
void App::igualarRotacao() {
    if (!referencia) return;
    const int k = canalDoVirabrequim();
    double atual = 0.0;
    const nucleo::TrechoHist* t = vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    if (t && t->ajustes.canais[static_cast<std::size_t>(k)].ligado != 0) {
        atual = nucleo::rotacaoEm(historicoEmUso(), k, amostraDaVista, escalaDoCanal(*t, k));
    }
    // The speed is read from the reference channel assigned as origin to k, which may have another
    // number.
    const double daReferencia = referencia->rotacao(referencia->ajustes[static_cast<std::size_t>(k)].origem);
    const FalhaDaRotacao falha = fatorParaIgualar(atual, daReferencia, referencia->fatorTempo);
    if (falha != FalhaDaRotacao::nenhuma) {
        mensagem(mensagemDaRotacao(falha), true);
        return;
    }
    mensagem(textoDaRotacaoIgualada(daReferencia, atual), false);
}

}  // namespace tela
