/*
 * Drives the probe's block, memory and continuous modes from parsed options to printed report,
 * with a fake library in place of the device. Each test sets the fake's state, runs a mode, and
 * checks the return code, the output lines and sometimes the recorded calls. The output stream and
 * the cancel flag belong to the fixture and are shared with the session, so tests that run a mode
 * several times clear the stream in between. Read hooks inject a failure or a cancel at an exact
 * read.
 */
#include "sonda/modos.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "plataforma/processo.h"
#include "testes/fabricante/dll_falsa.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// 1 kHz a 1 MS/s no canal: 0 V em baixo, 64 códigos (1,004 V com 50 mV/div e ponta 10) em alto.
fabricante::Palavra quadrada(int, std::size_t i) { return (i % 1000) >= 500 ? 191 : 127; }

class ModosSonda : public ::testing::Test {
protected:
    void SetUp() override {
        // Fake state is shared by the whole program, so it is reset before anything is resolved or
        // opened.
        dll_falsa::reiniciar();
        dll_falsa::estado().gerador = quadrada;
        std::string motivo;
        ASSERT_TRUE(funcoes.resolver(dll_falsa::busca(), motivo));
        // The device keeps a pointer to this table, which is declared before it and so is
        // destroyed after it.
        dll.funcoes = &funcoes;
        ASSERT_TRUE(dll.abrir(motivo));
    }
    std::vector<std::string> linhas() const {
        std::vector<std::string> v;
        std::istringstream e(saida.str());
        for (std::string l; std::getline(e, l);) v.push_back(l);
        return v;
    }
    // Goes through the real option parser, so defaults such as CH2 and 100 blocks are those of the
    // command line.
    static sonda::Opcoes opcoes(std::vector<std::string> argumentos) {
        sonda::Opcoes o;
        EXPECT_TRUE(sonda::lerOpcoes(argumentos, o));
        return o;
    }

    fabricante::FuncoesDll funcoes;
    fabricante::DllHantek dll;
    std::ostringstream saida;
    std::atomic<bool> cancelar{false};
    // Declared last because it is built from the three members above. Setting the flag or clearing
    // the stream later acts on this same session.
    sonda::Sessao sessao{dll, saida, cancelar};
};

// In 4096 samples the rises fall at 500, 1500, 2500 and 3500, hence three cycles.
const char* const linhaQuadrada =
    "  CH2: min 0.000 V, max 1.004 V, pp 1.004 V, amplitude 1.004 V, base 0.000 V, freq 1000.000 Hz, ciclo 50.0%, "
    "ciclos 3, período 1000.00 a 1000.00 us";

TEST_F(ModosSonda, BlocoCompleto) {
    const auto csv = std::filesystem::temp_directory_path() /
                     ("ondaris_e1_modos_" + std::to_string(plataforma::idDoProcesso())) / "bloco.csv";
    // Clears leftovers, so the file read below comes from this run.
    std::filesystem::remove_all(csv.parent_path());
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--blocos", "3", "--csv", csv.string()})), 0);
    const auto l = linhas();
    ASSERT_EQ(l.size(), 8u) << saida.str();
    EXPECT_EQ(l[0], "taxa 1000000 Sa/s, modo do conversor 1, 4096 amostras por canal (4.096 ms)");
    EXPECT_EQ(l[1], "blocos: 3 de 3");
    EXPECT_THAT(l[2], ContainsRegex("^médias: espera [0-9]+\\.[0-9][0-9] ms, transferência [0-9]+\\.[0-9][0-9] ms "
                                    "\\(pior [0-9]+\\.[0-9][0-9]\\), [0-9]+\\.[0-9] blocos/s, tempo observado "
                                    "[0-9]+\\.[0-9]%$"));
    EXPECT_THAT(l[3], ContainsRegex("^handles do processo: [0-9]+ -> [0-9]+$"));
    EXPECT_EQ(l[4], "entre blocos: freq 1000.000 a 1000.000 Hz, amplitude 1.004 a 1.004 V");
    EXPECT_EQ(l[5], "último bloco:");
    EXPECT_EQ(l[6], linhaQuadrada);
    EXPECT_EQ(l[7], "csv: " + csv.string());
    // One read per block.
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTGetData").size(), 3u);

    std::ifstream f(csv, std::ios::binary);
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_THAT(texto, StartsWith("tempo_s;CH2_V\r\n0,000000000;0,0000\r\n"));
    // Sample 500 is the first high one: 500 µs at 1 MS/s, and 64 codes give 1.0039 V.
    EXPECT_THAT(texto, HasSubstr("\r\n0,000500000;1,0039\r\n"));
    // The header plus one row for each of the 4096 samples.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 4097);
    std::filesystem::remove_all(csv.parent_path());
}

