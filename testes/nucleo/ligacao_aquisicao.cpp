/*
 * Exercises LigacaoAquisicao from two sides: as supervisor of a child process and as reader of the
 * memory block shared with that child. The supervision tests call atualizar, which starts the
 * child, watches its pulse and restarts it; most move a fake clock by hand to just before and
 * exactly on a deadline, while ateQue gives the real child time to act. The reading tests start no
 * child: Escritor puts samples and events in the block, and lerAmostras carries them into a
 * Historico whose sections are then checked. The link creates the block, so it must exist before
 * an Escritor opens it by name.
 */
#include "nucleo/ligacao_aquisicao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "nucleo/historico.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"

using namespace nucleo;

namespace {

// Relógio falso instalado enquanto o objeto vive.
struct ComRelogioFalso {
    plataforma::RelogioFalso relogio{1000, 1.7e9};
    // The global clock points into this object, so declare it before the link: destruction runs in
    // reverse, and the link then closes while the pointer is still valid.
    ComRelogioFalso() { plataforma::usarRelogioFalso(&relogio); }
    ~ComRelogioFalso() { plataforma::usarRelogioFalso(nullptr); }
};

// Faz o papel do processo de aquisição sobre o bloco da ligação.
struct Escritor {
    plataforma::MemoriaCompartilhada mapa;
    MemoriaAquisicao* m = nullptr;

