// O programa sonda de verdade, e a mesma execução dentro do teste sobre a biblioteca falsa.
#include "sonda/programa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/ambiente.h"
#include "plataforma/atomico.h"
#include "plataforma/processo.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"
#include "plataforma/trava_dispositivo.h"
#include "testes/fabricante/dll_falsa.h"
#include "testes/caminhos_dos_testes.h"

namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Compared whole with the program's output, so a change to the help text there, even in spacing,
// has to be repeated here.
const char* const uso =
    "uso: sonda <info|bloco|memoria|continuo> [opções]\n"
    "  --mascara N   canais, soma de 1=CH1 2=CH2 4=CH3 8=CH4 (padrão 2)\n"
    "  --vdiv I      índice volt/div, 0=2mV ... 4=50mV ... 11=10V (padrão 4)\n"
    "  --tdiv I      índice tempo/div, 16=500us (padrão 16)\n"
    "  --amostras N  amostras por canal (padrão 4096)\n"
    "  --blocos N    quantidade de blocos (padrão 100)\n"
    "  --segundos S  duração do teste contínuo (padrão 5)\n"
    "  --ponta F     fator da ponta de prova (padrão 10)\n"
    "  --csv ARQ     salva o último bloco\n";

// Binary mode keeps the bytes as written, so the comparisons are exact. A file that cannot be
// opened gives an empty string.
std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Cada teste tem a própria pasta da trava (XDG_RUNTIME_DIR), herdada pelos programas.
class Sonda : public ::testing::Test {
protected:
    // The process id and the test name keep simultaneous runs apart, and the first remove_all
    // clears what an interrupted run may have left under the same name. The variable is set in
    // this process, so a lock taken by the test itself and one taken by a program it starts meet
    // in the same folder.
    void SetUp() override {
        pasta = fs::temp_directory_path() /
                ("ondaris_e1_sonda_" + std::to_string(plataforma::idDoProcesso()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        plataforma::definirVariavel("XDG_RUNTIME_DIR", pasta.string());
    }
    void TearDown() override { fs::remove_all(pasta); }

    struct Resultado {
        int codigo = -1;
        std::string saida;
    };
    // Runs the real executable to its end and returns its exit code and output. The output file is
    // read only after the wait, when the program has finished writing. The checks are EXPECT
    // because the ASSERT macros return without a value and cannot be used in a function that has a
    // result. semVariaveis names the environment variables the program must not inherit.
    Resultado rodar(const std::vector<std::string>& argumentos, std::vector<std::string> semVariaveis = {}) {
        plataforma::Processo sonda;
        plataforma::OpcoesDeExecucao opcoes;
        opcoes.saida = pasta / "saida.txt";
        opcoes.semVariaveis = std::move(semVariaveis);
        std::string erro;
        Resultado r;
        EXPECT_TRUE(sonda.iniciar(fs::path(ONDARIS_BIN) / "sonda", argumentos, opcoes, erro)) << erro;
        EXPECT_TRUE(sonda.esperar(20000));
        EXPECT_FALSE(sonda.fim().porSinal);
        r.codigo = sonda.fim().valor;
        r.saida = ler(opcoes.saida);
        return r;
    }

    fs::path pasta;
};

TEST_F(Sonda, SemArgumentosMostraOUso) {
    const Resultado r = rodar({});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.saida, uso);
}

TEST_F(Sonda, OpcoesRuinsMostramOUso) {
    // One line for each kind of refusal: an option without its value, an unknown option, a mask
    // out of range and a missing mode.
    const std::vector<std::string> casos[] = {
        {"bloco", "--blocos"}, {"bloco", "--quadros", "3"}, {"info", "--mascara", "16"}, {"--mascara", "2"}};
    for (const auto& argumentos : casos) {
        const Resultado r = rodar(argumentos);
        EXPECT_EQ(r.codigo, 2) << argumentos.back();
        EXPECT_EQ(r.saida, uso) << argumentos.back();
    }
}

TEST_F(Sonda, SemABibliotecaDizOMotivo) {
    // With a library at the default path the program could load it, and the expected failure would
    // not happen.
    if (fs::exists("/opt/Hantek6000/HTHardDll.so")) GTEST_SKIP() << "há uma biblioteca no caminho padrão";
    Resultado r = rodar({"info"}, {"ONDARIS_HTHARD"});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_EQ(r.saida, "não foi possível carregar a HTHardDll.dll (erro 2)\n");

    // The variable now leads into a folder that does not exist. The options are valid, so code 4
    // comes from the loading and not from the parsing, which would give 2.
    plataforma::definirVariavel("ONDARIS_HTHARD", (pasta / "nada" / "HTHardDll.so").string());
    r = rodar({"bloco", "--mascara", "3"});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_EQ(r.saida, "não foi possível carregar a HTHardDll.dll (erro 2)\n");
}

TEST_F(Sonda, BibliotecaDeOutraVersao) {
    // The smallest header that can carry a version stamp: the MZ mark, at 0x3C the offset 0x80 of
    // the PE header, the PE mark there, and the link timestamp 8 bytes further on, at 0x88. The
    // 0x98 bytes end exactly after the 4-byte mark and the 20-byte COFF header (0x80 + 24 = 0x98).
    std::array<unsigned char, 0x98> b{};
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = 0x80;
    b[0x80] = 'P';
    b[0x81] = 'E';
    b[0x88] = 0x01;  // carimbo 0x00000001
    const fs::path dll = pasta / "HTHardDll.dll";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program opens the file.
    std::ofstream(dll, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    plataforma::definirVariavel("ONDARIS_HTHARD", dll.string());
    const Resultado r = rodar({"info"});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_EQ(r.saida, "versão desconhecida da HTHardDll.dll: os parâmetros podem ser diferentes\n");
}

TEST_F(Sonda, TravaTomadaPorOutroPrograma) {
    // This process holds the lock while the program, a separate process, tries to take it, so the
    // refusal is seen across processes.
    plataforma::TravaDispositivo trava;
    std::string erro;
    ASSERT_EQ(trava.tomar(0, erro), plataforma::EstadoTrava::tomada) << erro;
    const Resultado r = rodar({"info"});
    EXPECT_EQ(r.codigo, 3);
    EXPECT_EQ(r.saida, "outra aquisição já está aberta\n");
}

TEST_F(Sonda, AquisicaoComOAparelhoSeguraATrava) {
    const fs::path aquisicao = fs::path(ONDARIS_BIN) / "aquisicao";
    if (!fs::exists(aquisicao)) GTEST_SKIP() << "aquisicao não compilado";
    const std::string nome = "ondaris-e1-sonda-" + std::to_string(plataforma::idDoProcesso());
    plataforma::MemoriaCompartilhada mapa;
    std::string erro;
    ASSERT_EQ(mapa.criar(nome, nucleo::tamanhoMemoria, erro), plataforma::Criacao::criada) << erro;
    auto& memoria = *static_cast<nucleo::MemoriaAquisicao*>(mapa.dados());
    // The memory has to exist and be initialised before the child starts, since the child receives
    // only its name.
    nucleo::iniciarMemoria(memoria);

    plataforma::Processo filho;
    plataforma::OpcoesDeExecucao opcoes;
    opcoes.saida = pasta / "aquisicao.txt";
    ASSERT_TRUE(filho.iniciar(aquisicao, {"--memoria", nome, "--pai", std::to_string(plataforma::idDoProcesso())},
                              opcoes, erro))
        << erro;
    // A trava é tomada antes da primeira situação publicada pelo laço.
    for (int i = 0; i < 500 && plataforma::lerAtomico(memoria.estado) == 0; ++i) plataforma::dormirMs(10);
    // The wait above gives up after 500 turns of 10 ms, about 5 s. If the state is still 0, the
    // child's own output is shown as the explanation.
    ASSERT_NE(plataforma::lerAtomico(memoria.estado), 0) << ler(opcoes.saida);

    const Resultado r = rodar({"info"});
    EXPECT_EQ(r.codigo, 3);
    EXPECT_EQ(r.saida, "outra aquisição já está aberta\n");

    // Sem aparelho na USB nem a biblioteca, a escolha automática mostra o motivo da biblioteca.
    const std::string semBiblioteca = "não foi possível carregar a HTHardDll.dll (erro ";
    // A lambda, so that each turn of the loop reads the shared memory again instead of testing an
    // old copy.
    auto mensagem = [&] { return nucleo::lerSituacao(memoria).mensagem; };
    // rfind with position 0 is a "starts with" test. The prefix stops before the error number, so
    // the code itself does not matter.
    for (int i = 0; i < 500 && mensagem().rfind(semBiblioteca, 0) != 0; ++i) plataforma::dormirMs(10);
    EXPECT_THAT(mensagem(), StartsWith(semBiblioteca));
    EXPECT_EQ(nucleo::lerSituacao(memoria).estado, nucleo::SituacaoAquisicao::procurando);

    // The child must leave its loop by itself when asked and end with code 0.
    plataforma::gravarAtomico(memoria.sair, 1);
    ASSERT_TRUE(filho.esperar(10000));
    EXPECT_EQ(filho.fim().valor, 0);
}

// A execução dentro do teste, sobre a biblioteca falsa.
class SondaFalsa : public Sonda {
protected:
    // The base goes first because it creates the lock folder. The fake library keeps its state
    // outside the fixture, so it is reset before each test; otherwise a device position or
    // calibration changed by one test would reach the next.
    void SetUp() override {
        Sonda::SetUp();
        dll_falsa::reiniciar();
        std::string motivo;
        ASSERT_TRUE(funcoes.resolver(dll_falsa::busca(), motivo));
    }
    // Runs the program's logic inside the test, with the functions already resolved from the fake
    // library, so the path given here only fills the field. The text is cleared first, and saida
    // holds the output of the last call alone.
    int executar(const std::vector<std::string>& argumentos) {
        saida.str("");
        sonda::Ambiente ambiente{saida, cancelar, funcoes, pasta / "nao_usado.so"};
        return sonda::executar(argumentos, ambiente);
    }

    fabricante::FuncoesDll funcoes;
    std::ostringstream saida;
    std::atomic<bool> cancelar{false};
};

TEST_F(SondaFalsa, InfoMostraOAparelho) {
    dll_falsa::estado().aparelhoEm = 5;
    // Printed with four hexadecimal digits, so 0x2B appears as 0x002B.
    dll_falsa::estado().fpga = 0x2B;
    EXPECT_EQ(executar({"info"}), 0);
    EXPECT_EQ(saida.str(), "aparelho na posição 5, FPGA 0x002B\n");
}

TEST_F(SondaFalsa, ModoDesconhecidoDepoisDoAparelho) {
    // The parser lets an unknown mode through and it is refused only after the device has been
    // opened. That is why the device line comes before the usage text, while the code is still 2.
    EXPECT_EQ(executar({"medir"}), 2);
    EXPECT_EQ(saida.str(), std::string("aparelho na posição 0, FPGA 0x1234\n") + uso);
}

TEST_F(SondaFalsa, SemAparelho) {
    // -1 leaves the fake with no device at any position.
    dll_falsa::estado().aparelhoEm = -1;
    EXPECT_EQ(executar({"bloco"}), 5);
    EXPECT_EQ(saida.str(), "aparelho não encontrado\n");
    // Brings the device back, so the second failure comes from the calibration word alone. Both
    // failures end with code 5 and differ only in the message.
    dll_falsa::reiniciar();
    dll_falsa::estado().ultimaPalavraCalibracao = 0;
    EXPECT_EQ(executar({"info"}), 5);
    EXPECT_EQ(saida.str(), "calibração de zero ausente ou inválida no aparelho\n");
}

TEST_F(SondaFalsa, ModosPeloNome) {
    EXPECT_EQ(executar({"bloco", "--blocos", "2"}), 0);
    // At 1000000 Sa/s, the default 4096 samples last 4.096 ms.
    EXPECT_THAT(saida.str(), StartsWith("aparelho na posição 0, FPGA 0x1234\ntaxa 1000000 Sa/s, modo do conversor 1, "
                                        "4096 amostras por canal (4.096 ms)\nblocos: 2 de 2\n"));
    EXPECT_EQ(executar({"memoria", "--mascara", "15"}), 0);
    // 16256 samples at the same rate last 16.256 ms, shown rounded as 16.26.
    EXPECT_THAT(saida.str(), ::testing::HasSubstr("\n16256 amostras (16.26 ms): ok"));
    // Gives the fake enough samples for the continuous mode to read. The number of readings
    // depends on the timing of the machine, so the pattern accepts any count.
    dll_falsa::estado().rolagem.assign(100000, 50);
    EXPECT_EQ(executar({"continuo", "--segundos", "0.1"}), 0);
    EXPECT_THAT(saida.str(), ::testing::ContainsRegex("\ntdiv 16: taxa 1000000 Sa/s, [0-9]+ leituras"));
}

TEST_F(SondaFalsa, TravaTomadaAntesDaBiblioteca) {
    plataforma::TravaDispositivo trava;
    std::string erro;
    ASSERT_EQ(trava.tomar(0, erro), plataforma::EstadoTrava::tomada) << erro;
    EXPECT_EQ(executar({"info"}), 3);
    EXPECT_EQ(saida.str(), "outra aquisição já está aberta\n");
    // The functions were resolved in SetUp, yet none was called: the lock is refused before the
    // library is touched.
    EXPECT_TRUE(dll_falsa::estado().chamadas.empty());
}

}  // namespace
