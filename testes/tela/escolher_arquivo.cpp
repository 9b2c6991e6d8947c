/*
 * Checks the file chooser on a real temporary tree, first its filter and folder listing, then the
 * navigation state, then the drawn window driven by keys. Confirming has two outcomes: a folder is
 * entered and the call returns false with the chooser still open, while an existing file closes
 * it, returns true and becomes the chosen path. The typed name and the selected item both feed
 * that confirmation, and opening without a folder reuses the last one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tela/escolher_arquivo.h"
#include "testes/tela/janela_de_teste.h"
#include "testes/tela/pastas_temporaria.h"

namespace fs = std::filesystem;
using tela::EscolhaDeArquivo;
using tela::ItemDaPasta;

namespace {

// Marks folders with a trailing slash, so the expected lists check the type of each item along
// with its name and order.
std::vector<std::string> nomes(const std::vector<ItemDaPasta>& itens) {
    std::vector<std::string> n;
    for (const ItemDaPasta& i : itens) n.push_back(i.pasta ? i.nome + "/" : i.nome);
    return n;
}

// raiz/ com pastas "b", "Alfa", ".oculta" e arquivos de vários tipos.
void montar(const fs::path& raiz) {
    // Folders come first because some of the files below go inside them; "Alfa/dentro" creates
    // both levels.
    for (const char* p : {"b", "Alfa/dentro", ".oculta"}) fs::create_directories(raiz / p);
    for (const char* a : {"y.vtl", "X.VTL", "z.txt", "foto.png", ".escondida.vtl", "Alfa/dentro/c.vtl", "Alfa/d.vtl"})
        gravarTexto(raiz / a, "x");
}

}  // namespace

TEST(EscolherArquivo, FiltrosPorExtensao) {
    using tela::passaNoFiltro;
    const auto& capturas = tela::filtroDeCapturas();
    const auto& imagens = tela::filtroDeImagens();
    EXPECT_EQ(capturas.descricao, "Capturas (*.vtl)");
    EXPECT_EQ(imagens.descricao, "Imagens (*.png, *.jpg, *.bmp)");
    EXPECT_TRUE(passaNoFiltro("a.vtl", capturas));
    EXPECT_TRUE(passaNoFiltro("/x/A.VTL", capturas));
    // The last extension decides, and it needs a dot with something after it, so "a.vtl.txt",
    // "vtl" and "a." are refused.
    EXPECT_FALSE(passaNoFiltro("a.vtl.txt", capturas));
    EXPECT_FALSE(passaNoFiltro("vtl", capturas));
    EXPECT_FALSE(passaNoFiltro("a.", capturas));
    // "jpeg" passes although the description mentions just *.jpg.
    for (const char* a : {"f.png", "f.JPG", "f.jpeg", "f.Bmp"}) EXPECT_TRUE(passaNoFiltro(a, imagens)) << a;
    EXPECT_FALSE(passaNoFiltro("f.gif", imagens));
}

TEST(EscolherArquivo, ListaPastasPrimeiroSemOcultosEComFiltro) {
    PastaTemporaria t;
    montar(t.raiz);
    std::vector<ItemDaPasta> itens;
    std::string erro;
    ASSERT_TRUE(tela::listarPasta(t.raiz, tela::filtroDeCapturas(), itens, erro)) << erro;
    // The filter applies to files alone, so both folders stay in either list. Files inside "Alfa"
    // are absent because the listing does not descend.
    EXPECT_EQ(nomes(itens), (std::vector<std::string>{"Alfa/", "b/", "X.VTL", "y.vtl"}));
    ASSERT_TRUE(tela::listarPasta(t.raiz, tela::filtroDeImagens(), itens, erro));
    EXPECT_EQ(nomes(itens), (std::vector<std::string>{"Alfa/", "b/", "foto.png"}));
    EXPECT_FALSE(tela::listarPasta(t.raiz / "nao_existe", tela::filtroDeImagens(), itens, erro));
    EXPECT_EQ(erro, "não foi possível ler a pasta");
}

TEST(EscolherArquivo, NavegaPeloTecladoEEscolhe) {
    PastaTemporaria t;
    montar(t.raiz);
    EscolhaDeArquivo e;
    e.abrir(t.raiz, tela::filtroDeCapturas());
    ASSERT_TRUE(e.aberta());
    // The chooser keeps its folder in normalised form, and path equality compares the text of the
    // components, so the expected side is normalised too.
    EXPECT_EQ(e.pasta(), t.raiz.lexically_normal());
    EXPECT_EQ(e.selecionado(), -1);

    // Seta para baixo: primeiro item, a pasta "Alfa"; Enter entra nela.
    e.moverSelecao(1);
    EXPECT_EQ(e.selecionado(), 0);
    // Selecting a folder leaves the name empty; selecting a file, further below, copies its name
    // there.
    EXPECT_TRUE(e.nome.empty());
    EXPECT_FALSE(e.confirmar());
    EXPECT_EQ(e.pasta(), t.raiz / "Alfa");
    EXPECT_EQ(nomes(e.itens()), (std::vector<std::string>{"dentro/", "d.vtl"}));

    // Backspace sobe; seta para cima sem seleção vai ao último item.
    e.subir();
    EXPECT_EQ(e.pasta(), t.raiz.lexically_normal());
    e.moverSelecao(-1);
    EXPECT_EQ(e.selecionado(), 3);
    EXPECT_EQ(e.nome, "y.vtl");
    // Movement stops at the ends instead of wrapping: index 3 is the last of four items, so five
    // more steps stay there.
    e.moverSelecao(5);
    EXPECT_EQ(e.selecionado(), 3);
    e.moverSelecao(-1);
    EXPECT_EQ(e.nome, "X.VTL");
    ASSERT_TRUE(e.confirmar());
    EXPECT_FALSE(e.aberta());
    EXPECT_EQ(e.escolhido(), t.raiz / "X.VTL");

    // Aberta de novo sem pasta: volta à última usada.
    e.abrir({}, tela::filtroDeCapturas());
    EXPECT_EQ(e.pasta(), t.raiz.lexically_normal());
}

TEST(EscolherArquivo, NomeDigitado) {
    PastaTemporaria t;
    montar(t.raiz);
    EscolhaDeArquivo e;
    e.abrir(t.raiz, tela::filtroDeCapturas());

    // Um arquivo que não existe não fecha a escolha.
    e.nome = "nao_existe.vtl";
    EXPECT_FALSE(e.confirmar());
    EXPECT_TRUE(e.aberta());
    EXPECT_EQ(e.erro(), "arquivo não encontrado");

    // Uma pasta digitada (relativa ou absoluta) é aberta.
    e.nome = "Alfa/dentro";
    EXPECT_FALSE(e.confirmar());
    EXPECT_EQ(e.pasta(), t.raiz / "Alfa" / "dentro");
    // Opening a folder also clears the error left by the failed name.
    EXPECT_TRUE(e.erro().empty());
    e.nome = (t.raiz / "b").string();
    EXPECT_FALSE(e.confirmar());
    EXPECT_EQ(e.pasta(), t.raiz / "b");

    // Um arquivo existente é escolhido mesmo fora do filtro, como digitado.
    e.nome = "../z.txt";
    ASSERT_TRUE(e.confirmar());
    // The result has no "b/.." left in it, since a path that kept it would compare as different.
    EXPECT_EQ(e.escolhido(), t.raiz / "z.txt");
}

TEST(EscolherArquivo, PastaInicialInexistenteSobeAteUmaQueExiste) {
    PastaTemporaria t;
    montar(t.raiz);
    EscolhaDeArquivo e;
    e.abrir(t.raiz / "Alfa" / "sumiu" / "mais", tela::filtroDeCapturas());
    // Two missing levels are dropped, "mais" and then "sumiu", until an existing folder is found.
    EXPECT_EQ(e.pasta(), t.raiz / "Alfa");
    e.cancelar();
    EXPECT_FALSE(e.aberta());
    EXPECT_TRUE(e.escolhido().empty());
}

TEST(EscolherArquivo, DesenhadaEGuiadaPorTeclasInjetadas) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    PastaTemporaria t;
    montar(t.raiz);
    EscolhaDeArquivo e;
    e.abrir(t.raiz / "Alfa", tela::filtroDeCapturas());
    fs::path escolhido;
    bool escolheu = false;
    // Latches the result: once a file is chosen the short circuit stops further drawing calls, so
    // a later false cannot erase it.
    const auto desenho = [&] { escolheu = escolheu || tela::desenharEscolha(e, escolhido); };
    j.quadro(desenho);
    // "dentro/" e "d.vtl": desce duas vezes e abre.
    j.janela.injetarTecla("DownArrow");
    j.janela.injetarTecla("DownArrow");
    j.janela.injetarTecla("Enter");
    // The injected keys may take several frames to be handled, so the loop stops at the choice and
    // is bounded at 10 in case it does not come.
    for (int i = 0; i < 10 && !escolheu; ++i) j.quadro(desenho);
    ASSERT_TRUE(escolheu);
    EXPECT_EQ(escolhido, t.raiz / "Alfa" / "d.vtl");
    EXPECT_FALSE(e.aberta());

    // Backspace sobe e Escape cancela sem escolher.
    escolheu = false;
    e.abrir(t.raiz / "Alfa", tela::filtroDeCapturas());
    j.quadro(desenho);
    j.janela.injetarTecla("Backspace");
    for (int i = 0; i < 3; ++i) j.quadro(desenho);
    EXPECT_EQ(e.pasta(), t.raiz.lexically_normal());
    j.janela.injetarTecla("Escape");
    for (int i = 0; i < 3; ++i) j.quadro(desenho);
    EXPECT_FALSE(e.aberta());
    EXPECT_FALSE(escolheu);
}