    // Opens the block by name and does not create it, so the link that owns the name has to be
    // built first. m points into mapa and is good for as long as this object lives.
    explicit Escritor(const std::string& nome) {
        std::string erro;
        EXPECT_TRUE(mapa.abrir(nome, tamanhoMemoria, erro)) << erro;
        m = static_cast<MemoriaAquisicao*>(mapa.dados());
    }
    // Sample i of the call gets the code base + 10 * c + i, cut to 8 bits, so a test can tell
    // channel and position from the value: base 7, channel 2, i = 5 gives 32. All four channels
    // are written, even those the current settings have switched off.
    void amostras(std::uint64_t n, std::uint8_t base = 0) {
        const std::uint64_t total = m->totalAmostras;
        for (std::uint64_t i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                m->aneis[c][(total + i) & mascaraAnel] = static_cast<std::uint8_t>(base + 10 * c + i);
        // The total goes up after the codes are in the ring, so a reader that sees the new total
        // finds the samples already there.
        plataforma::gravarAtomico(m->totalAmostras, total + n);
    }
    void evento(TipoEvento tipo, double taxa, double instante, const AjustesAquisicao& a = {},
                std::uint64_t posicao = ~0ull) {
        EventoAquisicao e;
        // ~0ull stands for "at the current total": the event then applies from the next sample
        // written. Passing a position allows an event ahead of the samples.
        e.posicao = posicao == ~0ull ? m->totalAmostras : posicao;
        e.valor = taxa;
        e.instante = instante;
        e.tipo = tipo;
        e.ajustes = a;
        std::memcpy(&m->eventos[m->numEventos & mascaraEventos], &e, sizeof e);
        // Same order as for samples: the record is copied to its slot first, and the counter
        // announces it afterwards.
        plataforma::gravarAtomico(m->numEventos, m->numEventos + 1);
    }
};

// Bit c switches channel c on, so 0b0101 turns on CH1 and CH3; the other settings keep their
// defaults.
AjustesAquisicao comCanais(int ligados) {
    AjustesAquisicao a;
    for (int c = 0; c < 4; ++c) a.canais[c].ligado = (ligados >> c) & 1;
    return a;
}

// Chama atualizar (relógio parado) até a condição valer; o filho corre em tempo real.
bool ateQue(LigacaoAquisicao& lig, Historico& h, const std::function<bool()>& condicao) {
    // At most 5000 tries with 2 ms pauses, so about 10 s of real waiting before giving up. Under a
    // fake clock the link sees no time pass here, so its own deadlines cannot expire during the
    // wait.
    for (int i = 0; i < 5000; ++i) {
        lig.atualizar(h);
        if (condicao()) return true;
        plataforma::dormirMs(2);
    }
    return false;
}

// The test program itself is launched as the child. The tests pick its behaviour with
// definirEtapa: 0 pulses normally, 1 exits with code 3, 2 stays alive without pulsing, 3 ignores
// the request to leave.
std::filesystem::path filhoFalso() { return plataforma::caminhoDoPrograma(); }

}  // namespace

TEST(LigacaoAquisicao, CriaBlocoComAssinaturaEAjustesSoQuandoMudam) {
    LigacaoAquisicao lig(filhoFalso(), false);
    ASSERT_TRUE(lig.aberta());
    const std::string prefixo = "voltrilha-" + std::to_string(plataforma::idDoProcesso()) + "-";
    EXPECT_EQ(lig.nomeDaMemoria().compare(0, prefixo.size(), prefixo), 0);
    Escritor e(lig.nomeDaMemoria());
    std::string erro;
    EXPECT_TRUE(conferirMemoria(*e.m, erro)) << erro;
    EXPECT_EQ(e.m->seqAjustes, 0u);

    lig.enviarAjustes(AjustesAquisicao{});  // o primeiro vai mesmo igual ao padrão
    lig.enviarAjustes(AjustesAquisicao{});
    // Each send that is accepted raises the sequence by 2, so the repeated one left it alone: 0,
    // then 2, and 4 after the real change below.
    EXPECT_EQ(e.m->seqAjustes, 2u);
    AjustesAquisicao outro;
    outro.rodando = 0;
    lig.enviarAjustes(outro);
    EXPECT_EQ(e.m->seqAjustes, 4u);
    EXPECT_EQ(e.m->ajustes, outro);

    lig.definirEtapa(4);
    EXPECT_EQ(e.m->etapaDemo, 4);
}

TEST(LigacaoAquisicao, RemoveBlocoDeixadoPorExecucaoQueCaiu) {
    plataforma::Processo morto;
    std::string erro;
    ASSERT_TRUE(morto.iniciar("/bin/true", {}, erro)) << erro;
    // The name carries the pid of a process that has really ended by the time the link is built;
    // that is what marks the block as a leftover. The link's own block, named with a living pid,
    // must survive the same cleanup.
    const std::string sobra = "voltrilha-" + std::to_string(morto.pid()) + "-123";
    ASSERT_TRUE(morto.esperar(5000));
    plataforma::MemoriaCompartilhada bloco;
    ASSERT_EQ(bloco.criar(sobra, 4096, erro), plataforma::Criacao::criada) << erro;
    LigacaoAquisicao lig(filhoFalso(), false);
    EXPECT_FALSE(plataforma::memoriaExiste(sobra));
    EXPECT_TRUE(plataforma::memoriaExiste(lig.nomeDaMemoria()));
}

TEST(LigacaoAquisicao, DuasLigacoesNoMesmoMilissegundoTemNomesDiferentes) {
    // With the clock stopped both links see the same millisecond, so the time alone cannot keep
    // their names apart.
    ComRelogioFalso relogio;
    LigacaoAquisicao a(filhoFalso(), false), b(filhoFalso(), false);
    ASSERT_TRUE(a.aberta());
    ASSERT_TRUE(b.aberta());
    EXPECT_NE(a.nomeDaMemoria(), b.nomeDaMemoria());
}

TEST(LigacaoAquisicao, PrimeiroTiqueIniciaFilhoEReinicioVem2sDepois) {
    ComRelogioFalso relogio;
    Historico h(12);
    auto lig = std::make_unique<LigacaoAquisicao>(filhoFalso(), false);
    lig->atualizar(h);
    const int primeiro = lig->pidDoFilho();
    ASSERT_GT(primeiro, 0);
    EXPECT_EQ(lig->estado().reinicios, 0);
    ASSERT_TRUE(ateQue(*lig, h, [&] { return lig->estado().estado == SituacaoAquisicao::adquirindo; }));
    EXPECT_EQ(lig->estado().mensagem, "Filho falso");

    lig->definirEtapa(1);  // já pulsou: a queda não é falha imediata
    ASSERT_TRUE(ateQue(*lig, h, [&] { return lig->pidDoFilho() == 0; }));
    EXPECT_EQ(lig->estado().estado, SituacaoAquisicao::nenhuma);
    // The 2000 ms count from the tick that noticed the exit, and the clock has not moved since
    // then: 1999 must do nothing and one more millisecond must restart.
    relogio.relogio.ms += 1999;
    lig->atualizar(h);
    EXPECT_EQ(lig->pidDoFilho(), 0);
    // Set before the restart is due, otherwise the new child would read stage 1 and quit as well.
    lig->definirEtapa(0);
    relogio.relogio.ms += 1;
    lig->atualizar(h);
    EXPECT_GT(lig->pidDoFilho(), 0);
    EXPECT_NE(lig->pidDoFilho(), primeiro);
    EXPECT_EQ(lig->estado().reinicios, 1);
    EXPECT_EQ(lig->falhasSeguidasDoFilho(), 0);

    // Fechar: pedido de saída atendido, sem filho nem bloco depois.
    const int pid = lig->pidDoFilho();
    const std::string nome = lig->nomeDaMemoria();
    // Destroying the link ends the child and removes the block, which is why pid and name were
    // saved beforehand.
    lig.reset();
    EXPECT_FALSE(plataforma::processoExiste(pid));
    EXPECT_FALSE(plataforma::memoriaExiste(nome));
}

TEST(LigacaoAquisicao, PulsoParadoPor7999msNaoReiniciaE8000msSim) {
    ComRelogioFalso relogio;
    Historico h(12);
    LigacaoAquisicao lig(filhoFalso(), false);
    lig.atualizar(h);
    ASSERT_TRUE(ateQue(lig, h, [&] { return lig.estado().mensagem == "Filho falso"; }));
    // The child must have pulsed before it goes silent; the test after this one covers a child
    // that never pulses.
    lig.definirEtapa(2);
    ASSERT_TRUE(ateQue(lig, h, [&] { return lig.estado().mensagem == "sem pulso"; }));
    lig.atualizar(h);  // último pulso visto neste instante
    const int pid = lig.pidDoFilho();

    relogio.relogio.ms += 7999;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), pid);
    relogio.relogio.ms += 1;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), 0);
    EXPECT_FALSE(plataforma::processoExiste(pid));
    EXPECT_EQ(lig.estado().estado, SituacaoAquisicao::nenhuma);

    lig.definirEtapa(0);
    // The restart delay runs from the moment the silent child was killed, not from its last pulse.
    relogio.relogio.ms += 1999;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), 0);
    relogio.relogio.ms += 1;
    lig.atualizar(h);
    EXPECT_GT(lig.pidDoFilho(), 0);
    EXPECT_EQ(lig.estado().reinicios, 1);
}

