/*
 * Checks how paths become file URLs and how targets are handed to the desktop's opener. A script
 * named xdg-open, alone on the PATH, writes down what it receives, and the tests read that note
 * back. The opener runs on its own, so each launch is paired with a wait for its note before the
 * next one starts.
 */
#include "plataforma/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "plataforma/relogio.h"

namespace fs = std::filesystem;

// Letters, digits, "-", "_", ".", "~" and the slash stay; other bytes become %XX. Encoding goes
// byte by byte over UTF-8, so "ç" turns into %C3%A7.
TEST(Shell, CodificacaoDeCaminhoParaUrl) {
    const struct {
        const char* caminho;
        const char* codificado;
    } casos[] = {
        {"/home/ana/meu programa/manual/index.html", "/home/ana/meu%20programa/manual/index.html"},
        {"/x/Ação", "/x/A%C3%A7%C3%A3o"},
        {"/a#b?c%d&e=f+g", "/a%23b%3Fc%25d%26e%3Df%2Bg"},
        {"/\"aspas\" 'simples' <>\\", "/%22aspas%22%20%27simples%27%20%3C%3E%5C"},
        {"/livre-Az_09.~/", "/livre-Az_09.~/"},
        {"/tab\tlinha\n", "/tab%09linha%0A"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(plataforma::codificarCaminhoUrl(c.caminho), c.codificado) << c.caminho;
    // The ".." is resolved before encoding, which is why no "a%20b" remains; a relative path is
    // first placed under the current folder.
    EXPECT_EQ(plataforma::enderecoDeArquivo("/opt/a b/../c.html"), "file:///opt/c.html");
    EXPECT_EQ(plataforma::enderecoDeArquivo("rel.html"),
              "file://" + plataforma::codificarCaminhoUrl((fs::current_path() / "rel.html").string()));
}

namespace {

// PATH com só um xdg-open falso que anota os argumentos recebidos, um por linha.
struct XdgOpenFalso : testing::Test {
    fs::path raiz = fs::temp_directory_path() / ("ondaris_shell_" + std::to_string(std::random_device{}()));
    // Built from the member above, so the declaration order matters.
    fs::path anotado = raiz / "recebido.txt";
    std::string pathAntigo = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::create_directories(raiz / "bin");
        // The note starts with the argument count. It is written under another name and then
        // renamed, so a reader can't catch it half written. mv needs its full path because the
        // PATH no longer reaches it.
        std::ofstream(raiz / "bin" / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << anotado.string() << ".tmp'\n/bin/mv '" << anotado.string()
            << ".tmp' '" << anotado.string() << "'\n";
        fs::permissions(raiz / "bin" / "xdg-open", fs::perms::owner_all);
        setenv("PATH", (raiz / "bin").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", pathAntigo.c_str(), 1);
        fs::remove_all(raiz);
    }
    std::string recebido() {
        // Waits up to 5000 × 2 ms; on timeout the text comes back empty and the comparison fails.
        for (int i = 0; i < 5000 && !fs::exists(anotado); ++i) plataforma::dormirMs(2);
        std::ifstream f(anotado);
        std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Removed so that the next call waits for a new note instead of reading this one again.
        fs::remove(anotado);
        return texto;
    }
};

}  // namespace

TEST_F(XdgOpenFalso, AlvoChegaComoUmSoArgumentoSemShell) {
    std::string erro;
    // If a shell ever parsed this, the touch would create "invadido", and the spaces would split
    // it into several arguments.
    const std::string perigoso = "https://x.y/a b;touch '" + (raiz / "invadido").string() + "' $(id) `id` \"q\"";
    ASSERT_TRUE(plataforma::abrirComProgramaPadrao(perigoso, erro)) << erro;
    EXPECT_EQ(recebido(), "1\n" + perigoso + "\n");
    EXPECT_FALSE(fs::exists(raiz / "invadido"));
    // Um alvo que pareceria uma opção vira caminho.
    ASSERT_TRUE(plataforma::abrirComProgramaPadrao("--help", erro)) << erro;
    EXPECT_EQ(recebido(), "1\n./--help\n");
}

TEST_F(XdgOpenFalso, ArquivoEPastaDoArquivo) {
    std::string erro;
    // The leading dash needs no "./" here, since the full path starts with a slash.
    const fs::path arquivo = raiz / "pasta com espaço" / "-captura.vtl";
    EXPECT_FALSE(plataforma::abrirArquivo(arquivo, erro));
    EXPECT_EQ(erro, "arquivo não encontrado");
    EXPECT_FALSE(plataforma::mostrarNaPasta(arquivo, erro));
    EXPECT_EQ(erro, "pasta não encontrada");
    fs::create_directories(arquivo.parent_path());
    std::ofstream(arquivo) << "x";
    ASSERT_TRUE(plataforma::abrirArquivo(arquivo, erro)) << erro;
    EXPECT_EQ(recebido(), "1\n" + arquivo.string() + "\n");
    ASSERT_TRUE(plataforma::mostrarNaPasta(arquivo, erro)) << erro;
    EXPECT_EQ(recebido(), "1\n" + arquivo.parent_path().string() + "\n");
}

TEST_F(XdgOpenFalso, SemXdgOpen) {
    // The folder is now empty, so the lookup has nowhere left to find an opener.
    fs::remove(raiz / "bin" / "xdg-open");
    std::string erro;
    EXPECT_FALSE(plataforma::abrirComProgramaPadrao("/tmp", erro));
    EXPECT_EQ(erro, "xdg-open não encontrado");
}
