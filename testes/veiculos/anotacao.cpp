/*
 * Exercises the text file kept beside a capture that holds its annotation: where the file goes,
 * its exact layout, the round trip, the tolerance for damaged content and the failures. The usual
 * path is to fill a nucleo::Anotacao, write it with salvarAnotacao, read it back with lerAnotacao
 * and compare the two with esperarIguais. The tests of damaged or out of range content write the
 * text by hand instead, so the reader is tried without the writer. The tests that touch the disk
 * declare their own PastaDeTeste and share no state. Saving reports failure by its return value
 * and erro, while reading has no such report and falls back to a value for whatever it can't use.
 */
#include "veiculos/anotacao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;

// Fills the row by field name, so the tests don't depend on the order in which LinhaResultado
// declares its members.
nucleo::LinhaResultado linha(int nota, std::string item, std::string medido, std::string esperado) {
    nucleo::LinhaResultado l;
    l.nota = nota;
    l.item = std::move(item);
    l.medido = std::move(medido);
    l.esperado = std::move(esperado);
    return l;
}

// Compares field by field, with the index in the message for list items. The ASSERT on the sizes
// keeps the loops from indexing past the shorter list, but it leaves only this function: the
// calling test goes on after a mismatch.
void esperarIguais(const nucleo::Anotacao& a, const nucleo::Anotacao& b) {
    EXPECT_EQ(a.anotacao, b.anotacao);
    EXPECT_EQ(a.km, b.km);
    EXPECT_EQ(a.momento, b.momento);
    EXPECT_EQ(a.teste, b.teste);
    EXPECT_EQ(a.resultadoGuia.nota, b.resultadoGuia.nota);
    EXPECT_EQ(a.resultadoGuia.conclusivo, b.resultadoGuia.conclusivo);
    EXPECT_EQ(a.resultadoGuia.resultado, b.resultadoGuia.resultado);
    EXPECT_EQ(a.resultadoGuia.explicacao, b.resultadoGuia.explicacao);
    EXPECT_EQ(a.resultadoGuia.procurar, b.resultadoGuia.procurar);
    ASSERT_EQ(a.resultadoGuia.linhas.size(), b.resultadoGuia.linhas.size());
    for (std::size_t i = 0; i < a.resultadoGuia.linhas.size(); ++i) {
        const auto& x = a.resultadoGuia.linhas[i];
        const auto& y = b.resultadoGuia.linhas[i];
        EXPECT_EQ(x.nota, y.nota) << i;
        EXPECT_EQ(x.item, y.item) << i;
        EXPECT_EQ(x.medido, y.medido) << i;
        EXPECT_EQ(x.esperado, y.esperado) << i;
    }
    ASSERT_EQ(a.ciclos.size(), b.ciclos.size());
    for (std::size_t i = 0; i < a.ciclos.size(); ++i) {
        // Plain equality is not enough for the cycles: -0.0 == 0.0 would hide a lost sign, and NaN
        // differs from itself, so it is matched by isnan and kept out of the value comparison.
        EXPECT_EQ(std::signbit(a.ciclos[i]), std::signbit(b.ciclos[i])) << i;
        EXPECT_EQ(std::isnan(a.ciclos[i]), std::isnan(b.ciclos[i])) << i;
        if (!std::isnan(a.ciclos[i])) {
            EXPECT_EQ(a.ciclos[i], b.ciclos[i]) << i;
        }
    }
    ASSERT_EQ(a.marcas.size(), b.marcas.size());
    for (std::size_t i = 0; i < a.marcas.size(); ++i) {
        EXPECT_EQ(a.marcas[i].tempo, b.marcas[i].tempo) << i;
        EXPECT_EQ(a.marcas[i].texto, b.marcas[i].texto) << i;
    }
}

