// O programa de verdade, sob o Xvfb da suíte (DISPLAY vem do xvfb-run).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "plataforma/processo.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/processos.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"
#include "testes/caminhos_dos_testes.h"

namespace {

// Runs the built Ondaris executable as a separate process and judges it from outside: exit status,
// text output, files left behind, child processes and shared memory. Each test works in a
// PastaDoApp of its own, which is also the working directory of the process, so relative paths on
// the command line land there. rodar covers the plain case of start, wait and collect, while the
// first test starts the process itself because it has to look at it while it runs. Tests that need
// a window skip when DISPLAY is not set.
const std::filesystem::path kPastaDosProgramas = ONDARIS_BIN;
const std::filesystem::path kOndaris = kPastaDosProgramas / "Ondaris";
const std::vector<std::string> kSemTela = {"DISPLAY", "WAYLAND_DISPLAY"};

struct Png {
    std::uint32_t largura = 0;
    std::uint32_t altura = 0;
    int bits = 0;
    int tipoDeCor = -1;  // 2 = RGB
};

// Cabeçalho IHDR: largura e altura (big-endian), bits por componente e tipo de cor.
Png lerPng(const std::filesystem::path& arquivo) {
    const std::string b = PastaDoApp::ler(arquivo);
    Png png;
    // Offset 25, the colour type, is the last byte read, hence the minimum of 26. A short or
    // non-PNG file gives the default Png, with size 0 and colour type -1, so the checks on its
    // fields fail instead of reading past the end.
    if (b.size() < 26 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return png;
    auto u32 = [&](std::size_t i) {
        std::uint32_t v = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would fill the upper bits of v. For a width of 1600 the bytes are 00 00 06 40, and v
        // goes 0, 0, 6, 6 * 256 + 64 = 1600.
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[i + k]);
        return v;
    };
    png.largura = u32(16);
    png.altura = u32(20);
    png.bits = static_cast<unsigned char>(b[24]);
    png.tipoDeCor = static_cast<unsigned char>(b[25]);
    return png;
}

bool comTela() { return std::getenv("DISPLAY") != nullptr; }

// Numa compilação com sanitizadores, as bibliotecas de janela (o D-Bus do SDL, o Mesa)
// guardam memória até o fim do processo; a procura de vazamentos do nosso código
// fica com os testes que rodam dentro deste processo.
std::vector<std::string> semProcuraDeVazamentos() {
    const char* atual = std::getenv("ASAN_OPTIONS");
    // Options already in the environment stay in front and detect_leaks=0 goes last, since a later
    // setting overrides an earlier one. With "a=1" set the result is
    // "ASAN_OPTIONS=a=1:detect_leaks=0"; with nothing set there is no leading colon.
    return {std::string("ASAN_OPTIONS=") + (atual ? std::string(atual) + ":" : "") + "detect_leaks=0"};
}

plataforma::OpcoesDeExecucao opcoesDaRodada(const PastaDoApp& pasta) {
    plataforma::OpcoesDeExecucao o;
    o.pasta = pasta.raiz;
    o.variaveis = semProcuraDeVazamentos();
    return o;
}

struct Rodada {
    plataforma::FimDoProcesso fim;
    std::string saida;
};

Rodada rodar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
             const PastaDoApp& pasta, std::vector<std::string> semVariaveis = {}) {
    plataforma::Processo e;
    plataforma::OpcoesDeExecucao o = opcoesDaRodada(pasta);
    o.semVariaveis = std::move(semVariaveis);
    o.saida = pasta.raiz / "saida.txt";
    std::string erro;
    // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
    // in a function that returns a Rodada. After a failed start the function therefore goes on to
    // the wait and the read.
    EXPECT_TRUE(e.iniciar(programa, argumentos, o, erro)) << erro;
    EXPECT_TRUE(e.esperar(60'000));
    return {e.fim(), PastaDoApp::ler(o.saida)};
}

// Cópia do programa numa pasta própria, para o teste decidir o que fica ao lado dele.
std::filesystem::path copiarPrograma(const PastaDoApp& pasta) {
    const std::filesystem::path destino = pasta.raiz / "programa";
    std::filesystem::create_directories(destino);
    // copy_file throws when the target already exists, so call this once per PastaDoApp.
    std::filesystem::copy_file(kOndaris, destino / "Ondaris");
    return destino / "Ondaris";
}

TEST(AppPrograma, DemonstracaoTemporizadaComUmFilhoEImagemFinal) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    plataforma::Processo e;
    const plataforma::OpcoesDeExecucao o = opcoesDaRodada(pasta);
    std::string erro;
    ASSERT_TRUE(e.iniciar(kOndaris, {"--demo", "--segundos", "5", "--captura", "out/shot.png"}, o, erro)) << erro;
    const int pid = e.pid();

    // Enquanto roda: nunca mais de um filho, e ele é o "aquisicao" da pasta do programa.
    plataforma::ProcessoFilho filho;
    std::size_t maisFilhos = 0;
    // Samples about every 100 ms for some 3 s, inside the 5 s of the run, and stops early if the
    // program ends.
    for (int i = 0; i < 30 && !e.terminou(); ++i) {
        const std::vector<plataforma::ProcessoFilho> filhos = plataforma::filhosDoProcesso(pid);
        maisFilhos = std::max(maisFilhos, filhos.size());
        // Keeps the first child seen, because its pid and arguments are still needed after the
        // program has ended.
        if (filhos.size() == 1 && filho.pid == 0) filho = filhos[0];
        plataforma::dormirMs(100);
    }
    ASSERT_TRUE(e.esperar(30'000));
    EXPECT_FALSE(e.fim().porSinal);
    EXPECT_EQ(e.fim().valor, 0);
    // Exactly 1 says two things: a child was seen at least once, and no sample showed two.
    EXPECT_EQ(maisFilhos, 1u);
    ASSERT_NE(filho.pid, 0);
    EXPECT_EQ(filho.executavel, kPastaDosProgramas / "aquisicao");
    ASSERT_EQ(filho.argumentos.size(), 6u);
    EXPECT_EQ(filho.argumentos[1], "--memoria");
    // rfind from position 0 can only match at the start, so this is a prefix test: the memory name
    // carries the parent's pid, and what follows the last hyphen is left open.
    EXPECT_EQ(filho.argumentos[2].rfind("voltrilha-" + std::to_string(pid) + "-", 0), 0u);
    EXPECT_EQ(filho.argumentos[3], "--pai");
    EXPECT_EQ(filho.argumentos[4], std::to_string(pid));
    EXPECT_EQ(filho.argumentos[5], "--demo");

    // Depois: nem filho nem memória compartilhada sobram.
    EXPECT_FALSE(plataforma::processoExiste(filho.pid));
    EXPECT_FALSE(plataforma::memoriaExiste(filho.argumentos[2]));
    const Png png = lerPng(pasta.raiz / "out" / "shot.png");
    EXPECT_EQ(png.largura, 1600u);
    EXPECT_EQ(png.altura, 900u);
    EXPECT_EQ(png.bits, 8);
    EXPECT_EQ(png.tipoDeCor, 2);
}

TEST(AppPrograma, TamanhoDaJanelaPelaLinhaDeComando) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    const Rodada r = rodar(kOndaris,
                           {"--demo", "--segundos", "2", "--largura", "1200", "--altura", "700", "--captura",
                            "tela.png"},
                           pasta);
    EXPECT_EQ(r.fim.valor, 0) << r.saida;
    const Png png = lerPng(pasta.raiz / "tela.png");
    EXPECT_EQ(png.largura, 1200u);
    EXPECT_EQ(png.altura, 700u);
}

TEST(AppPrograma, PastaDoProgramaSemEscritaTerminaSemJanela) {
    PastaDoApp pasta;
    const std::filesystem::path programa = copiarPrograma(pasta);
    // A regular file named Dados makes it impossible to create the folder, even for root, whom
    // permission bits would not stop.
    PastaDoApp::gravar(programa.parent_path() / "Dados", "um arquivo no lugar da pasta de dados");
    const Rodada r = rodar(programa, {}, pasta, kSemTela);
    EXPECT_FALSE(r.fim.porSinal);
    EXPECT_EQ(r.fim.valor, 1);
    EXPECT_NE(r.saida.find("Não consigo gravar na pasta do programa:\n" + programa.parent_path().string() +
                           "\n\nInstale o Ondaris em uma pasta com permissão de escrita"),
              std::string::npos)
        << r.saida;
    // The start failure text must be absent: the folder check has to end the program before it
    // tries to open a window.
    EXPECT_EQ(r.saida.find("Não foi possível iniciar"), std::string::npos) << r.saida;
}

TEST(AppPrograma, SemTelaTerminaComAFalhaDeInicio) {
    PastaDoApp pasta;
    const Rodada r = rodar(kOndaris, {"--segundos", "1"}, pasta, kSemTela);
    EXPECT_FALSE(r.fim.porSinal);
    EXPECT_EQ(r.fim.valor, 1);
    EXPECT_NE(r.saida.find("Não foi possível iniciar o OpenGL 3."), std::string::npos) << r.saida;
}

// Sem "aquisicao" ao lado, o filho não inicia e cada nova tentativa é um evento do registro.
TEST(AppPrograma, TemporizadaNaoGravaConfiguracaoNemRegistro) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    PastaDoApp pasta;
    const std::filesystem::path programa = copiarPrograma(pasta);
    const Rodada r = rodar(programa, {"--segundos", "3"}, pasta);
    EXPECT_EQ(r.fim.valor, 0) << r.saida;
    const std::filesystem::path dados = programa.parent_path() / "Dados";
    for (const char* arquivo : {"painel.txt", "atual.txt", "anterior.txt", "eventos.log"}) {
        EXPECT_FALSE(std::filesystem::exists(dados / arquivo)) << arquivo;
    }
    EXPECT_FALSE(std::filesystem::exists(dados / "perfis"));
}

// Um FIFO ou um atalho no lugar do temporário do painel.txt: a execução temporizada com a pasta
// de dados termina, o alvo do atalho fica intacto e a falha, com a causa, sai na saída de erros.
TEST(AppPrograma, SaidaComTemporarioDoPainelNoCaminho) {
    if (!comTela()) GTEST_SKIP() << "sem DISPLAY";
    const struct {
        const char* caso;
        bool atalho;
        const char* saida;  // vazio: grava sem falha
    } casos[] = {
        {"FIFO", false,
         "Ondaris: As configurações NÃO foram salvas: painel.txt: não foi possível gravar o arquivo (painel.txt.tmp: "
         "é um arquivo especial)\n"},
        {"atalho", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PastaDoApp pasta;
        const std::filesystem::path dados = pasta.raiz / "D";
        const std::filesystem::path vitima = pasta.raiz / "vitima";
        PastaDoApp::gravar(dados / "painel.txt", "menu_telas=1\n");
        PastaDoApp::gravar(vitima, "dados do usuário");
        const std::filesystem::path temporario = dados / "painel.txt.tmp";
        if (c.atalho) std::filesystem::create_symlink(vitima, temporario);
        else ASSERT_EQ(::mkfifo(temporario.c_str(), 0600), 0);
        const Rodada r = rodar(kOndaris, {"--demo", "--dados", dados.string(), "--segundos", "2"}, pasta);
        EXPECT_EQ(r.fim.valor, 0) << r.saida;
        EXPECT_EQ(PastaDoApp::ler(vitima), "dados do usuário");
        // symlink_status does not follow links, so this also fails if the link itself had been
        // renamed to painel.txt.
        EXPECT_EQ(std::filesystem::symlink_status(dados / "painel.txt").type(), std::filesystem::file_type::regular);
        if (*c.saida == '\0') {
            EXPECT_EQ(r.saida.find("NÃO foram salvas"), std::string::npos) << r.saida;
            EXPECT_NE(PastaDoApp::ler(dados / "painel.txt").find("menu_telas="), std::string::npos);
        } else {
            EXPECT_NE(r.saida.find(c.saida), std::string::npos) << r.saida;
            // The failed save must leave the earlier file as it was, byte for byte.
            EXPECT_EQ(PastaDoApp::ler(dados / "painel.txt"), "menu_telas=1\n");
            EXPECT_NE(PastaDoApp::ler(dados / "eventos.log").find("NÃO foram salvas: painel.txt"), std::string::npos);
        }
    }
}

}  // namespace
