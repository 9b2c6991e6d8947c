// Entradas hostis dos leitores do núcleo: arquivos especiais no lugar dos arquivos e
// valores extremos. Cada caso volta na hora, com a mensagem ou o resultado vazio.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captura_pasta.h"
#include "nucleo/captura.h"
#include "nucleo/captura_historico.h"
#include "nucleo/chaves.h"
#include "nucleo/historico.h"
#include "nucleo/tabelas_ponta.h"
#include "plataforma/arquivos.h"

using namespace nucleo;
namespace fs = std::filesystem;

namespace {

// Resultado de um leitor sobre um caminho, em texto para comparar.
using Leitor = std::function<std::string(const fs::path&)>;

// Folds the two results of the reader into one string, "lida" on success and the error message on
// failure, so that the test tables can state either outcome as a plain expected text.
std::string comoCaptura(const fs::path& caminho) {
    Captura c;
    std::string erro;
    return lerCaptura(caminho, c, erro) ? "lida" : erro;
}

std::string comoCabecalho(const fs::path& caminho) {
    Captura c;
    std::string erro;
    return lerCabecalhoCaptura(caminho, c, erro) ? "lida" : erro;
}

std::string comoHistorico(const fs::path& caminho) {
    Captura c;
    std::unique_ptr<Historico> h;
    std::string erro;
    const bool lida = lerCapturaNoHistorico(caminho, c, h, erro);
    // The history object must exist exactly when the read succeeds. A failure here is recorded
    // without stopping, so the caller still gets its text to compare.
    EXPECT_EQ(lida, h != nullptr);
    return lida ? "lida" : erro;
}

std::string comoChaves(const fs::path& caminho) {
    return lerArquivoChaves(caminho).empty() ? "vazio" : "chaves";
}

// The list of attenuations is state shared between calls, so the helper reads the file, notes the
// size of the list and reads again with an empty path before it answers. A size of 10 counts as
// the factory list.
std::string comoAtenuacoes(const fs::path& caminho) {
    tela::lerAtenuacoes(caminho);
    const std::size_t n = tela::listaAtenuacoes().size();
    tela::lerAtenuacoes({});
    return n == 10 ? "de fábrica" : "do arquivo";
}

std::string comoTransdutores(const fs::path& caminho) {
    tela::lerTransdutores(caminho);
    // The answer is stored before the next two lines touch the shared list and the remembered
    // path. Asking after them would describe the state left by the cleanup and not by the file.
    const bool vazia = tela::listaTransdutores().empty();
    tela::lerTransdutores({});
    tela::arquivoTransdutores().clear();
    return vazia ? "vazio" : "do arquivo";
}

TEST(EntradasHostis, ArquivosEspeciaisNoLugarDoArquivoVoltamNaHora) {
    PastaDeTeste pasta;
    // Opening a FIFO for reading normally blocks until a writer appears, and this one has no
    // writer. A reader that just opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((pasta / "fifo").c_str(), 0600), 0);
    // /dev/zero has no end, so a reader that reads until end of file would not return. The link
    // gives it an ordinary path inside the test folder.
    fs::create_symlink("/dev/zero", pasta / "zero");
    fs::create_directories(pasta / "pasta");
    // Texto válido para os leitores de tabelas e de chaves, mas maior que o limite deles.
    std::string grande;
    while (grande.size() <= plataforma::limiteDeConfiguracao) grande += "tensao;2;x2\nV;1;0;1;t\nchave=valor\n";
    // The loop adds 34 bytes per pass and stops at the first size above the limit, so the file
    // exceeds it by 34 bytes at most.
    PastaDeTeste::gravar(pasta / "grande.txt", grande);

    const struct {
        const char* nome;
        Leitor ler;
        const char* esperado;
    } leitores[] = {
        {"captura", comoCaptura, "não é uma captura do Ondaris"},
        {"cabeçalho", comoCabecalho, "não é uma captura do Ondaris"},
        {"captura no histórico", comoHistorico, "não é uma captura do Ondaris"},
        {"chaves", comoChaves, "vazio"},
        {"atenuações", comoAtenuacoes, "de fábrica"},
        {"transdutores", comoTransdutores, "vazio"},
    };
    for (const char* especial : {"fifo", "zero", "pasta", "grande.txt"}) {
        for (const auto& l : leitores) {
            // One side is a std::string so that the texts are compared and not the pointers. The
            // three capture readers skip the large file, which leaves 21 checks out of the 24
            // combinations.
            if (std::string(especial) == "grande.txt" && l.esperado == std::string("não é uma captura do Ondaris"))
                continue;  // o tamanho da captura é o que o cabeçalho diz
            EXPECT_EQ(l.ler(pasta / especial), l.esperado) << l.nome << " em " << especial;
        }
    }
}

// Cabeçalho mínimo de uma captura de CH1 com duas amostras e a taxa dada.
std::string capturaComTaxa(const std::string& taxa) {
    const std::string cabecalho = "amostras=2\nch1_ligado=1\ndisparo=0\ninstante=0\ntaxa=" + taxa + "\n";
    // The second line holds the header length in bytes, computed so that it stays right for a rate
    // of any length. The two bytes after the header are the samples that amostras=2 announces.
    return "VOLTRA1\n" + std::to_string(cabecalho.size()) + "\n" + cabecalho + "\x80\x81";
}

TEST(EntradasHostis, TaxaDaCapturaAlemDaDoAparelhoEhCabecalhoInvalido) {
    PastaDeTeste pasta;
    // With "1e30" the header has 55 bytes: 8 for the first line, 3 for "55" and its line break, 55
    // and 2 samples give 68. A change to the layout shows up here first.
    ASSERT_EQ(capturaComTaxa("1e30").size(), 68u);
    const struct {
        const char* taxa;
        const char* esperado;
    } casos[] = {
        {"1e30", "cabeçalho inválido"}, {"1e25", "cabeçalho inválido"}, {"1e12", "cabeçalho inválido"},
        {"999999999999", "lida"},       {"1e9", "lida"},                {"1e-3", "lida"},
    };
    for (const auto& c : casos) {
        PastaDeTeste::gravar(pasta / "t.vtl", capturaComTaxa(c.taxa));
        // The three readers must give the same verdict. The limit sits between 999999999999, which
        // is read, and 1e12, which is refused.
        for (const Leitor& ler : {Leitor(comoCaptura), Leitor(comoCabecalho), Leitor(comoHistorico)})
            EXPECT_EQ(ler(pasta / "t.vtl"), c.esperado) << c.taxa;
    }
}

TEST(EntradasHostis, AtenuacaoComFatorInfinitoEhRecusadaNaLeitura) {
    const struct {
        const char* linha;
        bool aceita;
    } casos[] = {
        {"corrente;1e-310;pinça minúscula", false},  // 1000 / 1e-310 é infinito
        {"corrente;1e-300;pinça pequena", true},
        {"tensao;1e-310;ponta", true},
        {"corrente;10000000;pinça enorme", true},
    };
    // For a current line the quotient decides: 1000 / 1e-300 is 1e303 and fits in a double, while
    // 1000 / 1e-310 does not. The voltage line with 1e-310 is accepted.
    for (const auto& c : casos) {
        tela::Atenuacao a;
        ASSERT_EQ(tela::lerLinhaAtenuacao(c.linha, a), c.aceita) << c.linha;
        // A refused line yields no attenuation to write back, so the round trip applies to
        // accepted lines.
        if (!c.aceita) continue;
        // O que é guardado volta igual do arquivo.
        tela::Atenuacao relida;
        ASSERT_TRUE(tela::lerLinhaAtenuacao(tela::linhaAtenuacao(a), relida)) << c.linha;
        EXPECT_EQ(tela::linhaAtenuacao(relida), tela::linhaAtenuacao(a)) << c.linha;
    }
}

}  // namespace