// Fixes the defaults the other tests rely on. The guide grade starts at 2, unlike the 0 that the
// reader gives when the file has no grade.
TEST(Anotacao, PadraoEVazia) {
    const nucleo::Anotacao nota;
    EXPECT_TRUE(nota.anotacao.empty());
    EXPECT_TRUE(nota.km.empty());
    EXPECT_EQ(nota.momento, 0);
    EXPECT_TRUE(nota.teste.empty());
    EXPECT_EQ(nota.resultadoGuia.nota, 2);
    EXPECT_FALSE(nota.resultadoGuia.conclusivo);
    EXPECT_TRUE(nota.resultadoGuia.resultado.empty());
    EXPECT_TRUE(nota.resultadoGuia.explicacao.empty());
    EXPECT_TRUE(nota.resultadoGuia.procurar.empty());
    EXPECT_TRUE(nota.resultadoGuia.linhas.empty());
    EXPECT_TRUE(nota.ciclos.empty());
    EXPECT_TRUE(nota.marcas.empty());
    EXPECT_TRUE(nota.vazia());

    // O resultado e os ciclos não contam; cada um dos outros campos sim.
    nucleo::Anotacao soResultado;
    soResultado.resultadoGuia.resultado = "Bom";
    soResultado.ciclos = {1.0};
    EXPECT_TRUE(soResultado.vazia());
    // Sets one field per round, so each must be enough by itself to make the annotation count. In
    // round 4 a mark at 0 s with no text still counts, because it is the list that must be empty,
    // not its content.
    for (int campo = 0; campo < 5; ++campo) {
        nucleo::Anotacao n;
        if (campo == 0) n.anotacao = "x";
        if (campo == 1) n.km = "1";
        if (campo == 2) n.momento = 1;
        if (campo == 3) n.teste = "t";
        if (campo == 4) n.marcas.push_back({0.0, ""});
        EXPECT_FALSE(n.vazia()) << campo;
    }
}

TEST(Anotacao, CaminhoEChaveNumerada) {
    // The suffix is added to the whole name and doesn't replace the extension, so a.png and a.csv
    // in the same folder keep separate annotations.
    EXPECT_EQ(nucleo::caminhoDaAnotacao("pasta/2024-05-10_14-30-00_Uso_geral.vtl"),
              fs::path("pasta/2024-05-10_14-30-00_Uso_geral.vtl.txt"));
    EXPECT_EQ(nucleo::caminhoDaAnotacao("a.png"), fs::path("a.png.txt"));
    EXPECT_EQ(nucleo::caminhoDaAnotacao("a.csv"), fs::path("a.csv.txt"));
    EXPECT_EQ(nucleo::caminhoDaAnotacao(fs::path("gravação") / "gravacao"),
              fs::path("gravação") / "gravacao.txt");

    // Two digits at least, which keeps linha09 before linha10 in text order; from 100 on the
    // number just gets wider.
    EXPECT_EQ(nucleo::chaveNumerada("linha", 1), "linha01");
    EXPECT_EQ(nucleo::chaveNumerada("linha", 9), "linha09");
    EXPECT_EQ(nucleo::chaveNumerada("linha", 10), "linha10");
    EXPECT_EQ(nucleo::chaveNumerada("marca", 100), "marca100");
}

TEST(Anotacao, ArquivoDeUmTesteGuiado) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "captura.vtl";
    nucleo::Anotacao nota;
    nota.km = "23500";
    nota.momento = 1;
    nota.teste = "NOME DO TESTE";
    nota.resultadoGuia.nota = 1;
    nota.resultadoGuia.conclusivo = true;
    nota.resultadoGuia.resultado = "TITULO";
    nota.resultadoGuia.explicacao = "EXPLICACAO";
    nota.resultadoGuia.procurar = {"LUGAR"};
    nota.resultadoGuia.linhas = {linha(1, "ITEM", "MEDIDO", "ESPERADO")};
    nota.ciclos = {2.5, 14.75};
    nota.marcas = {{3.25, "TEXTO"}};
    std::string erro;
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;
    // Compares the whole text, so a change in key order, separators or number format fails here.
    // The keys come in alphabetical order, tabs part the fields of a row, and a single blank parts
    // a mark's time from its text. An empty anotacao is written all the same.
    EXPECT_EQ(PastaDeTeste::ler(pasta / "captura.vtl.txt"),
              "anotacao=\n"
              "ciclos_s=2.5 14.75\n"
              "conclusivo=1\n"
              "explicacao=EXPLICACAO\n"
              "km=23500\n"
              "linha01=1\tITEM\tMEDIDO\tESPERADO\n"
              "marca01=3.25 TEXTO\n"
              "momento=1\n"
              "nota=1\n"
              "procurar01=LUGAR\n"
              "resultado=TITULO\n"
              "teste=NOME DO TESTE\n");
    // The text goes first to a .tmp file beside the destination; after a successful save nothing
    // of it may remain.
    EXPECT_FALSE(fs::exists(pasta / "captura.vtl.txt.tmp"));
}

