// A máscara na tela do osciloscópio: a onda da tela conferida a cada quadro, a faixa no
// gráfico e a parte da máscara no grupo "Sinal de Referência".
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/gravacao/desenho_da_mascara.h"
#include "tela/gravacao/ondas_da_mascara.h"
#include "tela/gravacao/painel_da_mascara.h"

namespace tela {

namespace {

// Above this number of samples under the mask, the wave on screen is checked at intervals instead
// of on each call.
constexpr double kAmostrasDaTelaLonga = 100000.0;
// Seconds between two checks of a long wave.
constexpr double kIntervaloDaTelaLonga = 0.15;

}  // namespace

void App::conferirOndaDaTela() {
    const nucleo::TrechoHist* t = mascara && vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    // Without a wave on a trigger, or with a trigger other than the mask's, the comparison has no
    // meaning, so the marks of the last check are erased.
    if (!t || !vistaNoDisparo || !mascara->mesmoDisparo(disparoAtual())) {
        trechosForaDaMascara.clear();
        return;
    }
    const double instante = plataforma::segundosMonotonicos();
    // Duration times sample rate gives the samples to check: a mask of 0.2 s at 1,000,000 samples
    // per second has 200,000, which is above the limit, while 0.05 s has 50,000 and is checked on
    // each call.
    const bool longa = (mascara->fim - mascara->inicio) * t->taxa > kAmostrasDaTelaLonga;
    // Returning here keeps the stretches found by the last check, so the marks on the graph do not
    // blink between checks.
    if (longa && instante - ultimaConferenciaDaTela < kIntervaloDaTelaLonga) return;
    ultimaConferenciaDaTela = instante;
    FalhaMascara falha;
    // This uses its own checker, apart from conferenciaMascara, so checking the same wave again
    // and again does not inflate the counts of the test.
    conferenciaDaTela.conferirOnda(historicoEmUso(), *t, amostraDaVista, *mascara,
                                   [this](const nucleo::TrechoHist& g, int c) { return escalaDoCanal(g, c); }, falha,
                                   &trechosForaDaMascara);
}

void App::mascaraNoGrafico(int canal, bool sobreposto) {
    if (!mascara) return;
    desenharMascara(*mascara, canal, escalaDaFaixa(vistaDoSinal(), ajustesDaTela, canal, sobreposto),
                    mascara->mesmoDisparo(disparoAtual()), inicioDaJanela, fimDaJanela, trechosForaDaMascara,
                    pontosDaMascara);
}

void App::painelMascara() {
    if (!mascara) return;
    SituacaoDoPainelMascara s;
    // Warns of a simulated mask over a real signal; the signal in question is the open file, if
    // there is one, or else the live one.
    s.simuladaSobreReal = mascara->simulado && !(historicoDoArquivo ? arquivoSimulado : sinalSimulado);
    s.mesmoDisparo = mascara->mesmoDisparo(disparoAtual());
    s.conferidas = conferenciaMascara.conferidas;
    s.fora = conferenciaMascara.fora;
    s.ondaFora = !trechosForaDaMascara.empty();
    s.seguindoAoVivo = seguindo && rodando && !historicoDoArquivo;
    s.ondasSalvas = ondasSalvas;
    // The panel receives pointers and edits these fields in place. The request it returns tells
    // which follow-up the edit needs.
    const OpcoesDoTeste opcoes{&folgaNoTempo, &folgaNaTensao, &mascara_som, &pararNaPrimeira, &salvarOndasFora};
    switch (desenharPainelMascara(*mascara, s, opcoes, fonteNegrito)) {
        case PedidoDaMascara::nenhum: break;
        case PedidoDaMascara::usarDisparo: devolverDisparo(mascara->disparo, perfil); break;
        case PedidoDaMascara::foraAnterior: irParaOndaFora(-1); break;
        case PedidoDaMascara::foraSeguinte: irParaOndaFora(1); break;
        case PedidoDaMascara::aceitar: aceitarOndaDaTela(); break;
        case PedidoDaMascara::folgasMudaram:
            // The tolerances already hold their new values here, so the limits are rebuilt from
            // the same waves and earlier failures are left out of the announcements.
            mascara->construir(folgaNoTempo, folgaNaTensao);
            inicioDaContagem = historico->fim();
            break;
        // The limits are kept, but announcements restart from the end of the history.
        case PedidoDaMascara::canaisMudaram: inicioDaContagem = historico->fim(); break;
        case PedidoDaMascara::somLigado: tocarAlarme(); break;
    }
}

}  // namespace tela