TEST(LigacaoAquisicao, FilhoQueNuncaPulsaEhMortoAos8s) {
    ComRelogioFalso relogio;
    Historico h(12);
    LigacaoAquisicao lig(filhoFalso(), false);
    // Set before the first tick, so the child finds stage 2 from the start. With no pulse to count
    // from, the 8000 ms run from the launch, and the death counts as a failure in a row.
    lig.definirEtapa(2);
    lig.atualizar(h);
    const int pid = lig.pidDoFilho();
    ASSERT_GT(pid, 0);
    relogio.relogio.ms += 7999;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), pid);
    relogio.relogio.ms += 1;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), 0);
    EXPECT_EQ(lig.falhasSeguidasDoFilho(), 1);
}

// Programa ausente: a causa aparece, as tentativas se espaçam e só a primeira
// repetição conta como reinício (uma linha no registro de eventos).
TEST(LigacaoAquisicao, ProgramaAusenteMostraCausaEEspacaTentativas) {
    ComRelogioFalso relogio;
    Historico h(12);
    LigacaoAquisicao lig("/nao/existe/aquisicao", false);
    ASSERT_TRUE(lig.aberta());
    const std::uint64_t t0 = relogio.relogio.ms;
    lig.atualizar(h);
    EXPECT_EQ(lig.falhasSeguidasDoFilho(), 1);
    // A single failure does not raise the error state yet; the causes are checked after repeated
    // ones.
    EXPECT_EQ(lig.estado().estado, SituacaoAquisicao::nenhuma);

    // Instantes das tentativas seguintes, contados do primeiro tique.
    const std::uint64_t tentativas[] = {2000, 6000, 14000, 30000, 60000, 90000};
    std::uint64_t anterior = 0;
    int falhas = 1;
    // The gaps between attempts are 2, 4, 8, 16, 30 and 30 s: doubling, with a ceiling of 30 s.
    // Each is checked 1 ms early, when the count must stand still, and on time, when it must grow
    // by one, ending at 7.
    for (std::uint64_t t : tentativas) {
        relogio.relogio.ms = t0 + t - 1;
        lig.atualizar(h);
        EXPECT_EQ(lig.falhasSeguidasDoFilho(), falhas) << "antes de " << t << " (depois de " << anterior << ")";
        relogio.relogio.ms = t0 + t;
        lig.atualizar(h);
        EXPECT_EQ(lig.falhasSeguidasDoFilho(), ++falhas) << t;
        anterior = t;
    }
    const EstadoAquisicao e = lig.estado();
    EXPECT_EQ(e.estado, SituacaoAquisicao::erro);
    EXPECT_EQ(e.mensagem, "Processo de aquisição: programa não encontrado (/nao/existe/aquisicao)");
    // Six retries took place, yet the counter stays at 1.
    EXPECT_EQ(e.reinicios, 1);
}