TEST(Anotacao, IdaEVoltaComTodosOsCampos) {
    const PastaDeTeste pasta;
    // The test doesn't create these subfolders, so the save has to.
    const fs::path captura = pasta / "Veículos/Gol 1.6/2024-05-10_14-30-00_Bateria.vtl";
    nucleo::Anotacao nota;
    // Mixes real line breaks and tabs with a backslash followed by the letter n and a backslash at
    // the very end. Unless the backslash itself is escaped, the typed pair would come back as a
    // line break.
    nota.anotacao = "linha 1\nlinha 2\tcom tab\\n e barra \\\nfim\\";
    nota.km = "23.500\tkm\r";
    nota.momento = 2;
    nota.teste = "Bateria na partida\n(carro)";
    nota.resultadoGuia.nota = 3;
    nota.resultadoGuia.conclusivo = true;
    nota.resultadoGuia.resultado = "Bateria fraca";
    nota.resultadoGuia.explicacao = "A tensão caiu\nabaixo de 9,6 V\t\\";
    // The empty last item must survive: a key present with no value is still an item, unlike a
    // missing key, which ends the list.
    nota.resultadoGuia.procurar = {"Bornes\tda bateria", "Cabo terra\\massa", ""};
    // Eleven rows go past linha09 into two full digits, and i % 4 runs through the grades 0 to 3.
    // Row 5 has an empty last field.
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        nota.resultadoGuia.linhas.push_back(
            linha(i % 4, "item\t" + n, "medido\n" + n, i == 5 ? "" : "esp\\" + n));
    }
    // Values that a fixed number of decimals would lose: 0.1 + 0.2 needs 17 significant digits,
    // 5e-324 is the smallest positive double, and -0.0, infinity and NaN need their own text
    // forms.
    nota.ciclos = {0.0001, 12.5, -0.0, 1e300, 5e-324, 0.1 + 0.2, std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::quiet_NaN()};
    // The text starts right after the first blank that follows the time, so a text that itself
    // begins with a blank must keep it.
    nota.marcas = {{3.25, "com branco, tab\te linha\nnova"},
                   {-1.5, ""},
                   {0.0001, " começa com branco "},
                   {7.0, "\\"}};
    std::string erro;
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;

    const std::string texto = PastaDeTeste::ler(nucleo::caminhoDaAnotacao(captura));
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    EXPECT_NE(texto.find("linha11="), std::string::npos);
    // Times take the shortest form that reads back the same: 1e-04 has five characters, 0.0001 has
    // six.
    EXPECT_NE(texto.find("\nmarca03=1e-04 "), std::string::npos);
    // With no text the separating blank is still written.
    EXPECT_NE(texto.find("\nmarca02=-1.5 \n"), std::string::npos);

    nucleo::Anotacao esperada = nota;
    esperada.km = "23.500\tkm";  // o CR some na gravação
    esperarIguais(nucleo::lerAnotacao(captura), esperada);
}

// A missing file is not an error: the reader hands back the defaults, apart from the grade.
TEST(Anotacao, SemArquivoDaOPadraoComNotaZero) {
    const PastaDeTeste pasta;
    const nucleo::Anotacao lida = nucleo::lerAnotacao(pasta / "nao_existe.vtl");
    nucleo::Anotacao esperada;
    esperada.resultadoGuia.nota = 0;  // o leitor não acha "nota"
    esperarIguais(lida, esperada);
    EXPECT_FALSE(lida.resultadoGuia.conclusivo);
}

