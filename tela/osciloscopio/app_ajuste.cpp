// Ajuste automático: começar, supervisionar a cada tique, terminar, cancelar e desfazer.
#include <utility>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

namespace tela {

namespace {

// This limit counts from the start of the adjustment, so it also covers time spent in the
// background analysis. Started at 100.0 s, an adjustment is still alive at 120.0 s and is
// cancelled on the first tick after that.
constexpr double kEsperaMaximaDoAjuste = 20.0;  // segundos sem terminar: o sinal não chegou

double agoraEmSegundos() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

// O usuário mudou algo que o pedido leva, ou a ponta ou a inversão de um canal.
bool ajusteMudado(const App& app, const nucleo::Perfil& antes) {
    // The current side uses app.rodando while the earlier side is fixed at true, so stopping the
    // capture can count as a change just like editing a setting.
    if (!(app.montarPedidoAquisicao(app.perfil, app.rodando) == app.montarPedidoAquisicao(antes, true))) return true;
    for (std::size_t c = 0; c < app.perfil.canais.size(); ++c) {
        if (app.perfil.canais[c].ponta != antes.canais[c].ponta) return true;
        if (app.perfil.canais[c].inverter != antes.canais[c].inverter) return true;
    }
    return false;
}

// O estágio do tempo analisa em segundo plano uma cópia do ajuste com os códigos copiados.
void analisarEmSegundoPlano(AutoAjusteAtivo& ativo) {
    // The samples leave the adjustment before the lambda copies it, so the copy does not duplicate
    // them. The reset on the next line puts the moved-from member back into a known state, and the
    // copy captured below starts from that state too.
    AmostrasDoTempo amostras = std::move(ativo.ajuste.amostrasDoTempo);
    ativo.ajuste.amostrasDoTempo = AmostrasDoTempo{};
    // The task works only on what it captured and never touches App. Its result returns through
    // colher() in passoAjuste, which puts it in place of ativo.ajuste.
    ativo.analise.iniciar([copia = ativo.ajuste, amostras = std::move(amostras)]() mutable {
        TempoAnalisado r{std::move(copia), false};
        r.terminou = r.ajuste.concluirTempo(amostras);
        return r;
    });
}

// O resultado vai para o perfil de uma vez; o de antes fica para o desfazer.
void terminarAjuste(App& app) {
    // Taking the pointer out leaves app.autoAjuste null, so later ticks return at once, while the
    // local keeps the data alive until the message is built.
    const std::unique_ptr<AutoAjusteAtivo> ativo = std::move(app.autoAjuste);
    // This copy has to come before copiarVdivTempoDisparo writes into the profile, otherwise undo
    // would restore the new values.
    app.perfilAntesDoAjuste = app.perfil;
    app.podeDesfazerAjuste = true;
    ativo->ajuste.alvo.copiarVdivTempoDisparo(app.perfil);
    const MensagemDoAjuste m = mensagemDoAjuste(ativo->ajuste, app.perfil);
    app.mensagem(m.texto, m.erro);
    app.aplicarAjustesNovos();
}

}  // namespace

void App::alternarAjuste() {
    if (autoAjuste) {
        cancelarAjuste("");
        return;
    }
    // The first condition that holds picks the message, so the order is the priority: an open file
    // wins over a missing channel. A null result means the adjustment may start.
    const char* recusa = historicoDoArquivo   ? "Feche o arquivo para ajustar o sinal ao vivo"
                         : vigia              ? "Pare o vigia antes de ajustar"
                         : sessaoGuia.emAndamento ? "Termine o teste guiado antes de ajustar"
                         : modoRapido         ? "O ajuste automático usa a captura contínua. Desligue o modo rápido"
                         : !ligacao || perfil.canaisLigados() == 0 ? "Ligue pelo menos um canal"
                                                                   : nullptr;
    if (recusa) {
        mensagem(recusa, true);
        return;
    }
    aguardandoDisparoUnico = false;
    // The capture has to be running before the first tick, because ajusteMudado compares against a
    // request built with true.
    rodar(true);
    auto ativo = std::make_unique<AutoAjusteAtivo>();
    ativo->ajuste = AutoAjuste(perfil, pref_ajuste_mantem_vdiv);
    ativo->ajuste.analiseAdiada = true;
    // The profile is left alone until terminarAjuste, since trial values go out through alvo. Any
    // difference from this snapshot therefore comes from outside the adjustment.
    ativo->antes = perfil;
    ativo->inicio = agoraEmSegundos();
    autoAjuste = std::move(ativo);
    enviarPedido(autoAjuste->ajuste.alvo, true);
}

void App::desfazerAjuste() {
    if (!podeDesfazerAjuste || historicoDoArquivo) return;
    // Undo has a single level: clearing the flag makes a second call do nothing until another
    // adjustment finishes.
    podeDesfazerAjuste = false;
    perfilAntesDoAjuste.copiarVdivTempoDisparo(perfil);
    mensagem("Ajustes de antes de volta", false);
    aplicarAjustesNovos();
}

void App::cancelarAjuste(const std::string& motivo) {
    if (!autoAjuste) return;
    autoAjuste.reset();
    if (motivo.empty()) mensagem("Ajuste cancelado", false);
    else mensagem("Ajuste cancelado: " + motivo, true);
    // O perfil em vigor não mudou: o pedido dele traz de volta os ajustes de antes.
    enviarPedido(historicoDoArquivo ? perfilAoVivo : perfil, rodando);
}

// The cancel checks run before any result is collected, so an analysis that finishes after the
// user changed a setting is dropped instead of applied.
void App::passoAjuste() {
    if (!autoAjuste) return;
    if (vigia || sessaoGuia.emAndamento) {
        cancelarAjuste("outra medição começou");
        return;
    }
    if (ajusteMudado(*this, autoAjuste->antes)) {
        cancelarAjuste("um ajuste foi mudado");
        return;
    }
    if (agoraEmSegundos() - autoAjuste->inicio > kEsperaMaximaDoAjuste) {
        cancelarAjuste("o sinal não chegou");
        return;
    }
    AutoAjusteAtivo& ativo = *autoAjuste;
    PassoDoAjuste p = PassoDoAjuste::nada;
    if (ativo.analise.pendente()) {
        nucleo::Colheita<TempoAnalisado> c = ativo.analise.colher();
        // While the analysis is still running the tick ends here, so passo is not called on an
        // adjustment that is about to be replaced.
        if (!c.terminou) return;
        if (!c.valeu) {
            // cancelarAjuste destroys the object that ativo refers to, so the function must return
            // without using it again.
            cancelarAjuste(c.falha);
            return;
        }
        ativo.ajuste = std::move(c.valor.ajuste);
        p = ativo.ajuste.depoisDoTempo(c.valor.terminou);
    } else {
        p = ativo.ajuste.passo(*historico);
    }
    if (p == PassoDoAjuste::enviar) enviarPedido(ativo.ajuste.alvo, true);
    else if (p == PassoDoAjuste::analisar) analisarEmSegundoPlano(ativo);
    else if (p == PassoDoAjuste::pronto) terminarAjuste(*this);
}

void App::aplicarAjustesNovos() {
    seguindo = true;
    vistaPosicionada = false;
    // The old result was measured under the previous settings, so it is emptied before the new
    // request goes out.
    resultado = Resultado{};
    restaurarJanela();
    enviarPedidoAquisicao();
}

}  // namespace tela