TEST(LigacaoAquisicao, FalhaImediataRepetidaMostraCodigoEPassaQuandoOFilhoPulsa) {
    ComRelogioFalso relogio;
    Historico h(12);
    LigacaoAquisicao lig(filhoFalso(), false);
    // From the first launch the child exits before pulsing, so each exit counts as an immediate
    // failure. The second one in a row turns the state to erro and shows the exit code.
    lig.definirEtapa(1);
    lig.atualizar(h);
    ASSERT_TRUE(ateQue(lig, h, [&] { return lig.pidDoFilho() == 0; }));
    relogio.relogio.ms += 2000;
    lig.atualizar(h);
    ASSERT_TRUE(ateQue(lig, h, [&] { return lig.pidDoFilho() == 0; }));
    EXPECT_EQ(lig.estado().estado, SituacaoAquisicao::erro);
    EXPECT_EQ(lig.estado().mensagem, "Processo de aquisição: terminou com o código 3");
    EXPECT_EQ(lig.estado().reinicios, 1);

    lig.definirEtapa(0);
    // After two failures the wait has doubled to 4000 ms.
    relogio.relogio.ms += 3999;
    lig.atualizar(h);
    EXPECT_EQ(lig.pidDoFilho(), 0);
    relogio.relogio.ms += 1;
    lig.atualizar(h);
    EXPECT_GT(lig.pidDoFilho(), 0);
    EXPECT_EQ(lig.estado().reinicios, 1);  // repetição da mesma falha não conta
    ASSERT_TRUE(ateQue(lig, h, [&] { return lig.estado().estado == SituacaoAquisicao::adquirindo; }));
    EXPECT_EQ(lig.estado().mensagem, "Filho falso");
    // The first pulse seen clears both the error message and the run of failures, so a later
    // failure starts again from the short delay.
    EXPECT_EQ(lig.falhasSeguidasDoFilho(), 0);
}

TEST(LigacaoAquisicao, FilhoQueIgnoraOPedidoDeSaidaEhMortoAoFechar) {
    Historico h(12);
    // The second argument reaches the child as --demo, which it echoes in its message. This test
    // runs on the real clock.
    auto lig = std::make_unique<LigacaoAquisicao>(filhoFalso(), true);
    lig->definirEtapa(3);
    lig->atualizar(h);
    // Wait until the child is up and pulsing, so that closing really meets a process that ignores
    // the request.
    ASSERT_TRUE(ateQue(*lig, h, [&] { return lig->estado().estado == SituacaoAquisicao::adquirindo; }));
    EXPECT_EQ(lig->estado().mensagem, "Filho falso --demo");
    const int pid = lig->pidDoFilho();
    const std::string nome = lig->nomeDaMemoria();
    lig.reset();
    EXPECT_FALSE(plataforma::processoExiste(pid));
    EXPECT_FALSE(plataforma::memoriaExiste(nome));
}

