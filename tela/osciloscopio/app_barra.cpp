/*
 * Draws the top bar in three steps: it packs what the bar shows into one struct, wraps what its
 * buttons do in callbacks, and hands both to desenharBarra. The callbacks capture this, so they
 * act on the App's state at the time of the click, not on the values packed earlier. The selected
 * screen, the trigger mode and the light-chart preference go by address, so the bar can change
 * them without a callback.
 */
#include "configuracoes/atualizador.h"
#include "configuracoes/tela_botao_atualizacao.h"
#include "tela/app.h"
#include "tela/gravacao/botao_gravar.h"
#include "tela/osciloscopio/barra.h"

namespace tela {

void App::barra() {
    DadosDaBarra dados;
    dados.aquisicao = &estadoAquisicao;
    // A null pointer tells the bar that there is no previous profile to go back to.
    dados.perfilAnterior = temPerfilAnterior ? &perfilAnterior : nullptr;
    dados.modoRapido = modoRapido;
    dados.ajustando = autoAjuste != nullptr;
    dados.podeDesfazerAjuste = podeDesfazerAjuste;
    dados.ajusteMantemVdiv = pref_ajuste_mantem_vdiv;
    dados.inverterVdiv = pref_inverter_vdiv;
    dados.janelaMaxima = janelaMaxima();
    dados.fonteNegrito = fonteNegrito;
    // Named local because its address is passed to the label function below; without a recorder it
    // holds a default state.
    const EstadoGravacao gravacao = gravador ? gravador->estado() : EstadoGravacao{};
    dados.rotuloDoGravar = rotuloDoBotaoGravar(gravandoEmDisco() ? &gravacao : nullptr);
    if (atualizador) dados.rotuloDaAtualizacao = rotuloDoBotaoAtualizacao(atualizador->estadoAtual());

    AcoesDaBarra a;
    a.tela = acoesDaTela();
    a.menuPerfil = [this] { menuPerfil(); };
    a.voltarAoPerfilAnterior = [this] { trocarPerfil(perfilAnterior, {}); };
    a.fecharArquivo = [this] { fecharArquivo(); };
    a.rodar = [this](bool r) { rodar(r); };
    a.novaAquisicao = [this] { novaAquisicao(); };
    a.disparoUnico = [this] { disparoUnico(); };
    a.mudarModoRapido = [this](bool ligar) { mudarModoRapido(ligar); };
    a.alternarAjuste = [this] { alternarAjuste(); };
    a.desfazerAjuste = [this] { desfazerAjuste(); };
    a.mudarJanela = [this](double segundos) { mudarJanela(segundos); };
    a.menuSalvar = [this] { menuSalvar(); };
    a.janelaRecorte = [this] { janelaRecorte(); };
    a.menuAbrir = [this] { menuAbrir(); };
    a.botaoGravar = [this] { botaoGravar(); };
    a.menuMais = [this] { menuMais(); };
    a.menuDemo = [this] { menuDemo(); };
    a.botaoAtualizacao = [this] { botaoAtualizacao(); };
    a.salvarConfiguracaoSePersistente = [this] { salvarConfiguracaoSePersistente(); };
    a.trocarFonte = [this](bool demonstracao) { trocarFonte(demonstracao); };

    desenharBarra(vistaDoSinal(), dados, {&menu_telas, &perfil.disparo_modo, &pref_grafico_claro}, a);
}

}  // namespace tela
