/*
 * Exercises the saved captures of a folder: reading simulation flag, date key and title out of a
 * file name, listing them newest first, summarising a list, and moving a capture with its note.
 * The tests work on real files in their own PastaDeTeste folder and compare names and contents on
 * disk afterwards. The two free functions before the move tests can be passed to moverArquivoSalvo
 * as its last argument, replacing its query of a candidate's file type, so that a test can make
 * the check disagree with the disk or fail. The rule behind the move tests is that nothing in the
 * destination is replaced.
 */
#include "veiculos/arquivo_salvo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;

// A leading "SIMULACAO_" sets the flag and is cut off. The next 19 characters are the key if they
// have the exact date shape; one-digit months do not, so the last case keeps its date as part of
// the title. An empty title turns into "captura" when there is a date and stays empty when there
// is none.
TEST(ArquivoSalvo, NomesDaPasta) {
    const PastaDeTeste pasta;
    const struct {
        const char* nome;
        bool simulado;
        const char* chave;
        const char* data;
        const char* titulo;
    } casos[] = {
        {"SIMULACAO_2024-05-10_14-30-05_Uso_geral.vtl", true, "2024-05-10_14-30-05", "10/05/2024 14:30", "Uso geral"},
        {"2024-05-10_14-30-05.png", false, "2024-05-10_14-30-05", "10/05/2024 14:30", "captura"},
        {"2024-05-10_14-30-05_.csv", false, "2024-05-10_14-30-05", "10/05/2024 14:30", "captura"},
        {"2023-01-02_03-04-05xTeste_2.CSV", false, "2023-01-02_03-04-05", "02/01/2023 03:04", "Teste 2"},
        {"Foto do painel.PNG", false, "", "", "Foto do painel"},
        {"SIMULACAO_.vtl", true, "", "", ""},
        {"2024-5-10_14-30-05_x.vtl", false, "", "", "2024-5-10 14-30-05 x"},
    };
    for (const auto& c : casos) {
        // For "2023-01-02_03-04-05xTeste_2.CSV" the key is the first 19 characters, the "x" is
        // dropped just like an underscore would be, and "Teste_2" becomes "Teste 2". The shown
        // date leaves out the seconds.
        const nucleo::ArquivoSalvo a = nucleo::arquivoDoNome(pasta / c.nome);
        EXPECT_EQ(a.simulado, c.simulado) << c.nome;
        EXPECT_EQ(a.chave, c.chave) << c.nome;
        EXPECT_EQ(a.data, c.data) << c.nome;
        EXPECT_EQ(a.titulo, c.titulo) << c.nome;
    }
    // The last extension alone counts, and the case of the file name does not matter. As in
    // std::filesystem, ".vtl" and ".." are names without an extension, so they match neither
    // ".vtl" nor ".", while "a" matches the empty one.
    const struct {
        const char* nome;
        const char* extensao;
        bool tem;
    } extensoes[] = {{"a.VtL", ".vtl", true}, {"a.vtl.txt", ".vtl", false}, {".vtl", ".vtl", false},
                     {"a.tar.png", ".png", true}, {"..", ".", false}, {"a", "", true}};
    for (const auto& e : extensoes) {
        nucleo::ArquivoSalvo a;
        a.caminho = pasta / e.nome;
        EXPECT_EQ(a.temExtensao(e.extensao), e.tem) << e.nome;
    }
}

TEST(ArquivoSalvo, ListaSoOsSalvosDoMaisNovoAoSemData) {
    const PastaDeTeste pasta;
    for (const char* nome : {"Foto do painel.PNG", "2024-05-10_14-30-05_Uso_geral.vtl",
                             "2024-05-10_14-30-05_Uso_geral.vtl.txt", "relatorio.html", "2023-12-01_08-00-00_a.csv",
                             "SIMULACAO_2024-05-10_14-30-05_Uso_geral.vtl", "2025-01-01_00-00-00_z.txt", "b.png"}) {
        pasta.criar(nome, "x");
    }
    // A folder with a valid capture name and the newest date: were folders listed, it would come
    // first and shift the whole expected order.
    fs::create_directories(pasta / "2026-01-01_00-00-00_pasta.vtl");
    // The loop left just "x" in this note; a readable one is needed to see it arrive in the list
    // below.
    PastaDeTeste::gravar(pasta / "2024-05-10_14-30-05_Uso_geral.vtl.txt", "anotacao=na partida\n");

    const std::vector<nucleo::ArquivoSalvo> lista = nucleo::arquivosDaPasta(pasta.raiz, true);
    std::vector<std::string> nomes;
    for (const nucleo::ArquivoSalvo& a : lista) nomes.push_back(a.caminho.filename().string());
    // Mesma chave: o caminho maior primeiro ("S" > "2"); sem data, no fim, "b" > "F".
    EXPECT_EQ(nomes, (std::vector<std::string>{"SIMULACAO_2024-05-10_14-30-05_Uso_geral.vtl",
                                               "2024-05-10_14-30-05_Uso_geral.vtl", "2023-12-01_08-00-00_a.csv",
                                               "b.png", "Foto do painel.PNG"}));
    EXPECT_EQ(lista[1].anotacao.anotacao, "na partida");
    // With false the order is the same, but the notes are not read, so the same entry comes back
    // with an empty one.
    EXPECT_EQ(nucleo::arquivosDaPasta(pasta.raiz, false)[1].anotacao.anotacao, "");

    // The date comes from the newest dated entry. Entries without a date still count, but with
    // nothing else in the list the date part is dropped, as in the two-file case.
    EXPECT_EQ(nucleo::resumoDosArquivos(lista), "5 arquivos, último em 10/05/2024");
    EXPECT_EQ(nucleo::resumoDosArquivos({lista[1]}), "1 arquivo, último em 10/05/2024");
    EXPECT_EQ(nucleo::resumoDosArquivos({lista[3], lista[4]}), "2 arquivos");
    EXPECT_EQ(nucleo::resumoDosArquivos({}), "nenhum arquivo");
    EXPECT_TRUE(nucleo::arquivosDaPasta(pasta / "nao existe", true).empty());
}

