// Entradas hostis de veículos, anotações e imagens: nomes que não são UTF-8 e
// arquivos especiais no lugar das fichas e das anotações.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testes/nucleo/captura_pasta.h"
#include "veiculos/anotacao.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/veiculo.h"

namespace {

namespace fs = std::filesystem;

// A lone \xE9 or \xFF is not valid UTF-8. Such folders are left out of the vehicles, and their
// names are reported with U+FFFD in place of the bad byte so they can be shown.
TEST(EntradasHostis, PastaDeVeiculoComNomeQueNaoEhUtf8FicaDeForaComONomeParaMostrar) {
    PastaDeTeste pasta;
    fs::create_directories(pasta / "Gol_1.6");
    fs::create_directories(pasta / "Fusca_\xE9");
    fs::create_directories(pasta / "Kombi\xFF");
    // A readable record inside does not rescue the folder: the folder name alone decides.
    PastaDeTeste::gravar(pasta / "Kombi\xFF" / "veiculo.txt", "nome=Kombi\n");
    std::vector<std::string> ignoradas;
    const std::vector<nucleo::Veiculo> lidos = nucleo::lerVeiculos(pasta.raiz, ignoradas);
    ASSERT_EQ(lidos.size(), 1u);
    // This folder has no veiculo.txt, so the name is derived from "Gol_1.6", with the underscore
    // turned into a space.
    EXPECT_EQ(lidos[0].nome, "Gol 1.6");
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(ignoradas.begin(), ignoradas.end());
    EXPECT_EQ(ignoradas, (std::vector<std::string>{"Fusca_\uFFFD", "Kombi\uFFFD"}));
    EXPECT_EQ(nucleo::lerVeiculos(pasta.raiz).size(), 1u);
}

TEST(EntradasHostis, ImagensComNomeQueNaoEhUtf8NaoDerrubamNada) {
    PastaDeTeste pasta;
    const fs::path imagens = nucleo::pastaImagens(pasta.raiz);
    fs::create_directories(imagens);
    // The bad byte matters just in the extension; in the stem the file still counts as an image.
    EXPECT_TRUE(nucleo::ehImagem("foto\xE9.PNG"));
    EXPECT_FALSE(nucleo::ehImagem("foto.p\xE9g"));
    PastaDeTeste::gravar(imagens / "0007.png", "x");
    // Four bytes long like a numbered name, but not four digits, so the next name still follows
    // 0007.
    PastaDeTeste::gravar(imagens / "\xE9\xE9\xE9\xE9.png", "x");
    EXPECT_EQ(nucleo::proximoNomeImagem(imagens), "0008");
    // Migração: a imagem de nome ilegível fica onde está; a outra passa.
    PastaDeTeste::gravar(imagens / "Bico\xE9_exemplo.png", "x");
    PastaDeTeste::gravar(imagens / "Bico_exemplo.png", "x");
    PastaDeTeste::gravar(imagens / "Bico_exemplo_notas.txt", "notas antigas");
    EXPECT_EQ(nucleo::migrarImagensAntigas(pasta.raiz), 1);
    EXPECT_TRUE(fs::exists(imagens / "Bico\xE9_exemplo.png"));
    EXPECT_FALSE(fs::exists(imagens / "Bico_exemplo.png"));
    EXPECT_NE(PastaDeTeste::ler(nucleo::pastaImagensDoPerfil(pasta.raiz, "Bico") / "0001.txt").find("notas antigas"),
              std::string::npos);
}

TEST(EntradasHostis, FichaEAnotacaoQueSaoFifoOuDispositivoLeemComoAusentes) {
    PastaDeTeste pasta;
    fs::create_directories(pasta / "Gol");
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain read here
    // would hang the test.
    ASSERT_EQ(::mkfifo((pasta / "Gol" / "veiculo.txt").c_str(), 0600), 0);
    fs::create_directories(pasta / "Uno");
    // /dev/zero never reaches an end, so reading the whole file would not finish. The link must be
    // recognised by what it points to, and the vehicle then takes its folder's name.
    fs::create_symlink("/dev/zero", pasta / "Uno" / "veiculo.txt");
    const std::vector<nucleo::Veiculo> lidos = nucleo::lerVeiculos(pasta.raiz);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].nome, "Gol");
    EXPECT_EQ(lidos[1].nome, "Uno");

    ASSERT_EQ(::mkfifo((pasta / "a.vtl.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pasta / "b.vtl.txt");
    // The same two traps for notes: each must read as an empty note, without blocking.
    for (const char* captura : {"a.vtl", "b.vtl"}) {
        const nucleo::Anotacao nota = nucleo::lerAnotacao(pasta / captura);
        EXPECT_TRUE(nota.vazia()) << captura;
    }
}

}  // namespace