// Member order matters: lig creates the block and escritor then opens it by name. These tests call
// lerAmostras directly and never atualizar, so no child runs and escritor is the sole writer. The
// history holds 2^23 = 8388608 samples, enough for the large jumps below without discarding.
class LeitorDaLigacao : public ::testing::Test {
protected:
    LigacaoAquisicao lig{filhoFalso(), false};
    Escritor escritor{lig.nomeDaMemoria()};
    Historico h{23};
};

TEST_F(LeitorDaLigacao, AmostrasAntesDoPrimeiroEventoSaoDescartadas) {
    escritor.amostras(100);
    lig.lerAmostras(h);
    EXPECT_EQ(h.fim(), 0u);
    // The event sits at position 100 of the shared ring, but the history numbers its own samples:
    // position 100 becomes index 0, since the first 100 were dropped.
    escritor.evento(TipoEvento::inicio, 1000.0, 50.0, comCanais(0b0101));
    escritor.amostras(30, 7);
    lig.lerAmostras(h);
    ASSERT_EQ(h.fim(), 30u);
    ASSERT_EQ(h.trechos().size(), 1u);
    EXPECT_EQ(h.trechos()[0].taxa, 1000.0);
    EXPECT_EQ(h.trechos()[0].instante, 50.0);
    EXPECT_EQ(h.trechos()[0].motivo, 0);
    // CH1 e CH3 ligados; CH2 e CH4 recebem zeros.
    EXPECT_EQ(h.anel(0)[5], 7 + 5);
    EXPECT_EQ(h.anel(2)[5], 7 + 20 + 5);
    EXPECT_EQ(h.anel(1)[5], 0);
    EXPECT_EQ(h.anel(3)[5], 0);
}

TEST_F(LeitorDaLigacao, TrechosComecamNasPosicoesDosEventosMesmoCruzandoOFimDoAnel) {
    // Starts 8 slots before the end of the ring. The 4 + 2 samples under the first settings leave
    // 2 slots, so of the next 16 two go at the end and 14 from slot 0. In the history they are
    // simply 6..21.
    escritor.m->totalAmostras = amostrasPorAnel - 8;
    escritor.evento(TipoEvento::inicio, 1000.0, 10.0, comCanais(0b1111));
    escritor.amostras(4, 1);
    lig.lerAmostras(h);
    AjustesAquisicao mudados = comCanais(0b0001);
    mudados.baseTempo = 20;
    escritor.amostras(2, 100);  // ainda sob os ajustes antigos
    escritor.evento(TipoEvento::ajustes, 500.0, 20.0, mudados);
    escritor.amostras(16, 50);  // cruza o fim do anel
    lig.lerAmostras(h);

    ASSERT_EQ(h.trechos().size(), 2u);
    EXPECT_EQ(h.trechos()[1].primeiro, 6u);
    EXPECT_EQ(h.trechos()[1].fim, 22u);
    EXPECT_EQ(h.trechos()[1].motivo, 1);
    EXPECT_EQ(h.trechos()[1].ajustes, mudados);
    // Index 5 is the second sample of the base 100 batch on channel 1: 100 + 10 + 1 = 111.
    EXPECT_EQ(h.anel(1)[5], 100 + 10 + 1);  // CH2 ainda ligado antes do evento
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(h.anel(0)[6 + i], 50 + i) << i;
        EXPECT_EQ(h.anel(1)[6 + i], 0) << i;
    }
}

TEST_F(LeitorDaLigacao, EventoAlemDoTotalEsperaOProximoTique) {
    escritor.evento(TipoEvento::inicio, 1000.0, 0.0, comCanais(1));
    escritor.amostras(10);
    lig.lerAmostras(h);
    // Position 20 lies ahead of the total, which reaches only 15. The event stays pending and
    // those samples join the open section; when the total reaches 23, the section is cut at 20, so
    // 15..19 still belong to the old one.
    escritor.evento(TipoEvento::bloco, 2000.0, 1.0, comCanais(1), 20);
    escritor.amostras(5);
    lig.lerAmostras(h);
    EXPECT_EQ(h.fim(), 15u);
    EXPECT_EQ(h.trechos().size(), 1u);
    escritor.amostras(8);
    lig.lerAmostras(h);
    ASSERT_EQ(h.trechos().size(), 2u);
    EXPECT_EQ(h.trechos()[1].primeiro, 20u);
    EXPECT_EQ(h.trechos()[1].motivo, 6);
    EXPECT_EQ(h.fim(), 23u);
}