// Uma consulta que sempre diz "livre": o destino que aparece depois da conferência.
fs::file_type semprelivre(const fs::path&) { return fs::file_type::not_found; }
// Uma consulta que falha no primeiro candidato.
fs::file_type falhaNoPrimeiro(const fs::path& caminho) {
    // file_type::none means that the query itself failed, unlike not_found, which says that the
    // path is free.
    if (caminho.filename() == "a.vtl") return fs::file_type::none;
    return nucleo::tipoSemSeguir(caminho);
}

TEST(ArquivoSalvo, MudancaComANotaSemSubstituirNada) {
    const PastaDeTeste pasta;
    fs::create_directories(pasta / "de");
    fs::create_directories(pasta / "para");
    const fs::path a = pasta.criar("de/a.vtl", "sinal");
    pasta.criar("de/a.vtl.txt", "anotacao=nota\n");
    pasta.criar("para/a.vtl.txt", "nota perdida");  // nota solta, sem o arquivo
    fs::path novo;
    std::string erro;
    // The stray note "para/a.vtl.txt" is enough to make the name "a" taken. Otherwise the moved
    // note would overwrite it, so capture and note both go to "a_2".
    ASSERT_TRUE(nucleo::moverArquivoSalvo(a, pasta / "para", novo, erro)) << erro;
    EXPECT_EQ(novo, pasta / "para" / "a_2.vtl");
    EXPECT_EQ(PastaDeTeste::ler(novo), "sinal");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "para" / "a_2.vtl.txt"), "anotacao=nota\n");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "para" / "a.vtl.txt"), "nota perdida");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(pasta / "de" / "a.vtl.txt"));

    // Sem nota só o arquivo vai; o "a.vtl" que aparece depois da conferência fica inteiro.
    const fs::path b = pasta.criar("de/a.vtl", "outro sinal");
    // The destination now holds "a" and "a_2", and semprelivre reports both as free. The move
    // itself has to refuse to replace them and go on to "a_3".
    pasta.criar("para/a.vtl", "já estava");
    ASSERT_TRUE(nucleo::moverArquivoSalvo(b, pasta / "para", novo, erro, semprelivre)) << erro;
    EXPECT_EQ(novo, pasta / "para" / "a_3.vtl");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "para" / "a.vtl"), "já estava");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "para" / "a_2.vtl"), "sinal");
    EXPECT_EQ(PastaDeTeste::ler(novo), "outro sinal");
    EXPECT_FALSE(fs::exists(pasta / "para" / "a_3.vtl.txt"));

    // Um candidato que não se consegue consultar conta como ocupado.
    fs::create_directories(pasta / "outra");
    const fs::path c = pasta.criar("de/a.vtl", "terceiro");
    // "outra" is empty, so "a.vtl" would be free; the failed query alone pushes the file to "a_2".
    ASSERT_TRUE(nucleo::moverArquivoSalvo(c, pasta / "outra", novo, erro, falhaNoPrimeiro)) << erro;
    EXPECT_EQ(novo, pasta / "outra" / "a_2.vtl");
}

TEST(ArquivoSalvo, MudancaQueFalhaDevolveANota) {
    const PastaDeTeste pasta;
    fs::create_directories(pasta / "para");
    pasta.criar("a.vtl.txt", "anotacao=nota\n");  // a nota ficou, o arquivo sumiu
    // Starts with a value so that the later empty check proves the failed move cleared it.
    fs::path novo = "antigo";
    std::string erro;
    EXPECT_FALSE(nucleo::moverArquivoSalvo(pasta / "a.vtl", pasta / "para", novo, erro));
    EXPECT_EQ(erro, "o arquivo pode estar aberto em outro programa");
    EXPECT_TRUE(novo.empty());
    // The note must be at its origin and the destination empty, so a failure halfway cannot
    // separate a note from its capture.
    EXPECT_EQ(PastaDeTeste::ler(pasta / "a.vtl.txt"), "anotacao=nota\n");
    EXPECT_TRUE(fs::is_empty(pasta / "para"));

    // Destino que não existe: nada sai do lugar.
    const fs::path b = pasta.criar("b.vtl", "sinal");
    EXPECT_FALSE(nucleo::moverArquivoSalvo(b, pasta / "sem pasta", novo, erro));
    EXPECT_EQ(PastaDeTeste::ler(b), "sinal");
}

}  // namespace
