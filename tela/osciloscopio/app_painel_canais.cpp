/*
 * Links the App state to the free functions that draw the channel cards and answer to them. The
 * methods bundle the profile, the on-screen settings and a freshly taken signal view, add the
 * appearance values and pass the current time in seconds where the drawing takes it. Card actions
 * travel back into App through callbacks, so a click comes in again at cliqueNoCartao, which
 * toggles the difference or acts on a channel and shows the error text, if there is one.
 */
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/painel_de_canais.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

double agora() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

AparenciaDosCartoes aparencia(const App& app) {
    return {app.pref_tamanho_mini, app.pref_botoes_vdiv, app.pref_inverter_vdiv, app.fonte, app.fonteNegrito};
}

AcoesDosCartoes acoes(App& app) {
    // The callbacks hold the App by reference, so they must not be kept longer than the App lives.
    AcoesDosCartoes a;
    a.clique = [&app](int cartao) { app.cliqueNoCartao(cartao); };
    a.ajustesDaDiferenca = [&app] {
        app.telaAtual = kTelaOsciloscopio;
        app.painel_direito = true;
        app.gruposAbertos[grupoDiferenca] = true;
        app.mensagem("Ajustes do A - B no painel da direita, em Diferença", false);
    };
    a.seloDoVigia = [&app](float largura) { app.seloDoVigia(largura, false); };
    a.cartao = [&app](int canal, const ImVec2& tamanho) { app.cartao(canal, tamanho); };
    return a;
}

}  // namespace

bool App::mostraPainelDeCanais() const { return telaDoPrograma(telaAtual).cartoes; }

// At interface scale 1, a size preference of 1 gives 120 + 16 = 136 pixels. The 16 does not grow
// with the preference, only with the scale.
float App::larguraDoPainelDeCanais() const { return (pref_tamanho_mini * 120.0f + 16.0f) * escalaDaInterface(); }

CanaisNaTela App::canaisNaTela(const VistaDoSinal& vista) {
    // Side by side wins over overlapped: with both flags on, the channels count as not overlapped.
    return {perfil, ajustesDaTela, vista, pref_canais_defeito, canaisSobrepostos && !canaisLadoALado};
}

void App::painelCanais(float largura) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    desenharPainelDeCanais(canais, cartoes, aparencia(*this), acoes(*this), largura, agora());
}

void App::miniCartao(int canal, const ImVec2& tamanho) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    desenharMiniCartao(canais, cartoes, aparencia(*this), canal, tamanho, agora());
}

void App::cartaoDiferenca(const ImVec2& tamanho) {
    desenharCartaoDaDiferenca(perfil, cartoes, aparencia(*this), acoes(*this), tamanho, agora());
}

void App::cliqueNoCartao(int cartao) {
    // The difference card is not a profile channel, so it has to leave before cartao is used as a
    // channel number.
    if (cartao == kCartaoDaDiferenca) {
        alternarDiferenca();
        return;
    }
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    const std::string erro = cliqueNoCanal(canais, cartao);
    if (!erro.empty()) mensagem(erro, true);
}

void App::cartaoCompleto(float largura) { desenharCartaoCompleto(cartoes, aparencia(*this), acoes(*this), largura); }

void App::passoVdivDoCartao(int canal, bool ampliar) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    // The tela:: prefix is needed: inside this method the plain name would find the member itself,
    // not the free function.
    tela::passoVdivDoCartao(canais, canal, ampliar);
}

std::string App::textoVdivDoCartao(int canal) {
    const VistaDoSinal vista = vistaDoSinal();
    return tela::textoVdivDoCartao(canaisNaTela(vista), canal);
}

}  // namespace tela
