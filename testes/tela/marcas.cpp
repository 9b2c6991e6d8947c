/*
 * Checks the marks a user places on the signal, from the sorted list up to the note saved beside a
 * capture. In memory a mark is an absolute sample index, and in the note it is a time in seconds,
 * so the sample rate and the origin link the two. The first tests use the free functions directly;
 * the AppComMarcas ones run a whole App over a temporary folder and follow marks through adding,
 * saving, closing and reopening.
 */
#include <gtest/gtest.h>

#include "nucleo/arquivo_atomico.h"
#include "tela/marcas.h"
#include "testes/tela/app_sinal_teste.h"
#include "veiculos/marcas_da_nota.h"

namespace {

using tela::App;
using tela::Marca;

std::vector<std::uint64_t> amostras(const std::vector<Marca>& marcas) {
    std::vector<std::uint64_t> v;
    for (const Marca& m : marcas) v.push_back(m.amostra);
    return v;
}

TEST(Marcas, InclusaoEmOrdemSemRepetirAte99) {
    std::vector<Marca> marcas;
    std::size_t indice = 0;
    std::string erro;
    struct Caso {
        std::uint64_t amostra;
        bool aceita;
        std::size_t indice;
        const char* erro;
    };
    // The cases share one list and depend on their order: 500 enters, 100 goes in front of it, 300
    // lands between them at index 1, and the second 300 is refused.
    const Caso casos[] = {{500, true, 0, ""},
                          {100, true, 0, ""},  // antes das outras: vira a 1
                          {300, true, 1, ""},
                          {300, false, 0, "Já há uma marca neste ponto"}};
    for (const Caso& c : casos) {
        // Cleared each time so that the refusal text of one case cannot leak into the check of
        // another.
        erro.clear();
        EXPECT_EQ(tela::incluirMarca(marcas, c.amostra, indice, erro), c.aceita) << c.amostra;
        EXPECT_EQ(erro, c.erro);
        // After a refusal the index means nothing to the caller, so it is not checked.
        if (c.aceita) {
            EXPECT_EQ(indice, c.indice);
        }
    }
    EXPECT_EQ(amostras(marcas), (std::vector<std::uint64_t>{100, 300, 500}));

    // Starts above the three marks already there and climbs by one, so no insertion can be refused
    // as a repeat before the list is full.
    for (std::uint64_t a = 1000; marcas.size() < tela::kMaximoDeMarcas; ++a)
        ASSERT_TRUE(tela::incluirMarca(marcas, a, indice, erro));
    // Sample 5 is free, so the refusal comes from the limit and not from a repeat.
    EXPECT_FALSE(tela::incluirMarca(marcas, 5, indice, erro));
    EXPECT_EQ(erro, "Já há 99 marcas. Apague alguma no grupo Marcas");
    EXPECT_EQ(marcas.size(), 99u);
    // The index counts from zero and the number shown from one.
    EXPECT_EQ(tela::numeroDaMarca(7, 0), 8u);
    EXPECT_EQ(tela::rotuloDaMarca(3, ""), "3");
    EXPECT_EQ(tela::rotuloDaMarca(3, "partida"), "3 partida");
    // The mark counts as a failure when its text starts with the whole word in capitals.
    EXPECT_TRUE(tela::marcaDeFalha("FALHA"));
    EXPECT_TRUE(tela::marcaDeFalha("FALHA: CH1"));
    EXPECT_FALSE(tela::marcaDeFalha("falha"));
    EXPECT_FALSE(tela::marcaDeFalha("FAL"));
}

TEST(Marcas, DaNotaDentroDaCapturaEFimNaUltimaAmostra) {
    // At 1,000,000 samples per second the capture lasts 2 s, with valid indices 0 to 1999999. The
    // time 1.9999996 s falls at 1999999.6 and must land on the last sample, not on 2000000.
    // Negative times, 2.0 s exactly and later ones are dropped.
    const std::vector<nucleo::MarcaAnotacao> nota = {
        {0.5, "a"}, {-0.001, "antes"}, {1.25, "b"}, {1.9999996, "quase no fim"}, {2.0, "no fim"}, {3.0, "fora"}};
    const std::vector<Marca> m = tela::marcasDaNota(nota, 1.0e6, 2'000'000);
    EXPECT_EQ(amostras(m), (std::vector<std::uint64_t>{500000, 1250000, 1999999}));
    EXPECT_EQ(m[2].texto, "quase no fim");
    EXPECT_TRUE(tela::marcasDaNota(nota, 1.0e6, 0).empty());

    // Times are counted from the given origin, sample 500000: the first mark becomes 0 s and the
    // second (1250000 - 500000) / 1e6 = 0.75 s.
    const std::vector<nucleo::MarcaAnotacao> volta = tela::marcasEmSegundos(m, 500000, 2'000'000, 1.0e6);
    ASSERT_EQ(volta.size(), 3u);
    EXPECT_DOUBLE_EQ(volta[0].tempo, 0.0);
    EXPECT_DOUBLE_EQ(volta[1].tempo, 0.75);
}

// Gives each test its own App over a temporary folder. The folder is declared first because the
// App is built from its options, and so it also outlives the App at destruction.
struct AppComMarcas : testing::Test {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    // Writes a 2000 sample capture, opens it and returns its path, which the tests use to read the
    // note or to open the file again.
    std::filesystem::path abrir() {
        const auto caminho = sinal::gravar(sinal::captura(2000, {true, false, false, false}), pasta.raiz / "a.vtl");
        app.abrirCaptura(caminho);
        return caminho;
    }
};

TEST_F(AppComMarcas, MarcaNoZeroDaTelaDoArquivoVaiParaANota) {
    const auto caminho = abrir();
    ASSERT_TRUE(app.historicoDoArquivo);
    // At 1000 samples per second, sample 700 is the 0.7 s expected in the note further down.
    app.amostraDaVista = 700;
    app.adicionarMarca();
    EXPECT_EQ(app.textoMensagem, "Marca 1");
    ASSERT_EQ(app.marcasDoArquivo.size(), 1u);
    EXPECT_EQ(app.marcasDoArquivo[0].amostra, 700u);
    // The new mark, at index 0, is offered for editing and its group is opened.
    EXPECT_EQ(app.marcaParaEditar, 0);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoMarcas]);
    app.adicionarMarca();
    EXPECT_EQ(app.textoMensagem, "Já há uma marca neste ponto");
    EXPECT_TRUE(app.mensagemDeErro);

    app.marcasDoArquivo[0].texto = "FALHA partida";
    app.salvarAnotacaoAberta();
    const nucleo::Anotacao nota = nucleo::lerAnotacao(caminho);
    ASSERT_EQ(nota.marcas.size(), 1u);
    EXPECT_DOUBLE_EQ(nota.marcas[0].tempo, 0.7);
    EXPECT_EQ(nota.marcas[0].texto, "FALHA partida");
    // Closing and reopening shows that the mark comes back from the note, not from memory.
    app.fecharArquivo();
    app.abrirCaptura(caminho);
    ASSERT_EQ(app.marcasDoArquivo.size(), 1u);
    EXPECT_EQ(app.marcasDoArquivo[0].amostra, 700u);
}