TEST(Anotacao, ArquivoDanificado) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    // Each kind of damage sits next to sound entries, to show that one bad line doesn't spoil the
    // rest. Unknown keys, lines without an equals sign and blank lines are passed over.
    PastaDeTeste::gravar(pasta / "a.vtl.txt",
                         "\xEF\xBB\xBF"
                         "anotacao=primeira\r\n"
                         "chave_desconhecida=qualquer coisa\n"
                         "linha sem igual\n"
                         "\n"
                         "anotacao=texto\\nquebrado\r\n"
                         "momento=7\n"
                         "teste=Carga\n"
                         "nota=\n"
                         "conclusivo=2\n"
                         "linha01=x\tITEM\\tA\n"
                         "linha02=12\ta\tb\tc\td\te\n"
                         "linha04=1\tdepois do buraco\n"
                         "procurar01=um\n"
                         "procurar02=dois\n"
                         "procurar04=quatro\n"
                         "ciclos_s=1.5 x 3\n"
                         "marca01=abc texto\n"
                         "marca02=2.5\n"
                         "marca03=1e-04 x\\ty\n"
                         "marca05=9 depois do buraco\n");
    const nucleo::Anotacao nota = nucleo::lerAnotacao(captura);
    // Of a repeated key the last value wins, its escape is undone and the CR of the CRLF ending is
    // dropped.
    EXPECT_EQ(nota.anotacao, "texto\nquebrado");
    EXPECT_EQ(nota.momento, 2);
    EXPECT_EQ(nota.teste, "Carga");
    EXPECT_EQ(nota.resultadoGuia.nota, 0);
    EXPECT_TRUE(nota.resultadoGuia.conclusivo);
    // Reading goes linha01, linha02 and stops at the first missing number, so linha04 is left out.
    ASSERT_EQ(nota.resultadoGuia.linhas.size(), 2u);
    EXPECT_EQ(nota.resultadoGuia.linhas[0].nota, 0);
    // The row is split at real tabs before escapes are undone; the escaped tab therefore stays
    // inside the item instead of starting a new field. Fields that are missing come out empty.
    EXPECT_EQ(nota.resultadoGuia.linhas[0].item, "ITEM\tA");
    EXPECT_EQ(nota.resultadoGuia.linhas[0].medido, "");
    // A row grade of 12 becomes 0, whereas the guide's own grade is brought to the nearest limit
    // (9 gives 3 in NumerosForaDaFaixa). The fields after the fourth are ignored.
    EXPECT_EQ(nota.resultadoGuia.linhas[1].nota, 0);
    EXPECT_EQ(nota.resultadoGuia.linhas[1].item, "a");
    EXPECT_EQ(nota.resultadoGuia.linhas[1].esperado, "c");
    EXPECT_EQ(nota.resultadoGuia.procurar, (std::vector<std::string>{"um", "dois"}));
    // The list ends at the first piece that isn't a number, so the 3 after x is not read.
    EXPECT_EQ(nota.ciclos, std::vector<double>{1.5});
    // A mark with an unreadable time is skipped without ending the list: marca01 drops out, 02 and
    // 03 stay. The absent marca04 does end it, so marca05 is lost.
    ASSERT_EQ(nota.marcas.size(), 2u);
    EXPECT_EQ(nota.marcas[0].tempo, 2.5);
    EXPECT_EQ(nota.marcas[0].texto, "");
    EXPECT_EQ(nota.marcas[1].tempo, 0.0001);
    EXPECT_EQ(nota.marcas[1].texto, "x\ty");
}

TEST(Anotacao, NumerosForaDaFaixa) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    struct Caso {
        const char* momento;
        const char* nota;
        const char* conclusivo;
        int momentoLido;
        int notaLida;
        bool conclusivoLido;
    };
    // Limits are 0 to 2 for momento and 0 to 3 for nota, and conclusivo is true for values above
    // zero. Digits are taken up to the first other character, so 1x gives 1 and 2.9 gives 2. A
    // leading blank or plus sign gives 0, and so does a number too big for the integer, which is
    // not brought to the upper limit.
    const Caso casos[] = {
        {"7", "9", "2", 2, 3, true},          {"-1", "-3", "-1", 0, 0, false},
        {"1x", "2.9", "1", 1, 2, true},       {"abc", "", "0", 0, 0, false},
        {"99999999999", " 1", "+1", 0, 0, false},
    };
    for (const Caso& c : casos) {
        PastaDeTeste::gravar(pasta / "a.vtl.txt", std::string("momento=") + c.momento + "\nnota=" + c.nota +
                                                      "\nconclusivo=" + c.conclusivo + "\n");
        const nucleo::Anotacao nota = nucleo::lerAnotacao(captura);
        EXPECT_EQ(nota.momento, c.momentoLido) << c.momento;
        EXPECT_EQ(nota.resultadoGuia.nota, c.notaLida) << c.nota;
        EXPECT_EQ(nota.resultadoGuia.conclusivo, c.conclusivoLido) << c.conclusivo;
    }
}