TEST_F(LeitorDaLigacao, AtrasoDeAmostrasPulaParaTrasDoTotalComTrechoDePerda) {
    escritor.evento(TipoEvento::inicio, 1e6, 100.0, comCanais(1));
    escritor.m->totalAmostras = 2000000;
    lig.lerAmostras(h);
    ASSERT_EQ(h.fim(), 2000000u);
    // The reader is now 8000000 samples behind, so it resumes 0x400000 (4194304) before the total,
    // at 5805696. The skipped samples leave no gap in the history's indices: the loss section
    // starts at 2000000, while its instant does advance, by 5805696 / 1e6 s from the start.
    escritor.m->totalAmostras = 10000000;
    lig.lerAmostras(h);
    ASSERT_EQ(h.trechos().size(), 2u);
    const TrechoHist& perda = h.trechos()[1];
    EXPECT_EQ(perda.motivo, 4);
    EXPECT_EQ(perda.primeiro, 2000000u);
    EXPECT_DOUBLE_EQ(perda.instante, 100.0 + 5805696 / 1e6);
    EXPECT_EQ(h.fim(), 2000000u + 0x400000);
}

TEST_F(LeitorDaLigacao, SaltoSobreUmEventoVaiParaOTrechoDoEvento) {
    escritor.evento(TipoEvento::inicio, 1e6, 0.0, comCanais(1));
    // Reading now opens the first section with no samples in it, which is what lets the loss
    // section replace it later.
    lig.lerAmostras(h);
    escritor.m->totalAmostras = 5000000;
    escritor.evento(TipoEvento::ajustes, 2e6, 7.0, comCanais(1));  // fica antes do ponto do salto
    escritor.m->totalAmostras = 12000000;
    lig.lerAmostras(h);
    ASSERT_EQ(h.trechos().size(), 1u);  // o trecho vazio do início dá lugar ao de perda
    EXPECT_EQ(h.trechos()[0].motivo, 4);
    EXPECT_EQ(h.trechos()[0].taxa, 2e6);
    // The jump lands at 12000000 - 4194304 = 7805696, past the event at 5000000. Rate and instant
    // therefore come from that event: 2805696 samples at 2e6 per second after 7.0, about 8.403.
    EXPECT_DOUBLE_EQ(h.trechos()[0].instante, 7.0 + (12000000.0 - 0x400000 - 5000000.0) / 2e6);
    EXPECT_EQ(h.fim(), std::uint64_t{0x400000});
}

// Um evento com taxa sem sentido, ou com um instante que não é um número, não abre trecho:
// as amostras dele ficam de fora e contam como perda, e o próximo evento bom segue normalmente.
TEST(LigacaoAquisicaoTaxa, EventoComTaxaOuInstanteRuimEhRecusadoEContaComoPerda) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double taxa;
        double instante;
    } casos[] = {{1e24, 11.0}, {inf, 11.0}, {nan, 11.0}, {-inf, 11.0}, {1e12, 11.0}, {-1.0, 11.0},
                 {1000.0, nan}, {1000.0, inf}, {1000.0, -inf}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.taxa << " " << c.instante);
        // A new link for each case, so the refusal and loss counters start from zero.
        LigacaoAquisicao lig{filhoFalso(), false};
        Escritor escritor{lig.nomeDaMemoria()};
        Historico h{16};
        escritor.evento(TipoEvento::inicio, 1000.0, 10.0, comCanais(1));
        escritor.amostras(10);
        escritor.evento(TipoEvento::ajustes, c.taxa, c.instante, comCanais(1));
        escritor.amostras(20);
        lig.lerAmostras(h);
        // The 20 samples after the refused event are dropped rather than added to the previous
        // section, whose rate may no longer apply to them.
        EXPECT_EQ(h.fim(), 10u);
        ASSERT_EQ(h.trechos().size(), 1u);
        EXPECT_EQ(h.trechos()[0].taxa, 1000.0);
        EXPECT_EQ(lig.eventosRecusadosDoFilho(), 1);
        // The loss counts once per refused event, not once per dropped sample.
        EXPECT_EQ(lig.estado().perdas, 1);
        escritor.evento(TipoEvento::ajustes, 2000.0, 12.0, comCanais(1));
        escritor.amostras(5);
        lig.lerAmostras(h);
        EXPECT_EQ(h.fim(), 15u);
        ASSERT_EQ(h.trechos().size(), 2u);
        EXPECT_EQ(h.trechos()[1].taxa, 2000.0);
        // The good event is at ring position 30, but its section follows on at index 10, right
        // after the last sample kept.
        EXPECT_EQ(h.trechos()[1].primeiro, 10u);
    }
}

