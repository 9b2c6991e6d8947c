/*
 * Runs a keep-awake request against a small shell script that stands in for the inhibitor, then
 * looks at the real process tree to see what it started. The chain is this process, the script,
 * and a held command under it. Releasing has to take down both levels, and a program that can't be
 * found must leave the request inactive.
 */
#include "plataforma/manter_acordado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

#include "plataforma/espaco_em_disco.h"
#include "plataforma/processo.h"
#include "plataforma/processos.h"
#include "plataforma/relogio.h"

using namespace plataforma;

namespace {

// Um "systemd-inhibit" de mentira: pula as opções e roda o comando como filho, como o de verdade.
std::filesystem::path inibidorFalso(const std::filesystem::path& pasta) {
    std::filesystem::create_directories(pasta);
    const std::filesystem::path programa = pasta / "inibidor";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // mode changes and the script runs. Without exec, the shell stays as parent of the held
    // command.
    std::ofstream(programa) << "#!/bin/sh\nshift 4\n\"$@\"\n";
    ::chmod(programa.c_str(), 0755);
    return programa;
}

std::vector<ProcessoFilho> filhosDoTeste() {
    std::vector<ProcessoFilho> filhos = filhosDoProcesso(idDoProcesso());
    // A script with this first line shows up with "/bin/sh" as argument 0. The empty check comes
    // first because a process can have no readable arguments.
    std::erase_if(filhos, [](const ProcessoFilho& f) { return f.argumentos.empty() || f.argumentos[0] != "/bin/sh"; });
    return filhos;
}

}  // namespace

TEST(ManterAcordado, PedidoSeguradoAteSoltarSemDeixarProcesso) {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("ondaris_acordado_" + std::to_string(std::random_device{}()));
    ManterAcordado acordado(inibidorFalso(pasta).string());
    acordado.pedir();
    ASSERT_TRUE(acordado.ativo());
    acordado.pedir();  // já pedido: não começa outro
    std::vector<ProcessoFilho> filhos = filhosDoTeste();
    ASSERT_EQ(filhos.size(), 1u);
    const int inibidor = filhos[0].pid;
    // O comando segurado sai sozinho quando este processo acaba.
    std::vector<ProcessoFilho> netos;
    // The shell needs time to fork, so poll for up to 1000 × 10 ms.
    for (int i = 0; i < 1000 && netos.empty(); ++i) {
        netos = filhosDoProcesso(inibidor);
        dormirMs(10);
    }
    ASSERT_EQ(netos.size(), 1u);
    EXPECT_EQ(netos[0].argumentos[0], "tail");
    EXPECT_EQ(netos[0].argumentos[1], "--pid=" + std::to_string(idDoProcesso()));

    acordado.soltar();
    EXPECT_FALSE(acordado.ativo());
    EXPECT_FALSE(processoExiste(inibidor));
    // The held command is a grandchild, which this process can't wait for directly, so its end is
    // polled.
    for (int i = 0; i < 1000 && processoExiste(netos[0].pid); ++i) dormirMs(10);
    EXPECT_FALSE(processoExiste(netos[0].pid));
    std::filesystem::remove_all(pasta);
}

TEST(ManterAcordado, SemOProgramaNadaAcontece) {
    ManterAcordado acordado("nao-existe-inibidor-ondaris");
    acordado.pedir();
    EXPECT_FALSE(acordado.ativo());
    acordado.soltar();
}

TEST(EspacoEmDisco, LivreDaPastaOuNada) {
    const std::optional<std::uint64_t> livre = espacoLivre(std::filesystem::temp_directory_path());
    ASSERT_TRUE(livre);
    EXPECT_GT(*livre, 0u);
    EXPECT_FALSE(espacoLivre("/nao/existe/ondaris"));
}
