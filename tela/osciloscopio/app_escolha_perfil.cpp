// A janela de escolha do perfil antes de aplicá-lo.
#include "analise/perfil/analise_perfil.h"
#include "nucleo/formatacao.h"
#include "nucleo/tipo_analise.h"
#include "tela/app.h"
#include "tela/osciloscopio/janela_escolha_perfil.h"

namespace tela {

namespace {

// Describes the analysis after the channel map is applied, so the text names the channel that will
// really be used, not the one in the stored profile. Without an analysis it returns empty text.
std::string linhaDaAnalise(const EscolhaPerfil& e) {
    const nucleo::Perfil movido = nucleo::perfilRemapeado(e.perfilEscolhido, e.mapa);
    if (movido.analise.tipo == nucleo::analiseNenhuma) return {};
    return std::string("Análise automática: ") + nucleo::nomeDaAnalise(movido.analise.tipo) + ", no " +
           nucleo::textoCH(movido.analise.a) + ".";
}

}  // namespace

void App::janelaEscolhaPerfil() {
    if (!escolhaPerfilAberta(escolhaDePerfil)) return;
    ContextoDaEscolha contexto{pref_canais_defeito, fonteNegrito, linhaDaAnalise(escolhaDePerfil)};
    // Until the window reports a choice, each frame ends here and the profile stays unchanged.
    if (!desenharEscolhaPerfil(&escolhaDePerfil, contexto)) return;
    // Turns off the confirmation preference, but writes it to disk only when persistence is
    // enabled.
    if (escolhaDePerfil.naoMostrarDeNovo) {
        pref_confirmar_perfil = false;
        if (opcoes.persistir) salvarConfiguracao();
    }
    trocarPerfil(perfilParaAplicar(escolhaDePerfil), {});
}

}  // namespace tela
