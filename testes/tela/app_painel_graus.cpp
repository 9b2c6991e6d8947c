// O grupo "Graus do motor" na App: a régua solta presa na borda de pulso, só com os graus
// e a caixa ligados, e a régua levada a um ângulo que a escala não tem.
#include <gtest/gtest.h>

#include "plataforma/relogio.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using tela::App;

TEST(AppPainelGraus, ReguaSoltaPertoDoFimDeUmPulsoPulaParaEle) {
    sintetico::AppSintetico t(1);
    plataforma::RelogioFalso relogio;
    ImGuiERelogioDeTeste imgui(relogio);  // a escala da interface, 1
    App& app = t.app;
    app.cacheGraus.pulsosDosCanais[1] = {{0.010, 0.012}};
    app.prenderNasBordas = true;
    const double porPixel = 1e-5;
    app.reguaT1 = 0.012 + 5 * porPixel;
    app.reguaPresaEm[0] = "antiga";
    app.bordaDePulsoDaRegua(0, porPixel);  // graus desligados: nada prende
    EXPECT_DOUBLE_EQ(app.reguaT1, 0.012 + 5 * porPixel);
    EXPECT_EQ(app.reguaPresaEm[0], "");

    app.perfil.graus.ligado = true;
    app.bordaDePulsoDaRegua(0, porPixel);
    EXPECT_DOUBLE_EQ(app.reguaT1, 0.012);
    EXPECT_EQ(app.reguaPresaEm[0], "fim de um pulso do CH2");

    app.reguaT2 = 0.5;  // longe de tudo
    app.reguaPresaEm[1] = "antiga";
    app.bordaDePulsoDaRegua(1, porPixel);
    EXPECT_DOUBLE_EQ(app.reguaT2, 0.5);
    EXPECT_EQ(app.reguaPresaEm[1], "");
}

TEST(AppPainelGraus, AnguloQueAEscalaNaoTemDeixaAReguaEDiz) {
    sintetico::AppSintetico t(1);
    App& app = t.app;
    app.perfil.graus.ligado = true;
    app.cacheGraus.ajustes.ligado = true;
    app.cacheGraus.escala.trechos.push_back({{0.0, 0.5}, {0.0, 180.0}, 0.0});
    app.inicioDaJanela = 0.0;
    app.fimDaJanela = 0.5;
    app.reguaT1 = 0.2;
    app.reguaPresaEm[0] = "início de um pulso do CH1";
    app.reguaNoAngulo(0, 300.0);
    EXPECT_DOUBLE_EQ(app.reguaT1, 0.2);
    EXPECT_EQ(app.textoMensagem, "Não há graus conhecidos perto da tela para pôr a régua em 300,0°.");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_EQ(app.reguaPresaEm[0], "início de um pulso do CH1");

    app.reguaNoAngulo(0, 90.0);
    EXPECT_NEAR(app.reguaT1, 0.25, 1e-12);
    EXPECT_EQ(app.reguaPresaEm[0], "");
}

// O corpo inteiro, com escala, ciclo, réguas, cilindros e pulsos, desenha sem tropeçar e
// não mexe no que não foi tocado.
TEST(AppPainelGraus, CorpoInteiroDesenhaSemMudarNada) {
    sintetico::AppSintetico t(1);
    plataforma::RelogioFalso relogio;
    ImGuiERelogioDeTeste imgui(relogio);
    App& app = t.app;
    nucleo::GrausPerfil& g = app.perfil.graus;
    g.ligado = g.cilindros = true;
    g.ciclo = 720;
    g.partes = 24;
    app.cacheGraus.ajustes = g;
    app.cacheGraus.escala.ciclo = 720;
    app.cacheGraus.escala.faseIdentificada = true;
    app.cacheGraus.escala.trechos.push_back({{0.0, 1.0}, {0.0, 720.0}, 0.0});
    app.cacheGraus.cicloValido = app.cacheGraus.cicloInteiro = true;
    app.cacheGraus.fimDoCiclo = 1.0;
    app.cacheGraus.pulsosEmGraus = {{1, 1, 12.5, 48.0, 35.5, 0.0, false}, {2, 0, 0.0, 0.0, 0.0, 0.0, false}};
    app.reguasDeTempo = true;
    app.reguaT1 = 0.25;
    app.reguaT2 = 1.5;  // fora dos graus
    app.reguaPresaEm[0] = "fim de um pulso do CH2";
    const nucleo::GrausPerfil antes = g;
    for (int i = 0; i < 2; ++i) quadroNaJanela(ImVec2(320.0f, 1400.0f), ImVec2(-1.0f, -1.0f), false, [&] { app.painelGraus(); });
    EXPECT_EQ(app.perfil.graus, antes);
    EXPECT_DOUBLE_EQ(app.reguaT1, 0.25);
    EXPECT_EQ(app.reguaPresaEm[0], "fim de um pulso do CH2");
}

}  // namespace
