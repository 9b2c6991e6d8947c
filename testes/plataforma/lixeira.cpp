/*
 * Checks moving files to the trash and taking them back, with the trash redirected to a temporary
 * folder through XDG_DATA_HOME. A trashed item lands in files and its note, with the original path
 * and the date, in info under the same name plus .trashinfo. The fixture sets the variable before
 * a test body runs and restores it afterwards, so the user's own trash is not used. The tests then
 * read both folders directly.
 */
#include "plataforma/lixeira.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "plataforma/shell.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so comparisons with expected text fail
// instead of throwing.
std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// "DeletionDate=AAAA-MM-DDThh:mm:ss" e fim de linha.
bool dataDaNota(const std::string& linha) {
    // A 0 in the mould stands for any digit and other characters must match exactly; only the
    // shape is checked, so 99 would pass as a month.
    const std::string molde = "DeletionDate=0000-00-00T00:00:00\n";
    if (linha.size() != molde.size()) return false;
    for (std::size_t i = 0; i < molde.size(); ++i)
        if (molde[i] == '0' ? !std::isdigit(static_cast<unsigned char>(linha[i])) : linha[i] != molde[i]) return false;
    return true;
}

// A lixeira fica numa pasta temporária ($XDG_DATA_HOME).
struct LixeiraTemporaria : testing::Test {
    fs::path raiz = fs::temp_directory_path() / ("ondaris_lixeira_" + std::to_string(std::random_device{}()));
    fs::path lixeira = raiz / "dados" / "Trash";
    fs::path origem = raiz / "origem";
    std::string antigo = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    // Kept apart from antigo because an unset variable and an empty one both give an empty text
    // there, yet TearDown must unset the first and restore the second.
    bool tinha = std::getenv("XDG_DATA_HOME") != nullptr;

    void SetUp() override {
        fs::create_directories(origem);
        setenv("XDG_DATA_HOME", (raiz / "dados").c_str(), 1);
    }
    void TearDown() override {
        if (tinha)
            setenv("XDG_DATA_HOME", antigo.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(raiz);
    }
};

}  // namespace

TEST_F(LixeiraTemporaria, ArquivoVaiComANota) {
    const fs::path arquivo = origem / "captura ação.vtl";
    std::ofstream(arquivo) << "conteúdo";
    std::string erro;
    ASSERT_TRUE(plataforma::moverParaLixeira(arquivo, erro)) << erro;
    EXPECT_FALSE(fs::exists(arquivo));
    EXPECT_EQ(ler(lixeira / "files" / "captura ação.vtl"), "conteúdo");
    const std::string nota = ler(lixeira / "info" / "captura ação.vtl.trashinfo");
    // The name has a space and accented letters, so the note must hold the encoded path and not
    // the raw one.
    const std::string inicio = "[Trash Info]\nPath=" + plataforma::codificarCaminhoUrl(arquivo.string()) + "\n";
    EXPECT_EQ(nota.substr(0, inicio.size()), inicio);
    EXPECT_TRUE(dataDaNota(nota.substr(inicio.size()))) << nota;
    EXPECT_EQ(fs::status(lixeira / "files").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(LixeiraTemporaria, NomeRepetidoGanhaNumero) {
    std::string erro;
    for (int i = 0; i < 3; ++i) {
        std::ofstream(origem / "a.vtl") << i;
        // The same name is trashed three times: the first keeps a.vtl, then the number goes before
        // the extension, starting at 2.
        ASSERT_TRUE(plataforma::moverParaLixeira(origem / "a.vtl", erro)) << erro;
    }
    EXPECT_EQ(ler(lixeira / "files" / "a.vtl"), "0");
    EXPECT_EQ(ler(lixeira / "files" / "a.2.vtl"), "1");
    EXPECT_EQ(ler(lixeira / "files" / "a.3.vtl"), "2");
    EXPECT_TRUE(fs::exists(lixeira / "info" / "a.3.vtl.trashinfo"));
}

TEST_F(LixeiraTemporaria, PastaInteiraEAtalhoSemSeguirOAlvo) {
    fs::create_directories(origem / "gravacao" / "sub");
    std::ofstream(origem / "gravacao" / "sub" / "parte_00001.vtl") << "p";
    std::ofstream(origem / "alvo.txt") << "fica";
    fs::create_symlink(origem / "alvo.txt", origem / "atalho");
    std::string erro;
    // The trailing slash leaves the path's last component empty, yet the item must still arrive
    // under the name gravacao.
    ASSERT_TRUE(plataforma::moverParaLixeira(origem / "gravacao/", erro)) << erro;
    EXPECT_EQ(ler(lixeira / "files" / "gravacao" / "sub" / "parte_00001.vtl"), "p");
    ASSERT_TRUE(plataforma::moverParaLixeira(origem / "atalho", erro)) << erro;
    EXPECT_TRUE(fs::is_symlink(lixeira / "files" / "atalho"));
    EXPECT_EQ(ler(origem / "alvo.txt"), "fica");
}

TEST_F(LixeiraTemporaria, AusenteNaoMexeEmNada) {
    std::string erro;
    EXPECT_FALSE(plataforma::moverParaLixeira(origem / "nao_existe.vtl", erro));
    EXPECT_EQ(erro, "arquivo não encontrado");
    // The missing source must be noticed before the trash folders are created.
    EXPECT_FALSE(fs::exists(lixeira));
}

TEST_F(LixeiraTemporaria, TirarDevolveAoLugarEApagaANota) {
    const fs::path arquivo = origem / "a.vtl";
    std::string erro;
    fs::path primeiro, segundo;
    std::ofstream(arquivo) << "primeiro";
    ASSERT_TRUE(plataforma::moverParaLixeira(arquivo, erro, primeiro)) << erro;
    std::ofstream(arquivo) << "segundo";
    ASSERT_TRUE(plataforma::moverParaLixeira(arquivo, erro, segundo)) << erro;
    EXPECT_EQ(segundo, lixeira / "files" / "a.2.vtl");

    // An occupied destination refuses the return. The item and its note must stay in the trash,
    // since the same call succeeds once the place is free.
    std::ofstream(arquivo) << "ocupado";
    EXPECT_FALSE(plataforma::tirarDaLixeira(segundo, arquivo, erro));
    EXPECT_EQ(ler(arquivo), "ocupado");
    fs::remove(arquivo);

    ASSERT_TRUE(plataforma::tirarDaLixeira(segundo, arquivo, erro)) << erro;
    EXPECT_EQ(ler(arquivo), "segundo");
    EXPECT_FALSE(fs::exists(lixeira / "info" / "a.2.vtl.trashinfo"));
    EXPECT_TRUE(fs::exists(primeiro));
    EXPECT_FALSE(plataforma::tirarDaLixeira(lixeira / "files" / "nunca.vtl", origem / "nunca.vtl", erro));
}
