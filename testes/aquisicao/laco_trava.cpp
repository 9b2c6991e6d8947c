/*
 * Checks the device lock on its own and inside the waiting loop esperarAparelho, with real lock
 * files. The loop tests run the wait on a second thread and follow it through the shared memory
 * block: the pulse shows that it is still turning, the published state says why it waits, and
 * writing sair ends it. Locks and memory are declared before the Espera that uses them, so the
 * thread is joined before they are destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "aquisicao/laco.h"
#include "laco_apoio.h"
#include "plataforma/trava_dispositivo.h"

using namespace laco_teste;
using plataforma::EstadoTrava;
using plataforma::TravaDispositivo;

namespace {

// Arquivo de trava só deste teste (não disputa com um Ondaris de verdade).
struct PastaDaTrava {
    // The process id keeps two runs of the test program at the same time out of each other's
    // folder.
    std::filesystem::path pasta = std::filesystem::temp_directory_path() /
                                  ("ondaris-trava-" + std::to_string(plataforma::idDoProcesso()));
    std::filesystem::path arquivo = pasta / "voltrilha-aquisicao.lock";
    PastaDaTrava() { std::filesystem::create_directories(pasta); }
    ~PastaDaTrava() {
        std::error_code ec;
        // The error_code form reports a failed removal through ec instead of throwing out of a
        // destructor.
        std::filesystem::remove_all(pasta, ec);
    }
};

// esperarAparelho numa thread; o resultado fica em `resultado`.
struct Espera {
    // Atomic because the waiting thread writes it while the test thread polls it.
    std::atomic<int> resultado{-1};  // -1 esperando, 0 desistiu, 1 tomou
    plataforma::ProcessoVigiado pai;
    nucleo::MemoriaAquisicao* m;
    std::thread thread;

    Espera(Memoria& mem, TravaDispositivo& trava) : m(&mem.m) {
        std::string erro;
        // The test process is given as its own parent, so the watched process stays alive for the
        // whole wait.
        EXPECT_TRUE(pai.abrir(plataforma::idDoProcesso(), erro));
        TravaDispositivo* t = &trava;
        // Started last, because the lambda reads the other members through this. For the same
        // reason an Espera must stay at one address while its thread runs.
        thread = std::thread([this, t] { resultado = aquisicao::esperarAparelho(*m, pai, *t) ? 1 : 0; });
    }
    ~Espera() {
        // The request has to come before join: with the lock still held elsewhere, join would
        // otherwise never return. Being in the destructor, it also covers a test that leaves early
        // through an ASSERT.
        plataforma::gravarAtomico(m->sair, 1);
        thread.join();
    }
};

}  // namespace

TEST(TravaDoAparelho, UmDonoPorVezEOSistemaSoltaAoFechar) {
    PastaDaTrava p;
    std::string erro;
    std::optional<TravaDispositivo> primeira(std::in_place, p.arquivo);
    EXPECT_EQ(primeira->tomar(0, erro), EstadoTrava::tomada);
    EXPECT_EQ(primeira->tomar(0, erro), EstadoTrava::tomada);  // já é dela
    TravaDispositivo segunda(p.arquivo);
    EXPECT_EQ(segunda.tomar(0, erro), EstadoTrava::ocupada);
    EXPECT_EQ(segunda.tomar(30, erro), EstadoTrava::ocupada);
    EXPECT_FALSE(segunda.tomada());
    // Destroying the first object is what releases the lock; the same second object can then take
    // it.
    primeira.reset();
    EXPECT_EQ(segunda.tomar(0, erro), EstadoTrava::tomada);
    EXPECT_TRUE(segunda.tomada());
}

TEST(TravaDoAparelho, ArquivoQueNaoAbreFalhaComOMotivo) {
    // Ordinary files cannot be created under /proc, so the open fails whatever the user's rights.
    TravaDispositivo t("/proc/ondaris-nao-existe/voltrilha-aquisicao.lock");
    std::string erro;
    EXPECT_EQ(t.tomar(0, erro), EstadoTrava::falhou);
    EXPECT_NE(erro.find("trava do aparelho /proc/ondaris-nao-existe/voltrilha-aquisicao.lock: "), std::string::npos)
        << erro;
}

TEST(TravaDoAparelho, EmUsoMostraEstadoQuatroPulsaESaiQuandoPedem) {
    PastaDaTrava p;
    TravaDispositivo dono(p.arquivo), minha(p.arquivo);
    std::string erro;
    ASSERT_EQ(dono.tomar(0, erro), EstadoTrava::tomada);
    Memoria mem;
    {
        Espera espera(mem, minha);
        ASSERT_TRUE(ateQue([&] { return mem.pulso() >= 3; }));
        const nucleo::EstadoAquisicao e = mem.situacao();
        EXPECT_EQ(e.estado, nucleo::SituacaoAquisicao::erro);
        EXPECT_EQ(e.mensagem, "O aparelho está em uso por outra janela");
        EXPECT_EQ(espera.resultado, -1);
        plataforma::gravarAtomico(mem.m.sair, 1);
        EXPECT_TRUE(ateQue([&] { return espera.resultado != -1; }, 1000));
        EXPECT_EQ(espera.resultado, 0);
    }
    // Checked after the block ends, when the thread has been joined and no longer touches the
    // lock.
    EXPECT_FALSE(minha.tomada());
}

TEST(TravaDoAparelho, TomaQuandoODonoSolta) {
    PastaDaTrava p;
    std::optional<TravaDispositivo> dono(std::in_place, p.arquivo);
    TravaDispositivo minha(p.arquivo);
    std::string erro;
    ASSERT_EQ(dono->tomar(0, erro), EstadoTrava::tomada);
    Memoria mem;
    Espera espera(mem, minha);
    ASSERT_TRUE(ateQue([&] { return mem.pulso() >= 2; }));
    dono.reset();
    EXPECT_TRUE(ateQue([&] { return espera.resultado != -1; }, 1000));
    EXPECT_EQ(espera.resultado, 1);
}

TEST(TravaDoAparelho, TravaQueNaoAbreNaoSeDizEmUso) {
    TravaDispositivo t("/proc/ondaris-nao-existe/voltrilha-aquisicao.lock");
    Memoria mem;
    Espera espera(mem, t);
    ASSERT_TRUE(ateQue([&] { return mem.pulso() >= 2; }));
    const nucleo::EstadoAquisicao e = mem.situacao();
    EXPECT_EQ(e.estado, nucleo::SituacaoAquisicao::erro);
    // rfind with position 0 matches at the very start, so this is a "begins with" test.
    EXPECT_EQ(e.mensagem.rfind("Não foi possível usar a trava do aparelho ", 0), 0u) << e.mensagem;
    plataforma::gravarAtomico(mem.m.sair, 1);
    // A lock that cannot be opened does not end the wait: the loop goes on pulsing and returns
    // false once asked to leave.
    EXPECT_TRUE(ateQue([&] { return espera.resultado == 0; }, 1000));
}
