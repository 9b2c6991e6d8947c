/*
 * Runs the acquisition program as a child process and judges it by its exit code and by what it
 * writes in a shared memory block. Apart from the option parsing test, which calls lerOpcoes
 * directly, the tests start the program with a block name and a parent pid. Those that expect it
 * to keep running poll the block until a state or count appears, then end it by setting sair or by
 * killing the process given as parent. The device lock tests also point several programs at one
 * lock folder so that they compete for it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "aquisicao/laco.h"
#include "aquisicao/opcoes.h"
#include "principal_apoio.h"

using namespace principal_teste;
using nucleo::SituacaoAquisicao;

namespace {

// The demonstration test expects this rate back as the valor of its start event, so a change to
// baseTempo here must be matched by the 12500.0 there.
nucleo::AjustesAquisicao comCanal0() {
    nucleo::AjustesAquisicao a;
    a.canais[0].ligado = 1;
    a.baseTempo = 21;  // 12.500 amostras por segundo na demonstração
    return a;
}

// Holds the lock folder handed to the programs as XDG_RUNTIME_DIR, so they compete only with
// others given the same folder. Declare it before the processes that use it: locals are destroyed
// in reverse order, so the folder is then removed last. The removal reports file errors through ec
// because an exception must not leave a destructor.
struct PastaDaTrava {
    std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("ondaris-trava-p-" + pidDaqui());
    PastaDaTrava() { std::filesystem::create_directories(pasta); }
    ~PastaDaTrava() {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }
};

// Sem aparelho ligado: a fonte automática procura para sempre, mostrando o motivo.
bool procuraComMotivo(const Bloco& b) {
    // One read serves all three conditions, so state and message come from the same call. The
    // plain textoProcurando is not enough: a different, non-empty message shows that the search
    // has already produced a reason.
    const nucleo::EstadoAquisicao e = b.situacao();
    return e.estado == SituacaoAquisicao::procurando && !e.mensagem.empty() && e.mensagem != aquisicao::textoProcurando;
}

}  // namespace

TEST(ProgramaAquisicao, LerOpcoes) {
    using aquisicao::lerOpcoes;
    // The trailing "x" belongs to no option and is ignored.
    const aquisicao::OpcoesAquisicao o = lerOpcoes({"aquisicao", "--pai", "42", "--demo", "--memoria", "bloco", "x"});
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.memoria, "bloco");
    EXPECT_EQ(o.pai, 42);
    EXPECT_EQ(lerOpcoes({"aquisicao", "--memoria"}).memoria, "");
    EXPECT_EQ(lerOpcoes({"aquisicao", "--pai"}).pai, 0);
    // The pid must be a whole positive number that fits: "12x" gives 0 rather than 12, and
    // 99999999999 is beyond the 32-bit limit of 2147483647. Zero then counts as no parent, which
    // the next test shows is refused.
    EXPECT_EQ(lerOpcoes({"aquisicao", "--pai", "12x"}).pai, 0);
    EXPECT_EQ(lerOpcoes({"aquisicao", "--pai", "-5"}).pai, 0);
    EXPECT_EQ(lerOpcoes({"aquisicao", "--pai", "99999999999"}).pai, 0);
    EXPECT_FALSE(lerOpcoes({"aquisicao", "--Demo", "--MEMORIA", "b"}).demo);
    EXPECT_EQ(lerOpcoes({"aquisicao", "--MEMORIA", "b"}).memoria, "");
    EXPECT_EQ(lerOpcoes({"--demo"}).demo, false);  // o primeiro é o programa
}

TEST(ProgramaAquisicao, SemNomeOuSemPaiSaiComDoisSemTocarNaMemoria) {
    Bloco b;
    const std::vector<unsigned char> antes = b.copia();
    // The block itself is valid and exists, so only the arguments can cause the exit. Each case
    // lacks a usable name or pid; the last one has both, but spells the option in capitals.
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"--memoria", b.nome},
        {"--memoria", b.nome, "--pai", "0"},
        {"--memoria", b.nome, "--pai", "abc"},
        {"--pai", pidDaqui(), "--memoria"},
        {"--memoria", b.nome, "--pai"},
        {"--MEMORIA", b.nome, "--pai", pidDaqui()},
    };
    for (const auto& args : casos) EXPECT_EQ(rodar(args), aquisicao::saidaSemOpcoes) << ::testing::PrintToString(args);
    EXPECT_TRUE(b.copia() == antes);
}

TEST(ProgramaAquisicao, MemoriaOuPaiQueNaoAbremSaiComTres) {
    // nomeNovo returns a name for which no block was created, so opening it has to fail.
    EXPECT_EQ(rodar({"--memoria", nomeNovo(), "--pai", pidDaqui(), "--demo"}), aquisicao::saidaSemAcesso);
    EXPECT_EQ(rodar({"--memoria", "nome/invalido", "--pai", pidDaqui()}), aquisicao::saidaSemAcesso);
    Bloco b;
    const std::vector<unsigned char> antes = b.copia();
    // This is the largest 32-bit pid: it passes the option parsing, but Linux never hands out
    // numbers that high, so no such parent can be found.
    EXPECT_EQ(rodar({"--memoria", b.nome, "--pai", "2147483647", "--demo"}), aquisicao::saidaSemAcesso);
    EXPECT_TRUE(b.copia() == antes);
}

TEST(ProgramaAquisicao, BlocoPequenoOuComAssinaturaOuVersaoErradaSaiComQuatroIntacto) {
    {
        Bloco pequeno(4096);
        // A Bloco smaller than tamanhoMemoria leaves m null, so the bytes go in through mapa.
        // Helpers such as total() or situacao() must not be called on it, since they dereference
        // m.
        std::memcpy(pequeno.mapa.dados(), "VTL1", 4);
        const std::vector<unsigned char> antes = pequeno.copia();
        EXPECT_EQ(rodar({"--memoria", pequeno.nome, "--pai", pidDaqui(), "--demo"}), aquisicao::saidaMemoriaInvalida);
        EXPECT_TRUE(pequeno.copia() == antes);
    }
    // Each pass spoils one field and keeps the other as iniciarMemoria left it, so the exit code
    // can be put down to that field alone.
    for (const bool erraAssinatura : {true, false}) {
        Bloco b;
        if (erraAssinatura)
            std::memcpy(b.m->assinatura, "VTL2", 4);
        else
            b.m->versao = 4;
        // Written before the copy is taken, otherwise the test's own write would show up as a
        // difference.
        nucleo::gravarAjustes(*b.m, comCanal0());
        const std::vector<unsigned char> antes = b.copia();
        EXPECT_EQ(rodar({"--memoria", b.nome, "--pai", pidDaqui(), "--demo"}), aquisicao::saidaMemoriaInvalida);
        EXPECT_TRUE(b.copia() == antes) << (erraAssinatura ? "assinatura" : "versão");
    }
}

TEST(ProgramaAquisicao, DemonstracaoPublicaEContinuaAsContagensAoReiniciar) {
    Bloco b;
    const nucleo::AjustesAquisicao a = comCanal0();
    nucleo::gravarAjustes(*b.m, a);
    plataforma::Processo p = iniciar({"--memoria", b.nome, "--pai", pidDaqui(), "--demo"});
    // 2500 samples are 200 ms of signal at 12,500 per second. Waiting for the event count as well
    // means eventos[0] is filled before it is read.
    ASSERT_TRUE(ateQue([&] { return b.total() >= 2500 && b.eventos() == 1; }));
    const nucleo::EventoAquisicao e = b.m->eventos[0];
    EXPECT_EQ(e.tipo, nucleo::TipoEvento::inicio);
    EXPECT_EQ(e.posicao, 0u);
    EXPECT_EQ(e.valor, 12500.0);
    EXPECT_EQ(e.ajustes, a);
    EXPECT_EQ(b.situacao().estado, SituacaoAquisicao::adquirindo);
    const std::int32_t pulso = b.pulso();
    const std::uint64_t total = b.total();
    // Both counters must move on from the values just read, which shows that the program keeps
    // publishing and did not stop after the first batch.
    ASSERT_TRUE(ateQue([&] { return b.pulso() > pulso + 50 && b.total() > total + 1000; }));
    b.pedirSaida();
    EXPECT_EQ(codigoDeSaida(p), aquisicao::saidaNormal);

    // Um processo novo no mesmo bloco segue do total e do número de eventos deixados.
    const std::uint64_t deixado = b.total();
    // The exit request is still set from the first run and would stop the new process too.
    plataforma::gravarAtomico(b.m->sair, 0);
    plataforma::Processo outro = iniciar({"--memoria", b.nome, "--pai", pidDaqui(), "--demo"});
    ASSERT_TRUE(ateQue([&] { return b.eventos() == 2 && b.total() > deixado + 1000; }));
    EXPECT_EQ(b.m->eventos[1].tipo, nucleo::TipoEvento::inicio);
    EXPECT_EQ(b.m->eventos[1].posicao, deixado);
    b.pedirSaida();
    EXPECT_EQ(codigoDeSaida(outro), aquisicao::saidaNormal);
}

TEST(ProgramaAquisicao, PaiQueAcabaEncerraComZero) {
    plataforma::Processo pai;
    std::string erro;
    // The sleep process plays the parent, so it can be killed without ending the test itself.
    ASSERT_TRUE(pai.iniciar("/bin/sleep", {"30"}, erro)) << erro;
    Bloco b;
    nucleo::gravarAjustes(*b.m, comCanal0());
    plataforma::Processo p = iniciar({"--memoria", b.nome, "--pai", std::to_string(pai.pid()), "--demo"});
    ASSERT_TRUE(ateQue([&] { return b.total() > 0; }));
    pai.matar();
    // Confirms that the sleep process has ended before codigoDeSaida starts its 5000 ms limit.
    ASSERT_TRUE(pai.esperar(2000));
    EXPECT_EQ(codigoDeSaida(p), aquisicao::saidaNormal);
}

TEST(ProgramaAquisicao, AparelhoEmUsoMostraEstadoQuatroESaiComCinco) {
    PastaDaTrava trava;
    Bloco primeiro, segundo, terceiro;
    plataforma::Processo dono = iniciar({"--memoria", primeiro.nome, "--pai", pidDaqui()}, trava.pasta);
    // Waiting for the search to show a reason makes sure the first program is past the lock before
    // the second one starts; otherwise either could win it.
    ASSERT_TRUE(ateQue([&] { return procuraComMotivo(primeiro); })) << primeiro.situacao().mensagem;

    plataforma::Processo espera = iniciar({"--memoria", segundo.nome, "--pai", pidDaqui()}, trava.pasta);
    ASSERT_TRUE(ateQue([&] { return segundo.situacao().estado == SituacaoAquisicao::erro; }));
    EXPECT_EQ(segundo.situacao().mensagem, aquisicao::textoEmUso);
    const std::int32_t pulso = segundo.pulso();
    // The pulse keeps rising while the program waits for the lock, so a reader of the block can
    // tell waiting from a dead process.
    ASSERT_TRUE(ateQue([&] { return segundo.pulso() > pulso + 3; }));
    segundo.pedirSaida();
    EXPECT_EQ(codigoDeSaida(espera), aquisicao::saidaAntesDoAparelho);

    // A demonstração não usa a trava: roda ao lado.
    nucleo::gravarAjustes(*segundo.m, comCanal0());
    plataforma::gravarAtomico(segundo.m->sair, 0);
    plataforma::Processo demo = iniciar({"--memoria", segundo.nome, "--pai", pidDaqui(), "--demo"}, trava.pasta);
    EXPECT_TRUE(ateQue([&] { return segundo.situacao().estado == SituacaoAquisicao::adquirindo; }));
    segundo.pedirSaida();
    EXPECT_EQ(codigoDeSaida(demo), aquisicao::saidaNormal);

    // O dono morto de repente: o sistema solta a trava e quem esperava segue.
    plataforma::Processo seguinte = iniciar({"--memoria", terceiro.nome, "--pai", pidDaqui()}, trava.pasta);
    // The owner is killed only once the third program is seen waiting, so what follows tests the
    // handover and not a free lock.
    ASSERT_TRUE(ateQue([&] { return terceiro.situacao().mensagem == aquisicao::textoEmUso; }));
    dono.matar();
    ASSERT_TRUE(dono.esperar(2000));
    EXPECT_TRUE(ateQue([&] { return procuraComMotivo(terceiro); })) << terceiro.situacao().mensagem;
    terceiro.pedirSaida();
    // Having obtained the lock, this one ends with the normal code, unlike the second program,
    // which was told to leave while still waiting.
    EXPECT_EQ(codigoDeSaida(seguinte), aquisicao::saidaNormal);
}

TEST(ProgramaAquisicao, PaiQueAcabaDuranteAEsperaDoAparelhoSaiComCinco) {
    PastaDaTrava trava;
    Bloco primeiro, segundo;
    // The owner watches the test's own pid, so killing the sleep process below ends only the
    // waiting program and the lock stays taken throughout.
    plataforma::Processo dono = iniciar({"--memoria", primeiro.nome, "--pai", pidDaqui()}, trava.pasta);
    ASSERT_TRUE(ateQue([&] { return primeiro.situacao().estado == SituacaoAquisicao::procurando; }));
    plataforma::Processo pai;
    std::string erro;
    ASSERT_TRUE(pai.iniciar("/bin/sleep", {"30"}, erro)) << erro;
    plataforma::Processo espera =
        iniciar({"--memoria", segundo.nome, "--pai", std::to_string(pai.pid())}, trava.pasta);
    ASSERT_TRUE(ateQue([&] { return segundo.situacao().mensagem == aquisicao::textoEmUso; }));
    pai.matar();
    ASSERT_TRUE(pai.esperar(2000));
    // The code differs from the one in PaiQueAcabaEncerraComZero because here the parent ends
    // before the device was obtained.
    EXPECT_EQ(codigoDeSaida(espera), aquisicao::saidaAntesDoAparelho);
    primeiro.pedirSaida();
    EXPECT_EQ(codigoDeSaida(dono), aquisicao::saidaNormal);
}
