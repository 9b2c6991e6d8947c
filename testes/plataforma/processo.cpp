/*
 * Starts small system programs as children and follows them through to their exit code or the
 * signal that ended them. A child is started, optionally killed, then waited for, and the result
 * is read after the wait succeeds. The cases also pin down that arguments bypass the shell,
 * descriptors stay behind, and no child outlives its object or the thread that started it.
 */
#include "plataforma/processo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>
#include "testes/caminhos_dos_testes.h"

using namespace plataforma;

TEST(Processo, CodigoDeSaidaEArgumentosSemShell) {
    Processo p;
    std::string erro;
    // Espaços, aspas e ";" chegam intactos como um só argumento.
    ASSERT_TRUE(p.iniciar("/bin/sh", {"-c", "[ \"$1\" = 'a b;\"c' ] && exit 7; exit 1", "sh", "a b;\"c"}, erro))
        << erro;
    EXPECT_GT(p.pid(), 0);
    ASSERT_TRUE(p.esperar(10000));
    EXPECT_FALSE(p.ativo());
    EXPECT_FALSE(p.fim().porSinal);
    EXPECT_EQ(p.fim().valor, 7);
}

TEST(Processo, ProgramaAusenteOuNaoExecutavel) {
    struct Caso {
        std::string programa, motivo;
    };
    // The second file exists but has no execute bit, which separates "not found" from "not
    // allowed". Both must fail in the start call itself, not later as an exit code.
    const Caso casos[] = {
        {"/nao/existe/aquisicao", "programa não encontrado"},
        {std::string(ONDARIS_FONTE) + "/CMakeLists.txt", "sem permissão para executar o programa"},
    };
    for (const Caso& c : casos) {
        Processo p;
        std::string erro;
        EXPECT_FALSE(p.iniciar(c.programa, {}, erro));
        EXPECT_EQ(erro, c.motivo);
        EXPECT_FALSE(p.ativo());
    }
}

TEST(Processo, MatarEDescartarNaoDeixamFilho) {
    Processo p;
    std::string erro;
    ASSERT_TRUE(p.iniciar("/bin/sleep", {"30"}, erro)) << erro;
    const int pid = p.pid();
    EXPECT_FALSE(p.terminou());
    EXPECT_TRUE(processoExiste(pid));
    ::kill(pid, SIGSTOP);  // parado também morre
    p.matar();
    ASSERT_TRUE(p.esperar(10000));
    EXPECT_TRUE(p.fim().porSinal);
    EXPECT_EQ(p.fim().valor, SIGKILL);
    // A killed child still holds its id until it is collected, so this also proves that the wait
    // reaped it.
    EXPECT_FALSE(processoExiste(pid));

    int outro = 0;
    {
        // Neither killed nor waited for here: leaving the scope has to do both before the next
        // check.
        Processo q;
        ASSERT_TRUE(q.iniciar("/bin/sleep", {"30"}, erro)) << erro;
        outro = q.pid();
    }
    EXPECT_FALSE(processoExiste(outro));
}

TEST(Processo, DescritoresNaoSaoHerdados) {
    const int fd = ::open("/dev/null", O_RDONLY);  // sem O_CLOEXEC
    // 0, 1 and 2 are the standard streams, which a child does receive, so the number must lie
    // above them.
    ASSERT_GE(fd, 3);
    Processo p;
    std::string erro;
    // The shell looks in its own descriptor table: exit 1 if the number is there, 0 if not.
    const std::string teste = "[ -e /proc/self/fd/" + std::to_string(fd) + " ] && exit 1; exit 0";
    ASSERT_TRUE(p.iniciar("/bin/sh", {"-c", teste}, erro)) << erro;
    ASSERT_TRUE(p.esperar(10000));
    EXPECT_EQ(p.fim().valor, 0);
    ::close(fd);
}

// O sinal de morte do pai vem quando a thread que iniciou o filho acaba.
TEST(Processo, FilhoMorreComQuemOIniciou) {
    Processo p;
    std::thread([&] {
        std::string erro;
        EXPECT_TRUE(p.iniciar("/bin/sleep", {"30"}, erro)) << erro;
    }).join();
    ASSERT_TRUE(p.esperar(10000));
    EXPECT_TRUE(p.fim().porSinal);
    // Nothing here asks for a kill, so SIGKILL can come just from the starting thread having
    // ended.
    EXPECT_EQ(p.fim().valor, SIGKILL);
}

TEST(Processo, EsteProcesso) {
    EXPECT_TRUE(processoExiste(idDoProcesso()));
    EXPECT_FALSE(processoExiste(0));
    const auto args = argumentosDoProcesso();
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(caminhoDoPrograma().filename(), std::filesystem::path(args[0]).filename());
}
