// As regras de tempo da gravação guiada sobre um relógio de mentira: etapas da demonstração,
// pedidos e bipes da bomba, marcas e alarmes da carga e o fim de cada teste.
#include "guia/regras_do_guia.h"

#include <gtest/gtest.h>

#include <vector>

#include "guia/catalogo_guias.h"
#include "guia/textos_da_medicao.h"

namespace {

using nucleo::passoDaGravacao;

// Roda a gravação a passos de dt até o fim, guardando marcas e bipes como o passo da App faz.
struct Gravacao {
    // Its size goes back into passoDaGravacao as the count of marks already made, so this vector
    // steers the simulation as well as recording it.
    std::vector<double> marcas;
    std::vector<double> alarmes;
    int bipes = 0;
    double fim = -1.0;
    std::vector<std::pair<double, int>> etapas;  // mudanças de etapa

    // Runs from 0 s until a step asks to finish. The 400 s ceiling lies beyond the longest end
    // expected here, 355 s, and a run that reached it would leave fim at -1, so the end checks
    // would fail instead of the test hanging.
    Gravacao(int tipo, bool demo, double dt = 0.05) {
        bool chave = false;
        int etapa = -1;
        for (double t = 0.0; t < 400.0; t += dt) {
            // The rules get all their memory from the caller: the mark count and the key state
            // both come from earlier steps. Marks must be stored before the next call, or the same
            // request would be evaluated again with the old count.
            const nucleo::PassoDaGravacao p = passoDaGravacao(tipo, t, demo, marcas.size(), chave);
            if (p.marcar) marcas.push_back(t);
            if (p.alarme) alarmes.push_back(t);
            bipes += p.bipe;
            chave = p.chaveLigada;
            // The assignment inside the argument updates the tracker while storing the pair, so a
            // stage that lasts many steps adds one entry.
            if (p.etapa != etapa) etapas.emplace_back(t, etapa = p.etapa);
            // Tested last so that a mark, alarm or beep raised in the finishing step is still
            // counted; the pump's twentieth beep arrives in exactly that step.
            if (p.terminar) {
                fim = t;
                return;
            }
        }
    }
};

// Pairs of times sit on both sides of each edge. For the battery, 2.0 s is still key on and 2.01 s
// is cranking, while 5.49 s is cranking and 5.5 s is not, so both limits fall outside the window.
// Hall and compression at 3.0 s show that other guides get no cranking stage.
TEST(RegrasDaGravacao, BateriaEPartidaDaoPartidaSoNaJanelaDelas) {
    struct Caso {
        int tipo;
        double t;
        int etapa;
    };
    const Caso casos[] = {
        {nucleo::guiaBateria, 2.0, nucleo::etapaChaveLigada},     {nucleo::guiaBateria, 2.01, nucleo::etapaPartida},
        {nucleo::guiaBateria, 5.49, nucleo::etapaPartida},        {nucleo::guiaBateria, 5.5, nucleo::etapaChaveLigada},
        {nucleo::guiaMotorDePartida, 1.5, nucleo::etapaChaveLigada},
        {nucleo::guiaMotorDePartida, 1.6, nucleo::etapaPartida},  {nucleo::guiaMotorDePartida, 6.5, nucleo::etapaChaveLigada},
        {nucleo::guiaSensorHall, 3.0, nucleo::etapaChaveLigada},  {nucleo::guiaCompressao, 3.0, nucleo::etapaChaveLigada},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(passoDaGravacao(c.tipo, c.t, false, 0, false).etapa, c.etapa) << c.tipo << " em " << c.t;
    // The end is inclusive: 29.99 s continues and 30.0 s finishes.
    EXPECT_FALSE(passoDaGravacao(nucleo::guiaBateria, 29.99, false, 0, false).terminar);
    EXPECT_TRUE(passoDaGravacao(nucleo::guiaBateria, 30.0, false, 0, false).terminar);
}

// Each cycle is an on period followed by a rest. The tenth mark falls at 5 + 9 × 38 = 347 s and
// the end at 355 s, after the last 8 s on and without the final 30 s rest. In the demonstration it
// is 2 + 9 × 7 = 65 s, then 4 s on, giving 69 s.
TEST(RegrasDaGravacao, BombaPedeDezVezesEBipaDuasVezesPorCiclo) {
    for (const bool demo : {false, true}) {
        const Gravacao g(nucleo::guiaBombaDeCombustivel, demo, 0.01);
        const double ciclo = demo ? 7.0 : 38.0;
        const double espera = demo ? 2.0 : 5.0;
        ASSERT_EQ(g.marcas.size(), 10u) << demo;
        // A mark can only land on a simulated step, so the tolerance is one 0.01 s step plus a
        // little for the rounding that builds up in t.
        for (std::size_t i = 0; i < g.marcas.size(); ++i) EXPECT_NEAR(g.marcas[i], espera + ciclo * i, 0.011);
        EXPECT_NEAR(g.fim, demo ? 69.0 : 355.0, 0.011);
        // Liga e desliga nas dez vezes; o último desliga no quadro do fim.
        EXPECT_EQ(g.bipes, 20) << demo;
        EXPECT_EQ(g.etapas.front().second, nucleo::etapaChaveDesligada);
    }
}

// Calls single steps with a chosen mark count instead of simulating. With one mark made, 1 s into
// the first cycle asks for nothing, but 1 s into the second does. Twelve cycles in, the limit of
// ten holds although time alone would call for another.
TEST(RegrasDaGravacao, BombaNaoPassaDeDezMarcasNemRepeteNaMesmaVez) {
    const nucleo::TemposDaBomba b = nucleo::temposDaBomba(false);
    EXPECT_FALSE(passoDaGravacao(nucleo::guiaBombaDeCombustivel, b.espera + 1.0, false, 1, true).marcar);
    EXPECT_TRUE(passoDaGravacao(nucleo::guiaBombaDeCombustivel, b.espera + b.ciclo() + 1.0, false, 1, true).marcar);
    EXPECT_FALSE(passoDaGravacao(nucleo::guiaBombaDeCombustivel, b.espera + b.ciclo() * 12, false, 10, true).marcar);
}

// The marks are the starts of phases 1, 2 and 3; the opening wait before the first has none, and
// neither does the end.
TEST(RegrasDaGravacao, CargaMarcaAsFasesUmDoisETresComAlarme) {
    for (const bool demo : {false, true}) {
        const Gravacao g(nucleo::guiaCarga, demo, 0.01);
        const std::vector<double> esperado = demo ? std::vector<double>{2, 7, 13} : std::vector<double>{4, 18, 29};
        ASSERT_EQ(g.marcas.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(g.marcas[i], esperado[i], 0.011);
        // Exact equality of doubles works because both lists receive the same t in the same step.
        EXPECT_EQ(g.alarmes, g.marcas);
        EXPECT_NEAR(g.fim, demo ? 15.0 : 34.0, 0.011);
        EXPECT_EQ(g.bipes, 0);
    }
}

// Phase 1 holds two stages: cranking from 4 s to about 14 s, then idle until 18 s. Phase 2 is
// accelerated and phase 3 returns to idle, which also holds past the end, at 40 s. The
// demonstration shortens cranking, so 3.1 s is already idle.
TEST(RegrasDaGravacao, CargaDaPartidaSoNoComecoDaFaseUm) {
    struct Caso {
        bool demo;
        double t;
        int etapa;
    };
    const Caso casos[] = {
        {false, 3.9, nucleo::etapaChaveLigada}, {false, 4.1, nucleo::etapaPartida}, {false, 13.9, nucleo::etapaPartida},
        {false, 14.1, nucleo::etapaMarchaLenta}, {false, 20.0, nucleo::etapaAcelerado}, {false, 30.0, nucleo::etapaMarchaLenta},
        {true, 2.5, nucleo::etapaPartida},      {true, 3.1, nucleo::etapaMarchaLenta},  {true, 8.0, nucleo::etapaAcelerado},
        {false, 40.0, nucleo::etapaMarchaLenta},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(passoDaGravacao(nucleo::guiaCarga, c.t, c.demo, 3, false).etapa, c.etapa) << c.demo << " " << c.t;
}

// A boundary belongs to the phase it opens: 4.0 s is already phase 1. Phase 4 means finished, with
// nothing remaining.
TEST(RegrasDaGravacao, FaseDaCargaNasBordas) {
    EXPECT_EQ(nucleo::faseDaCargaNoTempo(0.0, false).fase, 0);
    EXPECT_DOUBLE_EQ(nucleo::faseDaCargaNoTempo(0.0, false).restante, 4.0);
    EXPECT_EQ(nucleo::faseDaCargaNoTempo(4.0, false).fase, 1);
    EXPECT_EQ(nucleo::faseDaCargaNoTempo(29.0, false).fase, 3);
    EXPECT_EQ(nucleo::faseDaCargaNoTempo(34.0, false).fase, 4);
    EXPECT_DOUBLE_EQ(nucleo::faseDaCargaNoTempo(34.0, false).restante, 0.0);
}

// The guide type only matters when the second argument is true. The pump waits with the key off
// because its first request is to switch on. A type of -1 yields no stage even then.
TEST(RegrasDaGravacao, EtapaSemGravarSoNaMedicao) {
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaBateria, true), nucleo::etapaChaveLigada);
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaMotorDePartida, true), nucleo::etapaChaveLigada);
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaCarga, true), nucleo::etapaChaveLigada);
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaBombaDeCombustivel, true), nucleo::etapaChaveDesligada);
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaSensorHall, true), nucleo::etapaNenhuma);
    EXPECT_EQ(nucleo::etapaSemGravar(nucleo::guiaBateria, false), nucleo::etapaNenhuma);
    EXPECT_EQ(nucleo::etapaSemGravar(-1, true), nucleo::etapaNenhuma);
}