// Uma nota mexida à mão (marcas fora de ordem e repetidas) abre em ordem de tempo, uma
// marca por amostra, e volta assim para a nota.
TEST_F(AppComMarcas, NotaForaDeOrdemAbreEmOrdemSemRepetir) {
    const auto caminho = sinal::gravar(sinal::captura(5000, {true, false, false, false}), pasta.raiz / "m.vtl");
    std::string erro;
    // Each line holds a time in seconds and the text. At 1000 samples per second 4 s is sample
    // 4000 and both marks at 1 s are sample 1000, where the first one read, "um", stays.
    ASSERT_TRUE(nucleo::gravarTexto(nucleo::caminhoDaAnotacao(caminho), "marca01=4 quatro\nmarca02=1 um\nmarca03=1 repetida\n",
                                    erro));
    app.abrirCaptura(caminho);
    EXPECT_EQ(amostras(app.marcasDoArquivo), (std::vector<std::uint64_t>{1000, 4000}));
    ASSERT_EQ(app.marcasDoArquivo.size(), 2u);
    EXPECT_EQ(app.marcasDoArquivo[0].texto, "um");
    EXPECT_EQ(app.marcasDoArquivo[1].texto, "quatro");

    app.marcasDoArquivo[1].texto = "quatro, editada";
    // Writing to the text directly raises no flag, so the test sets it before saving.
    app.marcasAlteradas = true;
    app.salvarAnotacaoAberta();
    const nucleo::Anotacao nota = nucleo::lerAnotacao(caminho);
    ASSERT_EQ(nota.marcas.size(), 2u);
    EXPECT_DOUBLE_EQ(nota.marcas[0].tempo, 1.0);
    EXPECT_EQ(nota.marcas[1].texto, "quatro, editada");
}