TEST_F(ModosSonda, BlocoCadaCanalDaMascaraEDisparoNoMaisBaixo) {
    // Index 2 is CH3. The other channels hold code 127, which reads as a flat 0 V.
    dll_falsa::estado().gerador = [](int c, std::size_t i) -> fabricante::Palavra {
        return c == 2 ? quadrada(c, i) : 127;
    };
    // Mask 12 is bits 2 and 3, CH3 and CH4. The CSV path can't be created under /proc, yet the
    // mode still returns 0: a failed export is reported but doesn't fail the measurement.
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--mascara", "12", "--blocos", "1", "--csv",
                                                "/proc/nao/pode/x.csv"})),
              0);
    const auto l = linhas();
    ASSERT_EQ(l.size(), 9u) << saida.str();
    EXPECT_EQ(l[4], "entre blocos: freq 1000.000 a 1000.000 Hz, amplitude 1.004 a 1.004 V");
    EXPECT_THAT(l[6], StartsWith("  CH3: min 0.000 V, max 1.004 V"));
    EXPECT_THAT(l[7], StartsWith("  CH4: min 0.000 V, max 0.000 V"));
    EXPECT_EQ(l[8], "csv: FALHOU");
    // The 12 is the mask and the 2 after it the trigger source, the lowest channel selected.
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTSetRamAndTrigerControl").at(0), "dsoHTSetRamAndTrigerControl(0,16,12,2,0)");
}

TEST_F(ModosSonda, BlocoQueFalhaEncerraASerie) {
    int lidos = 0;
    dll_falsa::estado().aoLer = [&] {
        // The hook runs before the outcome of the read is decided, so the third read is the one
        // that fails.
        if (++lidos == 3) dll_falsa::estado().falham = {"dsoHTGetData"};
    };
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--blocos", "5"})), 1);
    const auto l = linhas();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[1], "bloco 3: falha de USB");
    EXPECT_EQ(l[2], "blocos: 2 de 5");
    // The last good block is still measured and printed after the failure.
    EXPECT_EQ(l.back(), linhaQuadrada);
}

TEST_F(ModosSonda, CtrlCDepoisDeDezBlocos) {
    int lidos = 0;
    dll_falsa::estado().aoLer = [&] {
        // The cancel arrives during the tenth read. That block is still counted, and the summary
        // is printed although the return code is 1.
        if (++lidos == 10) cancelar = true;
    };
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco"})), 1);
    const auto l = linhas();
    ASSERT_EQ(l.size(), 7u) << saida.str();
    EXPECT_EQ(l[1], "blocos: 10 de 100");
    EXPECT_THAT(l[2], StartsWith("médias: espera "));
    EXPECT_EQ(l[6], linhaQuadrada);
}

TEST_F(ModosSonda, BlocoSemBlocosOuSemConfiguracao) {
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--blocos", "0"})), 1);
    // With no blocks there is nothing to average, so the report ends after the rate and the count.
    EXPECT_EQ(linhas().back(), "blocos: 0 de 0");
    EXPECT_EQ(linhas().size(), 2u);

    saida.str("");
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--amostras", "100"})), 1);
    // A rejected configuration stops the mode before the rate line is printed.
    EXPECT_EQ(saida.str(), "configuração: amostras fora da memória disponível\n");

    saida.str("");
    // With this setting the fake doesn't become ready, so the first wait runs out of time and ends
    // the series.
    dll_falsa::estado().consultasAtePronto = -1;
    EXPECT_EQ(sonda::testeBloco(sessao, opcoes({"bloco", "--amostras", "512"})), 1);
    EXPECT_THAT(saida.str(), HasSubstr("\nbloco 1: tempo esgotado\nblocos: 0 de 100\n"));
}

TEST_F(ModosSonda, MemoriaDobraAteOLimite) {
    // Mask 7 turns on three channels, which lowers the memory available to each one.
    EXPECT_EQ(sonda::testeMemoria(sessao, opcoes({"memoria", "--mascara", "7"})), 0);
    const auto l = linhas();
    ASSERT_EQ(l.size(), 6u) << saida.str();
    const std::regex tamanho("^([0-9]+) amostras \\(([0-9.]+) ms\\): ok, espera [0-9]+\\.[0-9][0-9] ms, "
                             "transferência [0-9]+\\.[0-9][0-9] ms$");
    // Sizes double from 4096, but the last is cut to the limit: 16256 instead of 16384. At 1 MS/s
    // the times are the sizes divided by 1000.
    const std::pair<const char*, const char*> esperados[] = {{"4096", "4.10"}, {"8192", "8.19"}, {"16256", "16.26"}};
    for (int k = 0; k < 3; ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l[2 * k], m, tamanho)) << l[2 * k];
        EXPECT_EQ(m[1], esperados[k].first);
        EXPECT_EQ(m[2], esperados[k].second);
        EXPECT_THAT(l[2 * k + 1], StartsWith("  CH1: min 0.000 V, max 1.004 V"));
    }
    // Three sizes with three reads each; one read serves all the channels.
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTGetData").size(), 9u);
}

