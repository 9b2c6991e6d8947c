/*
 * Checks the steps around the report: choosing which saved files are offered, labelling them,
 * finding a free file name and writing the document. The selection and label tests work on made-up
 * paths and look only at names and flags, while the last two use a real temporary folder. The
 * results are plain values, so failures show up as an empty path or a text with the reason.
 */
#include <gtest/gtest.h>

#include "testes/nucleo/captura_pasta.h"
#include "veiculos/entradas_do_relatorio.h"

namespace {

namespace fs = std::filesystem;

// The folder is invented; the functions tested with these entries must decide by name and flag,
// without opening the file.
nucleo::ArquivoSalvo arquivo(const std::string& nome, bool simulado = false) {
    nucleo::ArquivoSalvo a;
    a.caminho = fs::path("/pasta") / nome;
    a.titulo = nome;
    a.simulado = simulado;
    return a;
}

std::vector<bool> marcas(const std::vector<tela::EntradaRelatorio>& e) {
    std::vector<bool> r;
    for (const auto& x : e) r.push_back(x.marcada);
    return r;
}

TEST(EntradasDoRelatorio, SemTabelasESimuladasDesmarcadasSeHaReais) {
    // Tables are dropped whatever the case of the extension, leaving three of five in their
    // original order. A simulated entry starts unmarked only when a real one is also there; with
    // nothing but simulated ones, all start marked.
    const auto e = tela::entradasParaRelatorio(
        {arquivo("a.vtl"), arquivo("t.csv"), arquivo("SIMULACAO_b.vtl", true), arquivo("T.CSV"), arquivo("c.png")});
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].arquivo.titulo, "SIMULACAO_b.vtl");
    EXPECT_EQ(marcas(e), (std::vector<bool>{true, false, true}));

    EXPECT_EQ(marcas(tela::entradasParaRelatorio({arquivo("s1.vtl", true), arquivo("s2.png", true)})),
              (std::vector<bool>{true, true}));
    EXPECT_TRUE(tela::entradasParaRelatorio({arquivo("t.csv"), arquivo("u.Csv")}).empty());
    EXPECT_TRUE(tela::entradasParaRelatorio({}).empty());
}

TEST(EntradasDoRelatorio, RotuloDaCaixaComIndice) {
    struct Caso {
        const char* nome;
        const char* data;
        const char* teste;
        bool simulado;
        const char* rotulo;
    };
    // The name of the test replaces the file title, and the date with its two spaces vanishes when
    // empty. The index after the ### keeps two entries with the same text from having equal
    // labels.
    for (const Caso c : {Caso{"a.vtl", "01/02/2026 10:00", "", false, "01/02/2026 10:00  a.vtl###4"},
                         Caso{"a.vtl", "", "Bateria", false, "Bateria###4"},
                         Caso{"b.PNG", "d", "", true, "d  b.PNG (imagem) (simulação)###4"},
                         Caso{"b.vtl", "", "", true, "b.vtl (simulação)###4"}}) {
        tela::EntradaRelatorio e{arquivo(c.nome, c.simulado), true};
        e.arquivo.data = c.data;
        e.arquivo.anotacao.teste = c.teste;
        EXPECT_EQ(tela::rotuloDaEntrada(e, 4), c.rotulo);
    }
}

TEST(CaminhoDoRelatorio, NomeLivreComSufixoNoMesmoSegundo) {
    PastaDeTeste pasta;
    const std::string hora = "2026-12-28_11-57-47";
    EXPECT_EQ(tela::caminhoDoRelatorio(pasta.raiz, hora), pasta / "Relatorio_2026-12-28_11-57-47.html");
    pasta.criar("Relatorio_2026-12-28_11-57-47.html", "x");
    fs::create_directories(pasta / "Relatorio_2026-12-28_11-57-47_2.html");  // uma pasta também ocupa
    // The plain name and the suffix _2 are taken, so the search goes on to _3.
    EXPECT_EQ(tela::caminhoDoRelatorio(pasta.raiz, hora), pasta / "Relatorio_2026-12-28_11-57-47_3.html");

    // O que não se consegue consultar conta como ocupado; nada livre dá vazio.
    EXPECT_EQ(tela::caminhoDoRelatorio(pasta.raiz, hora, [](const fs::path&) { return fs::file_type::none; }),
              fs::path());
}

TEST(FazerRelatorio, GravaODocumentoOuDevolveOMotivo) {
    PastaDeTeste pasta;
    tela::PedidoDeRelatorio p;
    p.veiculo.nome = "CG";
    // The folder sub does not exist yet, so writing must also create it.
    p.caminho = pasta / "sub" / "Relatorio_x.html";
    p.data = "28/12/2026 11:57";
    const auto [caminho, erro] = tela::fazerRelatorio(p);
    EXPECT_EQ(caminho, p.caminho);
    EXPECT_EQ(erro, "");
    const std::string html = PastaDeTeste::ler(p.caminho);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(html.find("<p class=\"mudo\">Feito em 28/12/2026 11:57</p>"), std::string::npos);
    // The neighbouring .tmp file must not be left behind after a successful write.
    EXPECT_FALSE(fs::exists(pasta / "sub" / "Relatorio_x.html.tmp"));

    // A pasta do destino é um arquivo: nada gravado, o motivo do gravador.
    pasta.criar("arquivo", "x");
    p.caminho = pasta / "arquivo" / "Relatorio_y.html";
    const auto [outro, falha] = tela::fazerRelatorio(p);
    // The path comes back on failure too, so the caller has to look at the second value to know
    // whether the file was written.
    EXPECT_EQ(outro, p.caminho);
    EXPECT_EQ(falha.rfind("não foi possível gravar o arquivo", 0), 0u) << falha;
}

}  // namespace
