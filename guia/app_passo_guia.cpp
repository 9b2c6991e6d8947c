// O passo do teste guiado a cada quadro: a colheita do resultado, a etapa da demonstração, o
// tempo da gravação e o fim dela.
#include <algorithm>
#include <cmath>

#include "guia/bipe_do_guia.h"
#include "guia/canais_guia.h"
#include "guia/regras_do_guia.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

double agoraEmSegundos() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

}  // namespace

void App::comecarGuia() {
    if (modoRapido) mudarModoRapido(false);
    aguardandoDisparoUnico = false;
    voltarAoAgora();
    sessaoGuia.emAndamento = true;
    // The source is remembered because passoGuia compares it in each frame and cancels the test if
    // it changes.
    sessaoGuia.simulado = sinalSimulado;
    // The current end of the history becomes the first sample of the test, so earlier signal stays
    // out of the evaluation.
    sessaoGuia.primeira = historico->fim();
    sessaoGuia.marcasDeTempo.clear();
    sessaoGuia.chaveLigada = false;
    sessaoGuia.inicio = agoraEmSegundos();
}

void App::terminarGuia() {
    sessaoGuia.emAndamento = false;
    // The end is read before the acquisition stops, so the range closes at the moment the test
    // ended.
    const std::uint64_t fim = historico->fim();
    rodar(false);
    avaliarTrecho(sessaoGuia.primeira, fim);
}

void App::passoGuia() {
    SessaoGuia& s = sessaoGuia;
    continuarAvaliacao();
    nucleo::Colheita<nucleo::ResultadoGuia> c = tarefaGuia.colher();
    // A result is accepted only on step 3 and while none is ready. One that arrives after the user
    // has left that step is collected and dropped.
    if (c.terminou && c.valeu && s.etapa == 3 && !s.resultadoPronto) {
        s.resultadoGuia = nucleo::resultadoComCanais(c.valor, mapaDoGuia());
        s.resultadoPronto = true;
        if (!historicoDoArquivo) seguindo = false;
        restaurarJanela();
        const double duracao = static_cast<double>(s.ultima - s.primeira);
        // Seconds become samples and stay inside the range: 2 s at 1000 samples per second lands
        // 2000 samples after the first. clamp lets NaN through, so the next line has to test for
        // it before the cast.
        const double desvio = std::clamp(s.resultadoGuia.instante * s.taxa, 0.0, duracao);  // NaN fica em 0
        irParaAmostra(s.primeira + static_cast<std::uint64_t>(std::isnan(desvio) ? 0.0 : desvio), false);
    } else if (c.terminou && !c.falha.empty()) {
        mensagem("A avaliação do teste falhou: " + c.falha, true);
    }

    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    const bool escolhido = s.guia >= 0 && static_cast<std::size_t>(s.guia) < catalogo.size();
    const std::int32_t tipo = escolhido ? catalogo[static_cast<std::size_t>(s.guia)].tipo : -1;
    if (!s.emAndamento) {
        // The connection receives a stage outside recordings too, with type -1 when no test is
        // chosen.
        if (ligacao) ligacao->definirEtapa(nucleo::etapaSemGravar(tipo, telaAtual == kTelaGuia && s.etapa == 2));
        return;
    }
    if (nucleo::gravacaoCancelada(historicoDoArquivo != nullptr, sinalSimulado, s.simulado, historico->fim(),
                                  s.primeira)) {
        s.emAndamento = false;
        mensagem("Teste cancelado: o sinal em uso mudou", true);
        return;
    }
    const double t = agoraEmSegundos() - s.inicio;
    const nucleo::PassoDaGravacao p = nucleo::passoDaGravacao(tipo, t, sinalSimulado, s.marcasDeTempo.size(),
                                                              s.chaveLigada);
    if (p.marcar) s.marcasDeTempo.push_back(historico->fim());
    if (p.alarme) tocarAlarme();
    if (p.bipe && !opcoes.temporizado) bipeDaChave(p.chaveLigada);
    // The old key state went into passoDaGravacao above, so the new one can be stored only after
    // that call.
    s.chaveLigada = p.chaveLigada;
    if (ligacao) ligacao->definirEtapa(p.etapa);
    // Ending comes last, so a mark made in this same frame is already in the list when the
    // evaluation starts. A stopped acquisition also ends the test.
    if (p.terminar || !rodando) terminarGuia();
}

}  // namespace tela
