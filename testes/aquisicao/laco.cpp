/*
 * Runs the acquisition loop in a thread, over a memory block held in this process and a scripted
 * or demonstration source. A test records settings in the block; the loop opens the source,
 * applies them, copies samples into the rings and publishes counts, events, pulse and state. The
 * tests wait on those values with a time limit, and several stop the loop before comparing counts.
 */
#include "aquisicao/laco.h"

#include <gtest/gtest.h>

#include "aquisicao/fonte_demo.h"
#include "laco_apoio.h"

using namespace laco_teste;
using aquisicao::leituraBloco;
using aquisicao::leituraContinua;
using aquisicao::leituraPerdida;
using nucleo::SituacaoAquisicao;
using nucleo::TipoEvento;

TEST(LacoAquisicao, SemAjustesGravadosNaoAplicaNemLeMasPulsa) {
    Memoria mem;
    FonteRoteiro fonte;
    LacoEmThread laco(mem, fonte);
    EXPECT_TRUE(ateQue([&] { return mem.pulso() > 30; }));
    const nucleo::EstadoAquisicao e = mem.situacao();
    EXPECT_EQ(e.estado, SituacaoAquisicao::procurando);
    EXPECT_EQ(e.mensagem, aquisicao::textoProcurando);
    // Joining the thread first makes the counts below final.
    laco.parar();
    EXPECT_EQ(fonte.aberturas, 1);
    EXPECT_EQ(fonte.aplicacoes, 0);
    EXPECT_EQ(fonte.leituras, 0);
    EXPECT_GE(fonte.fechamentos, 1);
    EXPECT_EQ(mem.eventos(), 0u);
}

TEST(LacoAquisicao, ContinuaAsContagensEPublicaAmostrasEEventosNaOrdem) {
    Memoria mem;
    // Processo reiniciado: o total está a 10 amostras do fim do anel, 300 eventos já escritos.
    const std::uint64_t inicio = nucleo::amostrasPorAnel * 3 - 10;
    // The counters must be set before the thread starts, because the loop continues from them. The
    // total grows without wrapping, and its low bits pick the slot in the ring, as the mask below
    // shows.
    mem.m.totalAmostras = inicio;
    mem.m.numEventos = 300;
    FonteRoteiro fonte;
    fonte.roteiro = {{leituraContinua, 100}, {leituraBloco, 20}, {leituraPerdida, 0}};
    const nucleo::AjustesAquisicao a = comCanal0(21);
    nucleo::gravarAjustes(mem.m, a);
    const double antes = plataforma::instanteParede();
    LacoEmThread laco(mem, fonte);
    // 303 is the 300 old events plus start, block and gap; the 100 continuous samples raise no
    // event of their own.
    ASSERT_TRUE(ateQue([&] { return mem.eventos() == 303; }));
    laco.parar();

    EXPECT_EQ(mem.total(), inicio + 120);
    const nucleo::EventoAquisicao& e0 = mem.evento(300);
    EXPECT_EQ(e0.tipo, TipoEvento::inicio);
    EXPECT_EQ(e0.posicao, inicio);
    EXPECT_EQ(e0.valor, 500000.0);  // a taxa que a fonte devolveu
    EXPECT_EQ(e0.ajustes, a);
    EXPECT_GE(e0.instante, antes - 1.0);
    EXPECT_LE(e0.instante, plataforma::instanteParede() + 1.0);
    const nucleo::EventoAquisicao& e1 = mem.evento(301);
    EXPECT_EQ(e1.tipo, TipoEvento::bloco);
    EXPECT_EQ(e1.posicao, inicio + 100);  // o bloco começa depois das 100 contínuas
    EXPECT_EQ(e1.valor, 500000.0);
    const nucleo::EventoAquisicao& e2 = mem.evento(302);
    EXPECT_EQ(e2.tipo, TipoEvento::lacuna);
    EXPECT_EQ(e2.posicao, inicio + 120);
    // A gap event carries the nominal rate, 250 / 0.02 s = 12500, and not the 500000 that the
    // source returned.
    EXPECT_EQ(e2.valor, 12500.0);  // taxa nominal da base de tempo: 250 por divisão de 20 ms
    // A gap counts as a loss, not as a drop of the device.
    EXPECT_EQ(plataforma::lerAtomico(mem.m.perdas), 1);
    EXPECT_EQ(plataforma::lerAtomico(mem.m.quedas), 0);

    // As 120 amostras dão a volta no anel: 10 no fim, 110 no começo, nos quatro canais.
    for (int c = 0; c < 4; ++c) {
        for (std::uint64_t i = 0; i < 120; ++i) {
            const std::uint64_t indice = (inicio + i) & nucleo::mascaraAnel;
            // The source numbers its samples from 0 whatever the total was, so position inicio + i
            // holds code i.
            ASSERT_EQ(mem.m.aneis[c][indice], codigoDe(c, i)) << "canal " << c << " amostra " << i;
        }
    }
    const nucleo::EstadoAquisicao s = mem.situacao();
    EXPECT_EQ(s.estado, SituacaoAquisicao::adquirindo);
    EXPECT_EQ(s.mensagem, "falsa");
}