// Without a test name the guide's result, rows, places to look and cycles are not written at all,
// even when filled. The mark alone is what makes the annotation worth a file.
TEST(Anotacao, SoUmaMarcaESemTeste) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    nucleo::Anotacao nota;
    nota.marcas = {{12.5, "pico"}};
    nota.resultadoGuia.resultado = "perdido";
    nota.resultadoGuia.linhas = {linha(1, "a", "b", "c")};
    nota.resultadoGuia.procurar = {"lugar"};
    nota.ciclos = {1.0};
    std::string erro;
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;
    EXPECT_EQ(PastaDeTeste::ler(pasta / "a.vtl.txt"), "anotacao=\nkm=\nmarca01=12.5 pico\nmomento=0\n");

    const nucleo::Anotacao lida = nucleo::lerAnotacao(captura);
    ASSERT_EQ(lida.marcas.size(), 1u);
    EXPECT_EQ(lida.marcas[0].tempo, 12.5);
    EXPECT_EQ(lida.marcas[0].texto, "pico");
    EXPECT_TRUE(lida.resultadoGuia.resultado.empty());
    EXPECT_TRUE(lida.resultadoGuia.linhas.empty());
    EXPECT_TRUE(lida.ciclos.empty());
}

TEST(Anotacao, RegravarApagaChavesQueSobraram) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    nucleo::Anotacao nota;
    nota.teste = "Bateria";
    nota.resultadoGuia.linhas = {linha(1, "a", "", ""), linha(2, "b", "", ""), linha(3, "c", "", "")};
    nota.marcas = {{1.0, "um"}, {2.0, "dois"}};
    std::string erro;
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;
    // The second save must replace the whole file, not merge into it. A leftover linha02 would
    // follow linha01 without a gap, and the reader would bring the removed row back.
    nota.resultadoGuia.linhas.resize(1);
    nota.marcas.pop_back();
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;
    const std::string texto = PastaDeTeste::ler(pasta / "a.vtl.txt");
    EXPECT_EQ(texto.find("linha02"), std::string::npos);
    EXPECT_EQ(texto.find("marca02"), std::string::npos);
    esperarIguais(nucleo::lerAnotacao(captura), nota);
}

TEST(Anotacao, NotaVaziaApagaOArquivo) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    nucleo::Anotacao nota;
    nota.anotacao = "texto";
    nota.km = "100";
    nota.momento = 1;
    std::string erro;
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, nota, erro)) << erro;
    ASSERT_TRUE(fs::exists(pasta / "a.vtl.txt"));

    nucleo::Anotacao limpa;
    limpa.ciclos = {1.0};  // não conta
    // Saving an empty annotation is how one is deleted.
    ASSERT_TRUE(nucleo::salvarAnotacao(captura, limpa, erro)) << erro;
    EXPECT_FALSE(fs::exists(pasta / "a.vtl.txt"));
    // Deleting is repeatable: no file, or not even the folder, still counts as success.
    EXPECT_TRUE(nucleo::salvarAnotacao(captura, limpa, erro)) << erro;
    EXPECT_TRUE(nucleo::salvarAnotacao(pasta / "sem_pasta/b.vtl", limpa, erro)) << erro;
}

// Funciona também como root: uma pasta no lugar do arquivo impede a gravação.
TEST(Anotacao, FalhasDeGravacaoGuardamANotaAntiga) {
    const PastaDeTeste pasta;
    const fs::path captura = pasta / "a.vtl";
    const std::string antiga = "anotacao=antiga\nkm=\nmomento=0\n";
    PastaDeTeste::gravar(pasta / "a.vtl.txt", antiga);
    nucleo::Anotacao nova;
    nova.anotacao = "nova";

    // Blocks the first step, the writing of the temporary file, so the destination is not touched
    // and the old annotation must still read back whole.
    fs::create_directory(pasta / "a.vtl.txt.tmp");
    std::string erro;
    EXPECT_FALSE(nucleo::salvarAnotacao(captura, nova, erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo (a.vtl.txt.tmp: é uma pasta)");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "a.vtl.txt"), antiga);
    EXPECT_EQ(nucleo::lerAnotacao(captura).anotacao, "antiga");

    // Destino que não se deixa trocar (uma pasta com conteúdo) nem apagar.
    const fs::path outra = pasta / "b.vtl";
    // Here the temporary file can be written and the last step fails instead, hence a different
    // message: a folder with content can't be replaced by a file.
    fs::create_directories(pasta / "b.vtl.txt/dentro");
    erro.clear();
    EXPECT_FALSE(nucleo::salvarAnotacao(outra, nova, erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
    erro.clear();
    // The empty annotation takes the deleting path against the same folder.
    EXPECT_FALSE(nucleo::salvarAnotacao(outra, nucleo::Anotacao{}, erro));
    EXPECT_EQ(erro, "não foi possível apagar a anotação");
    // Deleting must not be recursive: what is inside the folder has to survive.
    EXPECT_TRUE(fs::exists(pasta / "b.vtl.txt/dentro"));
}

}  // namespace