// Starts from a combination that keeps recording, then changes one argument at a time. The last
// case cancels because the fourth argument, 99, has fallen below the fifth, 100.
TEST(RegrasDaGravacao, Cancelamento) {
    EXPECT_FALSE(nucleo::gravacaoCancelada(false, true, true, 100, 100));
    EXPECT_TRUE(nucleo::gravacaoCancelada(true, true, true, 100, 100));
    EXPECT_TRUE(nucleo::gravacaoCancelada(false, false, true, 100, 100));
    EXPECT_TRUE(nucleo::gravacaoCancelada(false, true, true, 99, 100));
}

TEST(TextosDaMedicao, ContagemDaBombaArredondaParaCima) {
    EXPECT_EQ(nucleo::vezDaBomba(0.0, false, 0), "Vez 1 de 10, começa em 5 s");
    EXPECT_EQ(nucleo::vezDaBomba(5.0, false, 1), "Vez 1 de 10, desligue em 8 s");
    EXPECT_EQ(nucleo::vezDaBomba(13.0, false, 1), "Vez 1 de 10, ligue em 30 s");
    EXPECT_EQ(nucleo::vezDaBomba(13.5, false, 1), "Vez 1 de 10, ligue em 30 s");
    EXPECT_EQ(nucleo::vezDaBomba(44.0, false, 2), "Vez 2 de 10, desligue em 7 s");
    EXPECT_EQ(nucleo::pedidoDaBomba(4.9, false, false), 0);
    EXPECT_EQ(nucleo::pedidoDaBomba(5.0, false, true), 1);
    EXPECT_EQ(nucleo::pedidoDaBomba(14.0, false, false), 2);
}