// V/div e zero fora da faixa chegam ao trecho já limitados: a escala nunca faz contas com
// eles (o zero -2147483648 estouraria ao ser negado).
TEST(LigacaoAquisicaoTaxa, CanaisForaDaFaixaEntramLimitados) {
    LigacaoAquisicao lig{filhoFalso(), false};
    Escritor escritor{lig.nomeDaMemoria()};
    Historico h{16};
    AjustesAquisicao a = comCanais(15);
    a.canais[0].zero = std::numeric_limits<std::int32_t>::min();
    a.canais[1].zero = std::numeric_limits<std::int32_t>::max();
    a.canais[2].vdiv = -5;
    a.canais[3].vdiv = 99;
    escritor.evento(TipoEvento::inicio, 1000.0, 10.0, a);
    escritor.amostras(10);
    lig.lerAmostras(h);
    ASSERT_EQ(h.trechos().size(), 1u);
    const auto& canais = h.trechos()[0].ajustes.canais;
    // zero is held to 0..255 and vdiv to 0..11. Unlike a bad rate, such values do not cause a
    // refusal: the samples enter and the refusal counter stays at 0. Channel 2 shows that an
    // in-range zero, 127, passes unchanged.
    EXPECT_EQ(canais[0].zero, 0);
    EXPECT_EQ(canais[1].zero, 255);
    EXPECT_EQ(canais[2].vdiv, 0);
    EXPECT_EQ(canais[3].vdiv, 11);
    EXPECT_EQ(canais[2].zero, 127);
    EXPECT_EQ(lig.eventosRecusadosDoFilho(), 0);
}

// Event i sits at position i with one sample after it, so event number, instant and history index
// coincide.
TEST_F(LeitorDaLigacao, AtrasoDeEventosContinuaA128DoFim) {
    for (int i = 0; i < 100; ++i) {
        escritor.evento(TipoEvento::ajustes, 1000.0, i, comCanais(1));
        escritor.amostras(1);
    }
    lig.lerAmostras(h);
    EXPECT_EQ(h.trechos().size(), 100u);
    for (int i = 100; i < 300; ++i) {  // o 257.º registro reusa a posição 0
        escritor.evento(TipoEvento::ajustes, 1000.0, i, comCanais(1));
        escritor.amostras(1);
    }
    lig.lerAmostras(h);
    // 200 events were pending, so reading resumes at 300 - 128 = 172 and events 100..171 are
    // skipped: 100 old sections plus 128 new ones. No samples are lost; the 72 under the skipped
    // events extend section 99.
    ASSERT_EQ(h.trechos().size(), 228u);
    EXPECT_EQ(h.trechos()[99].fim - h.trechos()[99].primeiro, 1u + 72u);  // amostras até o evento 172
    EXPECT_EQ(h.trechos()[100].instante, 172.0);
    EXPECT_EQ(h.trechos()[100].primeiro, 172u);
    EXPECT_EQ(h.trechos()[100].motivo, 1);
    EXPECT_EQ(h.trechos().back().instante, 299.0);
}