TEST_F(ModosSonda, MemoriaComUmCanalEFalhas) {
    EXPECT_EQ(sonda::testeMemoria(sessao, opcoes({"memoria"})), 0);
    std::vector<std::string> tamanhos;
    for (const auto& l : linhas())
        if (l.find(" amostras (") != std::string::npos) tamanhos.push_back(l.substr(0, l.find(' ')));
    // A single channel gets more memory, so doubling goes on until 65536 is cut to 65024.
    EXPECT_EQ(tamanhos, (std::vector<std::string>{"4096", "8192", "16384", "32768", "65024"}));

    saida.str("");
    int lidos = 0;
    dll_falsa::estado().aoLer = [&] {
        // Three reads per size put the fifth one in the second size, 8192. The overrun must be
        // noticed there and end the run, with no larger size tried.
        if (++lidos == 5) dll_falsa::estado().alemDoPedido = 9000;
    };
    EXPECT_EQ(sonda::testeMemoria(sessao, opcoes({"memoria"})), 1);
    EXPECT_THAT(linhas().back(), ContainsRegex("^8192 amostras \\(8.19 ms\\): buffer invadido pela DLL, espera "));

    saida.str("");
    dll_falsa::estado().falham = {"dsoHTSetCHPos"};
    EXPECT_EQ(sonda::testeMemoria(sessao, opcoes({"memoria"})), 1);
    EXPECT_EQ(saida.str(), "4096: posição falhou\n");

    saida.str("");
    // Cancelled before the first size, this mode prints nothing and returns 0, unlike the block
    // and continuous modes, which return 1 when cut short.
    cancelar = true;
    EXPECT_EQ(sonda::testeMemoria(sessao, opcoes({"memoria"})), 0);
    EXPECT_EQ(saida.str(), "");
}

TEST_F(ModosSonda, ContinuoComDoisCanais) {
    auto& e = dll_falsa::estado();
    // Many more entries of 100 samples than a 0.3 s run should use up.
    e.rolagem.assign(100000, 100);
    e.taxa = 1000.0;  // anel de 32,8 s: nenhuma perda, por mais lenta que a máquina esteja
    EXPECT_EQ(sonda::testeContinuo(sessao, opcoes({"continuo", "--mascara", "6", "--segundos", "0.3"})), 0);
    // Two channels get a ring of 32768 samples each; at 1000 per second that is the 32768.0 ms
    // expected below.
    EXPECT_EQ(e.controle.comprimento, 32768u);
    EXPECT_EQ(e.controle.leitura, 65536u);
    EXPECT_EQ(dll_falsa::chamadasDe("dsoHTStartCollectData").back(), "dsoHTStartCollectData(0,3)");
    const auto l = linhas();
    ASSERT_EQ(l.size(), 4u) << saida.str();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l[0], m, std::regex("^tdiv 16: taxa 1000 Sa/s, ([0-9]+) leituras, 0 vazias, maior "
                                                     "100, pior intervalo [0-9]+\\.[0-9] ms \\(anel 32768.0 ms\\)$")))
        << l[0];
    // The number of reads depends on how fast the machine is, so the expected total is worked out
    // from the printed count, at 100 samples per read.
    const int leituras = std::stoi(m[1]);
    EXPECT_GT(leituras, 0);
    EXPECT_EQ(l[1], "  leituras com perda: 0");
    EXPECT_THAT(l[2], StartsWith("  recebidas " + std::to_string(leituras * 100) + " de ~"));
    // Two channels are captured, but just the lowest is measured.
    EXPECT_THAT(l[3], StartsWith("  CH2: min 0.000 V, max 1.004 V"));
}

TEST_F(ModosSonda, ContinuoFalhas) {
    auto& e = dll_falsa::estado();
    e.rolagem.assign(100000, 10);
    int lidas = 0;
    e.aoLer = [&] {
        // From the fifth read on, the call fails and the device stops responding, which must end
        // the mode with the failure line last.
        if (++lidas == 5) {
            dll_falsa::estado().falham = {"dsoHTGetRollData"};
            dll_falsa::estado().responde = false;
        }
    };
    EXPECT_EQ(sonda::testeContinuo(sessao, opcoes({"continuo", "--segundos", "1"})), 1);
    EXPECT_EQ(linhas().back(), "falha na leitura (-1)");

    saida.str("");
    // The hook is removed first, or it would go on counting reads in the runs below.
    e.aoLer = nullptr;
    e.responde = true;
    e.falham = {"dsoHTStartCollectData"};
    EXPECT_EQ(sonda::testeContinuo(sessao, opcoes({"continuo"})), 1);
    EXPECT_EQ(saida.str(), "não iniciou\n");

    saida.str("");
    e.falham.clear();
    // The flag is already set when the mode starts, so it makes no reads but still prints its
    // summary. One channel has a ring of 65536 samples, 65.5 ms at 1 MS/s.
    cancelar = true;
    EXPECT_EQ(sonda::testeContinuo(sessao, opcoes({"continuo"})), 1);
    EXPECT_EQ(linhas().size(), 2u);
    EXPECT_EQ(linhas()[0], "tdiv 16: taxa 1000000 Sa/s, 0 leituras, 0 vazias, maior 0, pior intervalo 0.0 ms (anel 65.5 ms)");
}

}  // namespace