// The step shown is the phase plus one, capped at 4: at 20 s phase 2 becomes step 3, with 29 - 20
// = 9 s left, and at 50 s phase 4 stays at step 4.
TEST(TextosDaMedicao, PassoDaCargaParaNoQuatro) {
    EXPECT_EQ(nucleo::passoDaCarga(0.5, false), "Passo 1 de 4, faltam 4 s");
    EXPECT_EQ(nucleo::passoDaCarga(20.0, false), "Passo 3 de 4, faltam 9 s");
    EXPECT_EQ(nucleo::passoDaCarga(50.0, false), "Passo 4 de 4, faltam 0 s");
}

// Goes through the whole catalogue, so a guide added there is checked too.
TEST(TextosDaMedicao, ConselhoDeFechamentoPeloTipo) {
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    for (const nucleo::Guia& g : catalogo) {
        const std::string c = nucleo::conselhoDeFechamento(g);
        // This range relies on the enum order: a type inserted between these two would be expected
        // to mention resistors.
        const bool resistores = g.tipo >= nucleo::guiaComandoBico && g.tipo <= nucleo::guiaBicoEBobina;
        if (g.tipo == nucleo::guiaCarga)
            EXPECT_EQ(c, "Desligue o motor e a chave antes de soltar as pontas.");
        else if (resistores || (g.tipo == nucleo::guiaBombaDeCombustivel && g.variante != nucleo::varianteCarro))
            EXPECT_EQ(c, "Desligue a chave antes de soltar as pontas e os resistores.") << g.nome;
        else
            EXPECT_EQ(c, "Desligue a chave antes de soltar as pontas.") << g.nome;
    }
}

}  // namespace
