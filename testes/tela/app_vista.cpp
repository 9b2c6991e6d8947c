// Janela visível, navegação entre disparos e a escala de cada trecho.
#include <gtest/gtest.h>

#include "nucleo/escala.h"
#include "testes/tela/historico_sintetico.h"

namespace {

using sintetico::AppSintetico;

// The requested width is held between limits: 200 s falls to 100 s, and 1 µs rises to 20 µs while
// there is no signal. The edges follow the width, half of it on each side of the trigger at zero.
TEST(AppVista, JanelaLimitadaPeloModoEPelaTaxa) {
    AppSintetico t;
    t.app.mudarJanela(200.0);
    EXPECT_DOUBLE_EQ(t.app.perfil.janela_s, 100.0);
    t.app.mudarJanela(1e-6);
    EXPECT_DOUBLE_EQ(t.app.perfil.janela_s, 2e-5);
    EXPECT_DOUBLE_EQ(t.app.inicioDaJanela, -0.5 * 2e-5);
    EXPECT_DOUBLE_EQ(t.app.fimDaJanela, 0.5 * 2e-5);

    sintetico::trecho(t.h(), 5e6, 1000, 0);  // trecho em vista a 5 MSa/s
    // The view must be on the stretch for its rate to set the lower limit. At 5 MSa/s a sample
    // lasts 200 ns, so the 50 ns minimum is a quarter of a sample.
    t.app.irParaAmostra(10, false);
    t.app.mudarJanela(1e-9);
    EXPECT_DOUBLE_EQ(t.app.perfil.janela_s, 5e-8);

    t.app.modoRapido = true;
    t.app.mudarJanela(0.01);
    EXPECT_DOUBLE_EQ(t.app.perfil.janela_s, 0.001);
}

TEST(AppVista, RestaurarVoltaAJanelaDoPerfil) {
    AppSintetico t;
    t.app.perfil.janela_s = 0.2;
    t.app.perfil.pre_disparo = 0.25;
    // Moves the window away, so the check shows both edges being recomputed from the profile:
    // -0.25 × 0.2 = -0.05 and 0.75 × 0.2 = 0.15.
    t.app.inicioDaJanela = 3.0;
    EXPECT_DOUBLE_EQ(t.app.restaurarJanela(), 0.2);
    EXPECT_DOUBLE_EQ(t.app.inicioDaJanela, -0.05);
    EXPECT_DOUBLE_EQ(t.app.fimDaJanela, 0.15);
}

TEST(AppVista, IrParaAmostraLimitaEProcuraODisparo) {
    AppSintetico t;
    t.app.irParaAmostra(5, true);  // histórico vazio
    EXPECT_FALSE(t.app.vistaPosicionada);

    t.janela(0.1, 0.5);
    sintetico::trecho(t.h(), 1000.0, 2000, 400);  // disparos em 200, 600, 1000, 1400, 1800
    // The search for triggers relies on what the disparador has found, so it must be updated after
    // the signal is added and before any jump.
    t.app.disparador.atualizar(t.h(), t.app.disparoAtual(), 0);
    t.app.seguindo = true;
    // An index past the end is clamped to the last of the 2000 samples, and a plain jump leaves
    // seguindo as it was.
    t.app.irParaAmostra(99999, false);
    EXPECT_EQ(t.app.amostraDaVista, 1999u);
    EXPECT_FALSE(t.app.vistaNoDisparo);
    EXPECT_TRUE(t.app.seguindo);

    t.app.irParaAmostra(1450, true);  // até uma janela (100 amostras) antes
    EXPECT_EQ(t.app.amostraDaVista, 1400u);
    EXPECT_TRUE(t.app.vistaNoDisparo);
    t.app.irParaAmostra(1550, true);  // nenhum disparo em [1450, 1550]
    EXPECT_EQ(t.app.amostraDaVista, 1550u);
    EXPECT_FALSE(t.app.vistaNoDisparo);
}

TEST(AppVista, DisparoVizinho) {
    AppSintetico t;
    t.janela(0.1, 0.5);
    sintetico::trecho(t.h(), 1000.0, 2000, 400);
    t.app.disparador.atualizar(t.h(), t.app.disparoAtual(), 0);
    t.app.irParaDisparoVizinho(1);  // vista não posicionada
    EXPECT_FALSE(t.app.vistaPosicionada);

    t.app.irParaAmostra(0, false);
    t.app.irParaDisparoVizinho(-1);  // na amostra 0 não há anterior
    EXPECT_EQ(t.app.amostraDaVista, 0u);
    t.app.irParaAmostra(150, false);
    t.app.irParaDisparoVizinho(-1);  // nenhum disparo antes de 150
    EXPECT_EQ(t.app.amostraDaVista, 150u);
    // A search that finds nothing changes neither the position nor seguindo.
    EXPECT_TRUE(t.app.seguindo);

    // Displaced on purpose: a successful jump puts the window back around the trigger, starting at
    // -0.5 × 0.1 = -0.05.
    t.app.inicioDaJanela = 1.0;
    t.app.irParaDisparoVizinho(1);
    EXPECT_EQ(t.app.amostraDaVista, 200u);
    EXPECT_TRUE(t.app.vistaNoDisparo);
    EXPECT_FALSE(t.app.seguindo);  // ao vivo, a vista para de acompanhar
    EXPECT_DOUBLE_EQ(t.app.inicioDaJanela, -0.05);
    // The search excludes the current sample; otherwise it would stay on the trigger at 200.
    t.app.irParaDisparoVizinho(1);
    EXPECT_EQ(t.app.amostraDaVista, 600u);
    t.app.irParaDisparoVizinho(-1);
    EXPECT_EQ(t.app.amostraDaVista, 200u);
}

TEST(AppVista, VoltarAoAgoraParadoFicaNoUltimoDisparo) {
    AppSintetico t;
    t.janela(0.1, 0.5);
    sintetico::trecho(t.h(), 1000.0, 2000, 400);
    t.app.disparador.atualizar(t.h(), t.app.disparoAtual(), 0);
    t.app.rodando = false;
    t.app.seguindo = false;
    t.app.voltarAoAgora();
    EXPECT_TRUE(t.app.seguindo);
    EXPECT_EQ(t.app.amostraDaVista, 1999u);  // o disparo de 1800 está a mais de uma janela
    EXPECT_FALSE(t.app.vistaNoDisparo);

    // At 1000 samples per second, 0.3 s reaches back 300 samples from 1999, to 1699, so the
    // trigger at 1800 is now in range.
    t.janela(0.3, 0.5);
    t.app.voltarAoAgora();
    EXPECT_EQ(t.app.amostraDaVista, 1800u);
    EXPECT_TRUE(t.app.vistaNoDisparo);

    t.app.rodando = true;  // rodando, quem move a vista é o tique
    t.app.amostraDaVista = 5;
    t.app.voltarAoAgora();
    EXPECT_EQ(t.app.amostraDaVista, 5u);
}

TEST(AppVista, EscalaPeloGravadoNoTrechoEPelaPontaDoPerfil) {
    AppSintetico t;
    sintetico::trecho(t.h(), 1000.0, 100, 0, 0, 0.0, sintetico::ajustesCh1(9, 100));  // 2 V/div, zero 100
    t.app.perfil.canais[0].volt_div = 7;  // o perfil agora diz 0,5 V/div
    t.app.perfil.canais[0].ponta = 10.0;
    const nucleo::TrechoHist& g = t.h().trechos().back();
    nucleo::Escala e = t.app.escalaDoCanal(g, 0);
    // Volts per division come from the recorded stretch, the probe factor from the profile. Eight
    // divisions span 255 steps, so one step is 2 × 8 / 255 × 10, about 0.63 V.
    EXPECT_DOUBLE_EQ(e.ganho, 2.0 * 8.0 / 255.0 * 10.0);
    // The offset makes the recorded zero, raw value 100, read as 0 V.
    EXPECT_DOUBLE_EQ(e.deslocamento, -100.0 * e.ganho);

    t.app.perfil.canais[0].inverter = true;
    EXPECT_DOUBLE_EQ(t.app.escalaDoCanal(g, 0).ganho, -2.0 * 8.0 / 255.0 * 10.0);
    t.app.perfil.canais[0].inverter = false;

    t.app.perfil.canais[0].unidade = "bar";
    // Zero cannot be used as a divisor, so the scale stays the one in volts even with a unit set.
    t.app.perfil.canais[0].volts_por_unidade = 0.0;  // 0 fica em volts
    EXPECT_EQ(t.app.escalaDoCanal(g, 0), e);
    t.app.perfil.canais[0].volts_por_unidade = 0.5;
    t.app.perfil.canais[0].volts_no_zero = 1.0;
    const nucleo::Escala bar = t.app.escalaDoCanal(g, 0);
    EXPECT_DOUBLE_EQ(bar.ganho, e.ganho / 0.5);
    // The conversion is (volts - volts_no_zero) / volts_por_unidade: here 2 V reads as (2 - 1) /
    // 0.5 = 2 bar.
    EXPECT_DOUBLE_EQ(bar.deslocamento, (e.deslocamento - 1.0) / 0.5);
}

TEST(AppVista, TrechoAntigoUsaOPerfilQueValiaNele) {
    AppSintetico t;
    sintetico::trecho(t.h(), 1000.0, 100, 0);
    nucleo::Perfil antigo = t.app.perfil;
    antigo.canais[0].ponta = 100.0;
    // Sample 100 is where the old profile stops applying: the first stretch holds samples 0 to 99,
    // and the next one starts at 100 under the current profile.
    t.app.perfisVigentes.push_back({100, antigo});
    sintetico::trecho(t.h(), 1000.0, 100, 0);
    const auto& trechos = t.h().trechos();
    // Addresses are compared because the two profiles must be told apart as objects, and the
    // function returns a reference to the stored one.
    EXPECT_EQ(&t.app.perfilDoTrecho(trechos.front()), &t.app.perfisVigentes.front().perfil);
    EXPECT_EQ(&t.app.perfilDoTrecho(trechos.back()), &t.app.perfil);
    EXPECT_DOUBLE_EQ(t.app.escalaDoCanal(trechos.front(), 0).ganho, 8.0 / 255.0 * 100.0);

    t.app.irParaAmostra(50, false);
    EXPECT_EQ(&t.app.perfilDaVista(), &t.app.perfisVigentes.front().perfil);
    // Without a positioned view there is no stretch to choose by, so the current profile is used.
    t.app.vistaPosicionada = false;
    EXPECT_EQ(&t.app.perfilDaVista(), &t.app.perfil);
}

TEST(AppVista, AmostrasNaTelaNaoCruzamOTrecho) {
    AppSintetico t;
    t.janela(0.2, 0.5);  // de -0,1 s a +0,1 s
    std::uint64_t primeira = 0;
    std::uint64_t fim = 0;
    EXPECT_FALSE(t.app.amostrasNaTela(primeira, fim));
    sintetico::trecho(t.h(), 1000.0, 1000, 0);
    sintetico::trecho(t.h(), 1000.0, 1000, 0);
    t.app.irParaAmostra(1000, false);  // primeira amostra do segundo trecho
    ASSERT_TRUE(t.app.amostrasNaTela(primeira, fim));
    // The window would cover samples 900 to 1100, but the start is cut at 1000, where the viewed
    // stretch begins.
    EXPECT_EQ(primeira, 1000u);
    EXPECT_EQ(fim, 1100u);
    t.app.irParaAmostra(1950, false);
    ASSERT_TRUE(t.app.amostrasNaTela(primeira, fim));
    EXPECT_EQ(primeira, 1850u);
    // The window would end at 2050; fim is one past the last sample, so it stops at 2000.
    EXPECT_EQ(fim, 2000u);
}

}  // namespace
