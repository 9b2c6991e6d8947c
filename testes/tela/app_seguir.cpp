// O tique sobre históricos montados à mão: livre, Auto, Normal, janela longa, Single
// e as fotos vizinhas do modo rápido.
#include <gtest/gtest.h>

#include "testes/tela/historico_sintetico.h"

namespace {

using sintetico::AppSintetico;

// The free view leaves exactly one window before the newest sample: 0.3 s at 1000 Sa/s is 300
// samples, so 10000 - 300 = 9700. With a pre-trigger fraction of 0.0, the view sample is also the
// left edge of the window.
TEST(AppSeguir, LivreTerminaNaAmostraMaisNovaSemSairDoTrecho) {
    AppSintetico t(0);
    t.janela(0.3, 0.0);
    sintetico::trecho(t.h(), 1000.0, 10000, 1000);
    t.app.passo();
    EXPECT_TRUE(t.app.vistaPosicionada);
    EXPECT_FALSE(t.app.vistaNoDisparo);
    EXPECT_EQ(t.app.amostraDaVista, 9700u);

    sintetico::trecho(t.h(), 1000.0, 100, 1000);  // trecho novo curto: não começa antes dele
    t.app.passo();
    // There are now 10100 samples and the usual sum gives 9800, which belongs to the previous
    // segment. The position is held at 10000, the first sample of the new one, so one window never
    // mixes two segments.
    EXPECT_EQ(t.app.amostraDaVista, 10000u);
}

TEST(AppSeguir, AutoFicaNoDisparoMaisNovoComJanelaCompleta) {
    AppSintetico t(1);
    t.janela(0.02, 0.5);  // 10 000 amostras depois do disparo a 1 MSa/s
    sintetico::trecho(t.h(), 1e6, 100000, 1000);
    t.app.passo();
    EXPECT_TRUE(t.app.vistaNoDisparo);
    // The rises fall at 500, 1500, up to 99500. A full window needs 10000 samples after its
    // trigger, so only triggers up to 90000 qualify, and 89500 is the newest of them.
    EXPECT_EQ(t.app.amostraDaVista, 89500u);
}

TEST(AppSeguir, AutoEsqueceDisparosDeMaisDeMeioSegundoENormalNao) {
    for (const int modo : {1, 2}) {
        AppSintetico t(modo);
        t.janela(0.02, 0.5);
        sintetico::trecho(t.h(), 1e6, 100000, 1000);
        // 700000 flat samples at 1 MSa/s put 0.7 s between the last trigger and the end of the
        // data, past the half second that Auto tolerates.
        sintetico::constante(t.h(), 700000, 50);
        t.app.passo();
        EXPECT_TRUE(t.app.vistaPosicionada);
        if (modo == 1) {
            EXPECT_FALSE(t.app.vistaNoDisparo);
            // Auto falls back to the free position: 800000 samples in all minus the 10000 that
            // follow the view sample.
            EXPECT_EQ(t.app.amostraDaVista, 790000u);
        } else {
            EXPECT_TRUE(t.app.vistaNoDisparo);
            // The flat stretch completed the window of the last rise, so Normal moves on to 99500
            // and then holds it however much flat signal arrives.
            EXPECT_EQ(t.app.amostraDaVista, 99500u);
            sintetico::constante(t.h(), 1000, 50);
            t.app.passo();
            EXPECT_EQ(t.app.amostraDaVista, 99500u);
        }
    }
}

TEST(AppSeguir, NormalSemNenhumDisparoNaoMostraNada) {
    AppSintetico t(2);
    sintetico::trecho(t.h(), 1000.0, 5000, 0);
    t.app.passo();
    EXPECT_FALSE(t.app.vistaPosicionada);
}

TEST(AppSeguir, JanelaLongaEnchePorInteiroAntesDeMudarDeDisparo) {
    AppSintetico t(1);
    t.janela(1.0, 0.5);  // 500 amostras depois do disparo a 1 kSa/s
    sintetico::trecho(t.h(), 1000.0, 1000, 300);  // disparos em 150, 450, 750
    t.app.passo();
    // A long window is shown while it still fills: 750 needs data up to 1250 and only 1000 samples
    // exist, yet the view already sits there.
    EXPECT_EQ(t.app.amostraDaVista, 750u);
    sintetico::acrescentar(t.h(), 200, 300);  // disparo novo em 1050, janela de 750 ainda incompleta
    t.app.passo();
    EXPECT_EQ(t.app.amostraDaVista, 750u);
    sintetico::acrescentar(t.h(), 100, 300);
    t.app.passo();
    // With 1300 samples, the window of 750 (complete at 1250) is finished, so the view may jump to
    // 1050, although that one needs data up to 1550.
    EXPECT_EQ(t.app.amostraDaVista, 1050u);
}

TEST(AppSeguir, SingleEsperaODisparoEAJanelaEntaoPara) {
    AppSintetico t(1);
    t.janela(0.1, 0.2);  // 80 amostras depois do disparo
    sintetico::trecho(t.h(), 1000.0, 1000, 0);
    t.app.disparoUnico();
    // The single shot remembers where the history ended when it was armed; only triggers from that
    // sample onwards count.
    EXPECT_EQ(t.app.amostraDoDisparoUnico, 1000u);
    sintetico::constante(t.h(), 300, 50);
    t.app.passo();
    // While the single shot waits, Auto does not fall back to the free view: nothing is shown.
    EXPECT_FALSE(t.app.vistaPosicionada);
    EXPECT_TRUE(t.app.aguardandoDisparoUnico);

    sintetico::constante(t.h(), 1, 200);  // disparo em 1300
    t.app.passo();
    EXPECT_TRUE(t.app.vistaPosicionada);
    EXPECT_EQ(t.app.amostraDaVista, 1300u);
    EXPECT_TRUE(t.app.aguardandoDisparoUnico);
    EXPECT_TRUE(t.app.rodando);

    sintetico::constante(t.h(), 100, 200);
    // There are 1401 samples now and the window ends at 1380, so this tick completes the single
    // shot and stops the acquisition.
    t.app.passo();
    EXPECT_FALSE(t.app.aguardandoDisparoUnico);
    EXPECT_FALSE(t.app.rodando);
    EXPECT_EQ(t.app.amostraDaVista, 1300u);
}

TEST(AppSeguir, SingleCompletaQuandoOTrechoDoDisparoFecha) {
    AppSintetico t(1);
    t.janela(0.1, 0.2);
    sintetico::trecho(t.h(), 1000.0, 1000, 0);
    t.app.disparoUnico();
    sintetico::constante(t.h(), 1, 200);  // disparo em 1000
    t.app.passo();
    ASSERT_TRUE(t.app.aguardandoDisparoUnico);
    // Only 1011 samples exist and the window would need 1080, but a closed segment gets no more
    // data. Without this way out the single shot would wait forever.
    sintetico::trecho(t.h(), 1000.0, 10, 0);  // os ajustes mudaram logo depois do disparo
    t.app.passo();
    EXPECT_FALSE(t.app.aguardandoDisparoUnico);
    EXPECT_FALSE(t.app.rodando);
}

TEST(AppSeguir, DisparoAntesDoSingleNaoConta) {
    AppSintetico t(1);
    t.janela(0.1, 0.2);
    sintetico::trecho(t.h(), 1000.0, 1000, 400);  // disparos antes do Single
    t.app.passo();
    ASSERT_TRUE(t.app.vistaNoDisparo);
    t.app.disparoUnico();
    sintetico::constante(t.h(), 300, 50);
    t.app.passo();
    // Arming also drops the view that was already on an older trigger.
    EXPECT_FALSE(t.app.vistaPosicionada);
    EXPECT_TRUE(t.app.aguardandoDisparoUnico);
}

TEST(AppSeguir, ModoRapidoMostraAFotoAnteriorComDisparo) {
    for (const double atraso : {0.1, 0.6}) {
        AppSintetico t(1);
        t.app.modoRapido = true;
        constexpr double taxa = 1048576.0;
        t.janela(1.0 / 8192.0, 0.5);  // 64 amostras depois do disparo
        sintetico::trecho(t.h(), taxa, 1000, 1000, 6, 0.0);  // disparo em 500
        sintetico::trecho(t.h(), taxa, 1000, 0, 6, atraso);   // a foto nova não disparou
        t.app.passo();
        if (atraso < 0.5) {
            EXPECT_TRUE(t.app.vistaNoDisparo);
            EXPECT_EQ(t.app.amostraDaVista, 500u);
        } else {
            EXPECT_FALSE(t.app.vistaNoDisparo);
            // The second photo starts 0.6 s later, beyond the half second, so the view goes free
            // at the end of the data: 2000 - 64 = 1936. With 0.1 s the earlier photo still counts.
            EXPECT_EQ(t.app.amostraDaVista, 1936u);
        }
    }
}

TEST(AppSeguir, ParadoOuSemSeguirAVistaFica) {
    AppSintetico t(0);
    sintetico::trecho(t.h(), 1000.0, 1000, 0);
    t.app.rodando = false;
    t.app.passo();
    EXPECT_FALSE(t.app.vistaPosicionada);
    t.app.rodando = true;
    t.app.seguindo = false;
    t.app.passo();
    EXPECT_FALSE(t.app.vistaPosicionada);
}

TEST(AppSeguir, EditandoODisparoSoReveAsUltimasJanelas) {
    AppSintetico t(1);
    t.janela(0.4, 0.5);
    sintetico::trecho(t.h(), 1000.0, 10000, 1000);
    t.app.editandoDisparo = true;
    t.app.passo();
    // 1,5 janela (0,6 s): só as últimas 600 amostras são revistas.
    ASSERT_EQ(t.app.disparador.disparos().size(), 1u);
    EXPECT_EQ(t.app.disparador.disparos().front(), 9500u);
    t.app.editandoDisparo = false;
    t.app.passo();
    // Leaving the edit brings back the whole history: one rise per 1000 samples, from 500 to 9500.
    EXPECT_EQ(t.app.disparador.disparos().size(), 10u);
}

TEST(AppSeguir, ModoRapidoAplicaOPlanoDeMemoriaNoTique) {
    // The folder is declared before the App so that it is destroyed after it.
    PastaDoApp pasta;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    ASSERT_TRUE(app.ligacao);
    app.modoRapido = true;
    app.perfil.janela_s = 1e-6;  // fotos de 4096 amostras, 114,9 por segundo
    app.pref_segundos_fotos = 10;
    app.passo();
    // Ten seconds at 114.9 photos per second are about 1149 segments, well under the 6000 already
    // allowed, so the limit stays. A hundred seconds need about 11490 and force it up.
    EXPECT_EQ(app.historico->limiteTrechos(), 6000u);
    app.pref_segundos_fotos = 100;
    app.passo();
    EXPECT_EQ(app.trechosDoPlano, 14293u);
    EXPECT_EQ(app.historico->limiteTrechos(), 14293u);
    app.pref_segundos_fotos = 10;  // o limite só cresce
    app.passo();
    EXPECT_EQ(app.historico->limiteTrechos(), 14293u);
}

}  // namespace
