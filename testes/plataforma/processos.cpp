#include "plataforma/processos.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "plataforma/descritor.h"
#include "plataforma/proc_linux.h"
#include "plataforma/processo.h"

namespace {

namespace fs = std::filesystem;

std::string minusculas(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Um "sleep" rodando com o nome dado (ligação simbólica), até o fim do objeto.
struct ProgramaComNome {
    explicit ProgramaComNome(const std::string& nome) {
        fs::create_directories(pasta);
        fs::create_symlink(fs::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep", pasta / nome);
        std::string erro;
        // Volta depois do exec: o nome já está na lista.
        EXPECT_TRUE(processo.iniciar(pasta / nome, {"30"}, erro)) << erro;
    }
    ~ProgramaComNome() {
        processo.matar();
        processo.esperar(5000);
        fs::remove_all(pasta);
    }
    fs::path pasta = fs::temp_directory_path() / ("ondaris_e1_proc_" + std::to_string(plataforma::idDoProcesso()));
    plataforma::Processo processo;
};

TEST(Processos, AchaPeloNomeSemDiferenciarMaiusculas) {
    const std::string nome = "E1T" + std::to_string(plataforma::idDoProcesso() % 100000) + ".EXE";
    EXPECT_EQ(plataforma::processoEmExecucao(nome), std::optional<bool>(false));
    ProgramaComNome programa(nome);
    EXPECT_EQ(plataforma::processoEmExecucao(nome), std::optional<bool>(true));
    EXPECT_EQ(plataforma::processoEmExecucao(minusculas(nome)), std::optional<bool>(true));
    EXPECT_EQ(plataforma::processoEmExecucao(nome.substr(1)), std::optional<bool>(false));
}

TEST(Processos, NomeLongoPeloArgumentoZero) {
    // O nome curto do sistema fica em 15 bytes; o argumento 0 tem o nome inteiro.
    const std::string nome = "ondaris_e1_nome_comprido_" + std::to_string(plataforma::idDoProcesso()) + ".exe";
    ProgramaComNome programa(nome);
    EXPECT_EQ(plataforma::processoEmExecucao(nome), std::optional<bool>(true));
}

// O /proc de um filho que já saiu e um read que falha depois de aberto (o mesmo caminho do
// processo que sai no meio da leitura) dão vazio, sem exceção.
TEST(Processos, ProcDeFilhoQueSaiuLeVazio) {
    plataforma::Processo filho;
    std::string erro;
    ASSERT_TRUE(filho.iniciar(fs::exists("/bin/true") ? "/bin/true" : "/usr/bin/true", {}, erro)) << erro;
    const fs::path pasta = "/proc/" + std::to_string(filho.pid());
    ASSERT_TRUE(filho.esperar(5000));
    for (const char* arquivo : {"stat", "comm", "cmdline"}) {
        EXPECT_EQ(plataforma::proc::lerArquivo(pasta / arquivo), "") << arquivo;
    }
    EXPECT_TRUE(plataforma::proc::argumentos(pasta).empty());
    EXPECT_EQ(plataforma::proc::lerArquivo("/proc/self"), "");  // read com EISDIR
    EXPECT_FALSE(plataforma::proc::lerArquivo("/proc/self/stat").empty());
}

TEST(Processos, DescritoresAbertos) {
    const std::size_t antes = plataforma::descritoresAbertos();
    EXPECT_GT(antes, 0u);
    const plataforma::Descritor d = plataforma::abrirDescritor("/dev/null");
    ASSERT_NE(d, plataforma::descritorInvalido);
    EXPECT_EQ(plataforma::descritoresAbertos(), antes + 1);
    EXPECT_TRUE(plataforma::fecharDescritor(d));
    EXPECT_EQ(plataforma::descritoresAbertos(), antes);
}

}  // namespace
