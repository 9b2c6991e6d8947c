#include "plataforma/arquivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;

TEST(Arquivos, SincronizaArquivoEPasta) {
    const PastaDeTeste pasta;
    pasta.criar("a.txt", "x");
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta.raiz / "a.txt"));
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta.raiz));
    EXPECT_FALSE(plataforma::sincronizarNoDisco(pasta.raiz / "falta.txt"));
}

// Nada aqui pode esperar: um FIFO sem escritor e /dev/zero voltam na hora com o motivo.
TEST(Arquivos, LeituraDeTextoSoDeArquivoComumDentroDoLimite) {
    const PastaDeTeste pasta;
    const fs::path dez = pasta.criar("dez.txt", "0123456789");
    pasta.criar("vazio.txt", "");
    ASSERT_EQ(::mkfifo((pasta.raiz / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pasta.raiz / "zero");
    fs::create_symlink(dez, pasta.raiz / "link.txt");
    fs::create_directories(pasta.raiz / "pasta");
    const struct {
        const char* nome;
        std::uint64_t limite;
        bool certo;
        const char* resultado;  // conteúdo, ou o motivo
    } casos[] = {
        {"dez.txt", 10, true, "0123456789"},
        {"link.txt", 100, true, "0123456789"},
        {"vazio.txt", 10, true, ""},
        {"dez.txt", 9, false, "grande demais (mais de 9 bytes)"},
        {"falta.txt", 10, false, "não encontrado"},
        {"dez.txt/abaixo", 10, false, "parte do caminho não é uma pasta"},
        {"pasta", 10, false, "não é um arquivo comum"},
        {"fifo", 10, false, "não é um arquivo comum"},
        {"zero", plataforma::limiteDeConfiguracao, false, "não é um arquivo comum"},
    };
    for (const auto& c : casos) {
        std::string conteudo = "antes";
        std::string motivo;
        EXPECT_EQ(plataforma::lerArquivoComum(pasta.raiz / c.nome, c.limite, conteudo, motivo), c.certo) << c.nome;
        EXPECT_EQ(c.certo ? conteudo : motivo, c.resultado) << c.nome;
        if (!c.certo) {
            EXPECT_TRUE(conteudo.empty()) << c.nome;
        }
        EXPECT_EQ(plataforma::conteudoDoArquivo(pasta.raiz / c.nome, c.limite), c.certo ? c.resultado : "");
    }
    std::string motivo;
    plataforma::ArquivoComum a;
    EXPECT_FALSE(a.abrir(pasta.raiz / "pasta.txt", motivo));
    EXPECT_EQ(a.tamanho(), 0u);
    std::string nada;
    EXPECT_FALSE(plataforma::lerArquivoComum("/dev/zero", plataforma::limiteDeRoteiro, nada, motivo));
    EXPECT_EQ(motivo, "não é um arquivo comum");
    pasta.criar("grande.txt", std::string(plataforma::limiteDeConfiguracao + 1, 'x'));
    EXPECT_FALSE(plataforma::lerArquivoComum(pasta.raiz / "grande.txt", plataforma::limiteDeConfiguracao, nada, motivo));
    EXPECT_EQ(motivo, "grande demais (mais de 4 MB)");
}

TEST(Arquivos, ArquivoComumLeTrechosPelaPosicao) {
    const PastaDeTeste pasta;
    plataforma::ArquivoComum a;
    std::string motivo;
    ASSERT_TRUE(a.abrir(pasta.criar("a.bin", "abcdefgh"), motivo)) << motivo;
    EXPECT_EQ(a.tamanho(), 8u);
    char trecho[8] = {};
    EXPECT_EQ(a.ler(2, trecho, 3), 3u);
    EXPECT_EQ(std::string(trecho, 3), "cde");
    EXPECT_EQ(a.ler(6, trecho, 8), 2u);  // só até o fim
    EXPECT_EQ(std::string(trecho, 2), "gh");
    EXPECT_EQ(a.ler(100, trecho, 1), 0u);
    // Reabrir num caminho ruim fecha o anterior.
    EXPECT_FALSE(a.abrir(pasta.raiz, motivo));
    EXPECT_EQ(a.ler(0, trecho, 1), 0u);
}

// O registro que cresce no fim (eventos.log) só vai a um arquivo comum: nada aqui espera nem
// escreve através de um atalho.
TEST(Arquivos, AcrescentarSoNumArquivoComum) {
    const PastaDeTeste pasta;
    const fs::path alvo = pasta.criar("alvo.txt", "do usuário");
    pasta.criar("log.txt", "linha 1\n");
    ASSERT_EQ(::mkfifo((pasta.raiz / "fifo").c_str(), 0600), 0);
    fs::create_symlink(alvo, pasta.raiz / "atalho");
    fs::create_directories(pasta.raiz / "pasta");
    const struct {
        const char* nome;
        bool certo;
        const char* resultado;  // conteúdo depois, ou o motivo
    } casos[] = {
        {"log.txt", true, "linha 1\nlinha 2\n"},
        {"novo.txt", true, "linha 2\n"},
        {"fifo", false, "é um arquivo especial"},
        {"atalho", false, "é um atalho"},
        {"pasta", false, "é uma pasta"},
    };
    for (const auto& c : casos) {
        std::string motivo;
        EXPECT_EQ(plataforma::acrescentarAoArquivo(pasta.raiz / c.nome, "linha 2\n", motivo), c.certo) << c.nome;
        EXPECT_EQ(c.certo ? PastaDeTeste::ler(pasta.raiz / c.nome) : motivo, c.resultado) << c.nome;
    }
    EXPECT_EQ(PastaDeTeste::ler(alvo), "do usuário");
}

}  // namespace