TEST(LacoAquisicao, RegravacaoIgualNaoReaplicaEParadoNaoLe) {
    Memoria mem;
    FonteRoteiro fonte;
    nucleo::AjustesAquisicao a = comCanal0();
    nucleo::gravarAjustes(mem.m, a);
    LacoEmThread laco(mem, fonte);
    ASSERT_TRUE(ateQue([&] { return mem.eventos() == 1 && fonte.leituras > 0; }));

    nucleo::gravarAjustes(mem.m, a);  // sequência nova, mesmas 28 palavras
    const int leituras = fonte.leituras;
    // Twenty more reads give the loop time to notice the new sequence. It has to compare the
    // contents to avoid a second aplicar and a second event.
    ASSERT_TRUE(ateQue([&] { return fonte.leituras > leituras + 20; }));
    EXPECT_EQ(fonte.aplicacoes, 1);
    EXPECT_EQ(mem.eventos(), 1u);

    a.rodando = 0;
    nucleo::gravarAjustes(mem.m, a);
    ASSERT_TRUE(ateQue([&] { return mem.situacao().estado == SituacaoAquisicao::parado; }));
    EXPECT_EQ(mem.situacao().mensagem, "");
    const int parado = fonte.leituras;
    const std::int32_t pulso = mem.pulso();
    ASSERT_TRUE(ateQue([&] { return mem.pulso() > pulso + 5; }));
    EXPECT_LE(fonte.leituras, parado + 1);  // no máximo a leitura que já estava em curso

    a.rodando = 1;
    nucleo::gravarAjustes(mem.m, a);
    // Running again counts as a change of settings: aplicar is called a second time, and the event
    // is ajustes because the connection was not lost.
    ASSERT_TRUE(ateQue([&] { return mem.eventos() == 2; }));
    EXPECT_EQ(mem.evento(1).tipo, TipoEvento::ajustes);
    EXPECT_EQ(fonte.aplicacoes, 2);
    EXPECT_EQ(mem.situacao().estado, SituacaoAquisicao::adquirindo);
}

TEST(LacoAquisicao, AparelhoPerdidoReconectaEOPrimeiroEventoEhDeReconexao) {
    Memoria mem;
    FonteRoteiro fonte;
    // Once the script runs out the source answers with empty reads, so the second connection
    // holds. Position 50 in the reconnection event shows that the total survives the drop.
    fonte.roteiro = {{leituraContinua, 50}, {aquisicao::aparelhoPerdido, 0}};
    nucleo::gravarAjustes(mem.m, comCanal0());
    LacoEmThread laco(mem, fonte);
    ASSERT_TRUE(ateQue([&] { return plataforma::lerAtomico(mem.m.quedas) == 1; }));
    EXPECT_EQ(mem.situacao().mensagem, aquisicao::textoReconectando);
    const std::int32_t pulso = mem.pulso();
    ASSERT_TRUE(ateQue([&] { return mem.eventos() == 2; }));
    EXPECT_GT(mem.pulso(), pulso + 20);  // a espera da reconexão pulsa a cada 50 ms
    laco.parar();
    EXPECT_EQ(fonte.aberturas, 2);
    EXPECT_GE(fonte.fechamentos, 2);
    EXPECT_EQ(mem.evento(0).tipo, TipoEvento::inicio);
    EXPECT_EQ(mem.evento(1).tipo, TipoEvento::reconexao);
    EXPECT_EQ(mem.evento(1).posicao, 50u);
}

TEST(LacoAquisicao, AberturaQueFalhaMostraOMotivoETentaDeNovo) {
    Memoria mem;
    FonteRoteiro fonte;
    // The first opening fails and the second works. Nothing was connected before, so no drop is
    // counted and the first event is inicio rather than reconexao.
    fonte.falhasDeAbertura = 1;
    nucleo::gravarAjustes(mem.m, comCanal0());
    LacoEmThread laco(mem, fonte);
    EXPECT_TRUE(ateQue([&] {
        const nucleo::EstadoAquisicao e = mem.situacao();
        return e.estado == SituacaoAquisicao::procurando && e.mensagem == "sem aparelho";
    }));
    ASSERT_TRUE(ateQue([&] { return mem.situacao().estado == SituacaoAquisicao::adquirindo; }));
    laco.parar();
    EXPECT_EQ(fonte.aberturas, 2);
    EXPECT_EQ(plataforma::lerAtomico(mem.m.quedas), 0);
    EXPECT_EQ(mem.evento(0).tipo, TipoEvento::inicio);
}