TEST_F(AppComMarcas, SemSinalNaoMarca) {
    // No capture is open and acquisition is stopped, so there is no sample to attach a mark to.
    app.rodando = false;
    app.adicionarMarca();
    EXPECT_EQ(app.textoMensagem, "Ainda não há sinal para marcar");
    EXPECT_TRUE(app.marcas.empty());
}

TEST_F(AppComMarcas, AoVivoSeguindoMarcaAUltimaAmostraSemFoco) {
    sinal::acrescentar(*app.historico, 1000, 1000.0, 0.0, app.perfil.ajustesAquisicao(true));
    app.rodando = true;
    app.seguindo = true;
    app.adicionarMarca();
    EXPECT_EQ(app.textoMensagem, "Marca 1. Escreva o texto depois, no grupo Marcas");
    ASSERT_EQ(app.marcas.size(), 1u);
    // The end is exclusive, so the last sample is one before it.
    EXPECT_EQ(app.marcas[0].amostra, app.historico->fim() - 1);
    // -1 means no mark is waiting for its text: during live capture the focus stays where it was.
    EXPECT_EQ(app.marcaParaEditar, -1);
    // No samples arrived since the first mark, so the last one is the same and the repeat is
    // refused.
    app.adicionarMarca();
    EXPECT_EQ(app.textoMensagem, "Já há uma marca neste ponto");
}

// Uma escrita que falha deixa as marcas por salvar: fechar o arquivo tenta de novo.
TEST_F(AppComMarcas, EscritaQueFalhaTentaDeNovoAoFechar) {
    const auto caminho = abrir();
    app.amostraDaVista = 100;
    app.adicionarMarca();
    const auto nota = std::filesystem::path(caminho.string() + ".txt");
    // A folder with the note's own name blocks the write.
    std::filesystem::create_directories(nota);  // a nota não pode ser escrita
    app.salvarAnotacaoAberta();
    EXPECT_TRUE(app.mensagemDeErro);
    // Tests the start of the message, since the reason that follows depends on the system.
    EXPECT_EQ(app.textoMensagem.rfind("As marcas NÃO foram salvas: ", 0), 0u) << app.textoMensagem;
    EXPECT_FALSE(app.marcasAlteradas);
    EXPECT_TRUE(app.marcasPorSalvar);
    EXPECT_FALSE(app.marcasAlteradas);  // o quadro só salva com mudança: não tenta a cada quadro

    // With the obstacle gone, the attempt made on closing can succeed and clears the pending flag.
    std::filesystem::remove(nota);
    app.fecharArquivo();
    EXPECT_FALSE(app.marcasPorSalvar);
    ASSERT_EQ(nucleo::lerAnotacao(caminho).marcas.size(), 1u);
}

}  // namespace