TEST(LacoAquisicao, AjustesRecusadosComCanalLigadoContamQueda) {
    Memoria mem;
    FonteRoteiro fonte;
    // With a channel on, a refusal is treated as a drop of the device, with no event and no read.
    // The demonstration test below shows the other case: with no channel on, the loop stays in the
    // error state and counts no drop.
    fonte.aceitaAjustes = false;
    nucleo::gravarAjustes(mem.m, comCanal0());
    LacoEmThread laco(mem, fonte);
    ASSERT_TRUE(ateQue([&] { return plataforma::lerAtomico(mem.m.quedas) == 1; }));
    laco.parar();
    EXPECT_EQ(fonte.leituras, 0);
    EXPECT_EQ(mem.eventos(), 0u);
}

TEST(LacoAquisicao, DemonstracaoPublicaNaTaxaEFicaParadaSemCanais) {
    Memoria mem;
    aquisicao::Demo fonte;
    const nucleo::AjustesAquisicao a = comCanal0(21);
    nucleo::gravarAjustes(mem.m, a);
    LacoEmThread laco(mem, fonte);
    // 2500 samples at 12500 per second take 0.2 s, well inside the wait.
    ASSERT_TRUE(ateQue([&] { return mem.total() >= 2500; }));
    EXPECT_EQ(mem.evento(0).tipo, TipoEvento::inicio);
    EXPECT_EQ(mem.evento(0).valor, 12500.0);
    EXPECT_EQ(mem.evento(0).ajustes, a);
    EXPECT_EQ(mem.situacao().estado, SituacaoAquisicao::adquirindo);
    EXPECT_EQ(mem.situacao().mensagem, "");

    // Todos os canais desligados: a demonstração recusa, o estado fica 4 com o motivo, sem queda.
    nucleo::gravarAjustes(mem.m, nucleo::AjustesAquisicao{});
    ASSERT_TRUE(ateQue([&] { return mem.situacao().estado == SituacaoAquisicao::erro; }));
    EXPECT_EQ(mem.situacao().mensagem, "Ligue pelo menos um canal");
    const std::uint64_t total = mem.total();
    const std::int32_t pulso = mem.pulso();
    // More than ten further pulses with the same total show a loop that is alive but publishes no
    // samples.
    ASSERT_TRUE(ateQue([&] { return mem.pulso() > pulso + 10; }));
    EXPECT_EQ(mem.total(), total);
    EXPECT_EQ(mem.situacao().estado, SituacaoAquisicao::erro);
    EXPECT_EQ(plataforma::lerAtomico(mem.m.quedas), 0);
}

TEST(LacoAquisicao, DemonstracaoComBlocosEnormesSeguePulsandoEAtendeASaida) {
    Memoria mem;
    aquisicao::Demo fonte;
    nucleo::AjustesAquisicao a = comCanal0(0);
    a.canais[1].ligado = 1;
    a.modoRapido = 1;
    // These are the largest values of a 32-bit int: a read that tried to build such a block whole
    // would hold up both the pulse and the exit.
    a.amostras = 2147483647;
    a.fotosPorSegundo = 2147483647;
    a.fonteDisparo = 1;
    a.nivelDisparo = 131;
    a.bordaDescida = 1;
    nucleo::gravarAjustes(mem.m, a);
    LacoEmThread laco(mem, fonte);
    ASSERT_TRUE(ateQue([&] { return mem.situacao().estado == SituacaoAquisicao::adquirindo; }));
    // Cada leitura faz uma parte do bloco: o pulso segue bem mais frequente que o vigia
    // do programa principal pede, e o pedido de saída é atendido.
    for (int vez = 0; vez < 3; ++vez) {
        const std::int32_t pulso = mem.pulso();
        ASSERT_TRUE(ateQue([&] { return mem.pulso() > pulso + 5; }, 2000)) << vez;
    }
    // Written directly instead of calling parar, which joins without a time limit and would hang
    // the test if the loop did not react.
    plataforma::gravarAtomico(mem.m.sair, 1);
    EXPECT_TRUE(ateQue([&] { return laco.acabou.load(); }, 2000));
}

TEST(LacoAquisicao, TerminaQuandoOPaiAcaba) {
    plataforma::Processo filho;
    std::string erro;
    // The loop watches this child as if it were its parent, so the test can end the parent without
    // ending itself. The 30 s sleep outlasts the wait for the first reads.
    ASSERT_TRUE(filho.iniciar("/bin/sleep", {"30"}, erro)) << erro;
    plataforma::ProcessoVigiado pai;
    ASSERT_TRUE(pai.abrir(filho.pid(), erro)) << erro;
    Memoria mem;
    FonteRoteiro fonte;
    nucleo::gravarAjustes(mem.m, comCanal0());
    LacoEmThread laco(mem, fonte, &pai);
    ASSERT_TRUE(ateQue([&] { return fonte.leituras > 5; }));
    EXPECT_FALSE(laco.acabou);
    filho.matar();
    ASSERT_TRUE(filho.esperar(2000));
    EXPECT_TRUE(ateQue([&] { return laco.acabou.load(); }));
    // The exit request is still 0, so the end of the parent is what stopped the loop. The check
    // has to come before parar, which writes 1.
    EXPECT_EQ(plataforma::lerAtomico(mem.m.sair), 0);
    laco.parar();
    EXPECT_EQ(fonte.fechamentos, 1);
}
