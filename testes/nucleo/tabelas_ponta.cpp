/*
 * Tests two semicolon-separated text tables, attenuations and transducers, from single lines up to
 * whole files. The parsed rows live in lists shared by the whole process, so the fixture gives
 * each test its own folder and resets the lists before and after it. A load replaces the user's
 * rows and skips bad lines, while the ten factory attenuations stay in front and are not written
 * out. Loading transducers also records the path, which guardarTransdutor later writes to, so a
 * load has to come before it.
 */
#include "nucleo/tabelas_ponta.h"

#include "nucleo/perfil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TabelasPonta : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() /
                 ("ondaris_tabelas_" + std::string(
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run of the same test may have left, since the folder
        // name depends only on the test name.
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
        // Loading a file that does not exist serves as the reset: attenuations return to the
        // factory ten and transducers become empty.
        tela::lerAtenuacoes(pasta_ / "nenhum.txt");
        tela::lerTransdutores(pasta_ / "nenhum.txt");
    }
    void TearDown() override {
        tela::lerAtenuacoes(pasta_ / "nenhum.txt");
        tela::lerTransdutores(pasta_ / "nenhum.txt");
        // Must follow the load above, which has just recorded a path inside the folder about to be
        // deleted.
        tela::arquivoTransdutores().clear();
        fs::remove_all(pasta_);
    }

    void escrever(const fs::path& caminho, const std::string& texto) {
        // Binary mode keeps "\r\n" exactly as given on any platform. The temporary stream closes
        // at the end of the statement, so the text is on file before the test reads it.
        std::ofstream(caminho, std::ios::binary) << texto;
    }
    std::string ler(const fs::path& caminho) {
        // Binary here too, so that a comparison can tell "\n" from "\r\n".
        std::ifstream arquivo(caminho, std::ios::binary);
        std::stringstream texto;
        texto << arquivo.rdbuf();
        return texto.str();
    }

    fs::path pasta_;
};

TEST_F(TabelasPonta, SemArquivosSoAsDezAtenuacoesDeFabricaENenhumTransdutor) {
    struct Linha {
        double fator;
        bool corrente;
        const char* rotulo;
    };
    const Linha esperado[] = {
        {1, false, "x1: ponta em x1, sem atenuador"},
        {10, false, "x10: ponta em x10"},
        {20, false, "x20: atenuador HT201 (20:1) com ponta em x1"},
        {100, false, "x100: sonda de alta tensão 100:1 (T3100)"},
        {200, false, "x200: atenuador HT201 com ponta em x10"},
        {1000, false, "x1000: sonda 1000:1"},
        {10000, false, "x10.000: sonda de ignição HT25 (secundário)"},
        {10, true, "Pinça 100 mV/A (CC-65 na faixa de 20 A)"},
        {100, true, "Pinça 10 mV/A (CC-65 em 65 A, CC-650 em 60 A)"},
        {1000, true, "Pinça 1 mV/A (CC-650 em 650 A)"},
    };
    const auto& lista = tela::listaAtenuacoes();
    // Has to stop the test on a mismatch, because the loop indexes esperado by the size of lista.
    ASSERT_EQ(lista.size(), std::size(esperado));
    for (std::size_t i = 0; i < lista.size(); ++i) {
        EXPECT_EQ(lista[i].fator, esperado[i].fator) << i;
        EXPECT_EQ(lista[i].corrente, esperado[i].corrente) << i;
        EXPECT_EQ(lista[i].rotulo, esperado[i].rotulo) << i;
        EXPECT_FALSE(lista[i].doUsuario) << i;
    }
    EXPECT_TRUE(tela::listaTransdutores().empty());
    // The path is remembered even though the file does not exist, so a later save knows where to
    // create it.
    EXPECT_EQ(tela::arquivoTransdutores(), pasta_ / "nenhum.txt");
}

TEST_F(TabelasPonta, LinhasDeAtenuacao) {
    struct Caso {
        const char* linha;
        bool valida;
        double fator;
        bool corrente;
        const char* rotulo;
    };
    // For "corrente" the second column is in mV/A and the factor is 1000 divided by it: 100 gives
    // 10. For "tensao" it is the factor itself, above 0 and up to 10000000 inclusive; text after
    // the digits is ignored, so "20abc" gives 20. The label is everything after the second
    // semicolon, further semicolons included. Trailing blanks and "\r" are dropped, leading blanks
    // are kept, and a label left empty rejects the line.
    const Caso casos[] = {
        {"corrente;100;Minha pinça", true, 10, true, "Minha pinça"},
        {"tensao;20;Atenuador", true, 20, false, "Atenuador"},
        {"tensao;20abc;Atenuador", true, 20, false, "Atenuador"},
        {"tensao; 5;Ponta", true, 5, false, "Ponta"},
        {"tensao;10000000;Limite", true, 10000000, false, "Limite"},
        {"tensao;2;Com;ponto e vírgula  \r", true, 2, false, "Com;ponto e vírgula"},
        {"tensao;2;  com brancos dentro \r\r", true, 2, false, "  com brancos dentro"},
        {"Tensao;20;Maiúscula", false, 0, false, ""},
        {" tensao;20;Branco antes", false, 0, false, ""},
        {"tensao;0;Zero", false, 0, false, ""},
        {"tensao;-5;Negativo", false, 0, false, ""},
        {"tensao;10000001;Acima", false, 0, false, ""},
        {"tensao;abc;Texto", false, 0, false, ""},
        {"tensao;20;", false, 0, false, ""},
        {"tensao;20; \r", false, 0, false, ""},
        {"tensao;20", false, 0, false, ""},
        {"", false, 0, false, ""},
    };
    for (const Caso& caso : casos) {
        tela::Atenuacao a;
        ASSERT_EQ(tela::lerLinhaAtenuacao(caso.linha, a), caso.valida) << caso.linha;
        if (!caso.valida) continue;
        EXPECT_EQ(a.fator, caso.fator) << caso.linha;
        EXPECT_EQ(a.corrente, caso.corrente) << caso.linha;
        EXPECT_EQ(a.rotulo, caso.rotulo) << caso.linha;
        EXPECT_TRUE(a.doUsuario) << caso.linha;
    }
    // Writing reverses the conversion: factor 10 becomes 1000 / 10 = 100 mV/A.
    EXPECT_EQ(tela::linhaAtenuacao({10, true, "Minha pinça", true}), "corrente;100;Minha pinça");
    EXPECT_EQ(tela::linhaAtenuacao({1e7, false, "x", true}), "tensao;1e+07;x");
    EXPECT_EQ(tela::linhaAtenuacao({0.4, false, "x", true}), "tensao;0.4;x");
    // Factors are written with six significant digits, so a value such as 1/3 does not come back
    // exactly after a save and a load.
    EXPECT_EQ(tela::linhaAtenuacao({1.0 / 3, false, "x", true}), "tensao;0.333333;x");
}

TEST_F(TabelasPonta, LinhasDeTransdutor) {
    struct Caso {
        const char* linha;
        bool valida;
        const char* nome;
        const char* unidade;
        double voltsPorUnidade;
        double voltsNoZero;
        double ponta;
    };
    // The probe column ends up as 1 or 10: 7 becomes 10 and 2 becomes 1, but text there rejects
    // the line. Volts per unit may be negative but not zero, and neither nan nor inf is accepted.
    // A unit keeps its surrounding blanks, yet one made only of blanks is refused. The name comes
    // last, which is why it may contain semicolons.
    const Caso casos[] = {
        {"bar;0.4;0.5;1;Pressão", true, "Pressão", "bar", 0.4, 0.5, 1},
        {"bar;0.4;0.5;10;Com x10", true, "Com x10", "bar", 0.4, 0.5, 10},
        {"bar;0.4;0.5;7;Sete", true, "Sete", "bar", 0.4, 0.5, 10},
        {"bar;0.4;0.5;2;Dois", true, "Dois", "bar", 0.4, 0.5, 1},
        {" kPa ;-0.04;-1;1;Nome;com;pontos \r", true, "Nome;com;pontos", " kPa ", -0.04, -1, 1},
        {"bar;0;0.5;1;Zero", false, "", "", 0, 0, 0},
        {"  ;0.4;0.5;1;Só brancos", false, "", "", 0, 0, 0},
        {";0.4;0.5;1;Sem unidade", false, "", "", 0, 0, 0},
        {"bar;0.4;0.5;1; \r", false, "", "", 0, 0, 0},
        {"bar;nan;0.5;1;NaN", false, "", "", 0, 0, 0},
        {"bar;0.4;inf;1;Infinito", false, "", "", 0, 0, 0},
        {"bar;0.4;0.5;x;Ponta", false, "", "", 0, 0, 0},
        {"bar;0.4;0.5;1", false, "", "", 0, 0, 0},
    };
    for (const Caso& caso : casos) {
        tela::Transdutor t;
        ASSERT_EQ(tela::lerLinhaTransdutor(caso.linha, t), caso.valida) << caso.linha;
        if (!caso.valida) continue;
        EXPECT_EQ(t.nome, caso.nome) << caso.linha;
        EXPECT_EQ(t.unidade, caso.unidade) << caso.linha;
        EXPECT_EQ(t.voltsPorUnidade, caso.voltsPorUnidade) << caso.linha;
        EXPECT_EQ(t.voltsNoZero, caso.voltsNoZero) << caso.linha;
        EXPECT_EQ(t.ponta, caso.ponta) << caso.linha;
    }
    EXPECT_EQ(tela::linhaTransdutor({"Nome;com;pontos", "psi", 0.01, 0, 10}),
              "psi;0.01;0;10;Nome;com;pontos");
    // Ten significant digits here, against six for attenuations, and very small offsets keep their
    // exponent.
    EXPECT_EQ(tela::linhaTransdutor({"T", "bar", 1.0 / 3, -2.5e-12, 1}),
              "bar;0.3333333333;-2.5e-12;1;T");
}

TEST_F(TabelasPonta, ArquivoDeAtenuacoesComLinhaRuimLidoEGravadoDeVolta) {
    const fs::path caminho = pasta_ / "atenuacoes.txt";
    escrever(caminho,
             "tensao;20;Meu atenuador\r\n"
             "Tensao;5;Linha ruim\r\n"
             "corrente;100;Minha pinça  \r\n"
             "\r\n"
             "tensao;2.5;Divisor\n");
    tela::lerAtenuacoes(caminho);
    tela::lerAtenuacoes(caminho);  // ler de novo não duplica
    const auto& lista = tela::listaAtenuacoes();
    // Ten factory rows plus the three valid lines; the capitalised "Tensao" and the blank line are
    // skipped without stopping the load. User rows start at index 10, in file order.
    ASSERT_EQ(lista.size(), 13u);
    EXPECT_EQ(lista[0].rotulo, "x1: ponta em x1, sem atenuador");
    EXPECT_FALSE(lista[9].doUsuario);
    EXPECT_EQ(lista[10].rotulo, "Meu atenuador");
    EXPECT_EQ(lista[10].fator, 20);
    EXPECT_EQ(lista[11].rotulo, "Minha pinça");
    EXPECT_TRUE(lista[11].corrente);
    EXPECT_EQ(lista[11].fator, 10);
    EXPECT_EQ(lista[12].fator, 2.5);

    const fs::path copia = pasta_ / "nova" / "atenuacoes.txt";  // pasta criada ao gravar
    ASSERT_TRUE(tela::salvarAtenuacoes(copia));
    // Only the user's rows are written, rebuilt from the list: the bad line is gone, the trailing
    // blanks are trimmed and each line ends in a plain "\n". The clamp goes back from factor 10 to
    // 100 mV/A.
    EXPECT_EQ(ler(copia), "tensao;20;Meu atenuador\ncorrente;100;Minha pinça\ntensao;2.5;Divisor\n");
    EXPECT_FALSE(fs::exists(copia.string() + ".tmp"));

    tela::lerAtenuacoes(copia);
    EXPECT_EQ(tela::listaAtenuacoes().size(), 13u);
    tela::lerAtenuacoes(pasta_ / "sumiu.txt");
    // A missing file also discards the user rows loaded earlier instead of keeping them.
    EXPECT_EQ(tela::listaAtenuacoes().size(), 10u);
}

TEST_F(TabelasPonta, ArquivoDeTransdutoresComLinhaRuimLidoEGravadoDeVolta) {
    const fs::path caminho = pasta_ / "transdutores.txt";
    escrever(caminho,
             "bar;0.4;0.5;1;Combustível\r\n"
             "psi;0;0;1;Sem sensibilidade\r\n"
             "kPa;0.04;0.5;7;Vácuo;TVA\r\n");
    tela::lerTransdutores(caminho);
    EXPECT_EQ(tela::arquivoTransdutores(), caminho);
    const auto& lista = tela::listaTransdutores();
    // The "psi" line has zero volts per unit and is dropped.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].nome, "Combustível");
    EXPECT_EQ(lista[1].nome, "Vácuo;TVA");
    EXPECT_EQ(lista[1].ponta, 10);

    // Saves over the very file that was loaded, using the path recorded by the load. The probe
    // read as 7 is now written as 10, the value held in the list.
    ASSERT_TRUE(tela::salvarTransdutores(tela::arquivoTransdutores()));
    EXPECT_EQ(ler(caminho), "bar;0.4;0.5;1;Combustível\nkPa;0.04;0.5;10;Vácuo;TVA\n");
    EXPECT_FALSE(fs::exists(caminho.string() + ".tmp"));
    tela::lerTransdutores(caminho);
    EXPECT_EQ(tela::listaTransdutores().size(), 2u);
}

TEST_F(TabelasPonta, GravacaoQueFalhaDevolveFalsoEDeixaOAlvo) {
    // The list is returned by reference and can be changed directly; nothing reaches the disk
    // until a save.
    tela::listaTransdutores().push_back({"T", "bar", 0.4, 0.5, 1});
    const fs::path alvo = pasta_ / "alvo";
    fs::create_directories(alvo / "dentro");  // uma pasta não pode ser trocada por arquivo
    EXPECT_FALSE(tela::salvarTransdutores(alvo));
    // The inner folder would be gone if the save had removed the target before finding out that it
    // could not replace it.
    EXPECT_TRUE(fs::is_directory(alvo / "dentro"));
}

TEST_F(TabelasPonta, NumerosComPontoEmLocaleDeVirgula) {
    // A default-constructed locale is a copy of the current global one, so it must be taken before
    // the change below.
    std::locale anterior;
    try {
        // The constructor throws when the system lacks this locale. The global one has not been
        // changed by then, so skipping leaves nothing to restore.
        std::locale::global(std::locale("pt_BR.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "locale pt_BR.UTF-8 ausente";
    }
    tela::Transdutor t;
    // With a decimal comma in force, a locale-dependent reader would stop at the 0 of "0.4" and a
    // writer would produce "0,4", giving files that other machines could not read.
    const bool lido = tela::lerLinhaTransdutor("bar;0.4;0.5;1;Pressão", t);
    const std::string linha = tela::linhaTransdutor({"Pressão", "bar", 0.4, 0.5, 10});
    tela::Atenuacao a;
    const bool lidaAtenuacao = tela::lerLinhaAtenuacao("tensao;2.5;Divisor", a);
    // Restored before the first ASSERT, which returns from the test on failure and would otherwise
    // leave the comma locale active for the tests that follow.
    std::locale::global(anterior);
    ASSERT_TRUE(lido);
    EXPECT_EQ(t.voltsPorUnidade, 0.4);
    EXPECT_EQ(linha, "bar;0.4;0.5;10;Pressão");
    ASSERT_TRUE(lidaAtenuacao);
    EXPECT_EQ(a.fator, 2.5);
}

TEST_F(TabelasPonta, TransdutorIgualAoCanal) {
    const tela::Transdutor t{"MAP", "bar", 0.4, 0.5, 1.0};
    nucleo::CanalPerfil c;
    c.unidade = "bar";
    // Both voltages are compared with a tolerance: a difference of 5e-10 still matches, while the
    // 2e-9 used further down does not.
    c.volts_por_unidade = 0.4 + 5e-10;
    c.volts_no_zero = 0.5 - 5e-10;
    c.ponta = 1.0;
    EXPECT_TRUE(t.igualAoCanal(c));
    nucleo::CanalPerfil outro = c;
    outro.volts_por_unidade = 0.4 + 2e-9;
    EXPECT_FALSE(t.igualAoCanal(outro));
    outro = c;
    outro.ponta = 1.0 + 1e-12;  // a ponta precisa ser a mesma, sem folga
    EXPECT_FALSE(t.igualAoCanal(outro));
    outro = c;
    outro.unidade = "psi";
    EXPECT_FALSE(t.igualAoCanal(outro));
    outro.unidade.clear();  // sem transdutor
    // Units and voltages agree here, both units being empty, and the answer must still be false:
    // an empty unit means the channel has no transducer.
    const tela::Transdutor semUnidade{"", "", 0.4, 0.5, 1.0};
    EXPECT_FALSE(semUnidade.igualAoCanal(outro));
}

TEST_F(TabelasPonta, GuardarTransdutorTrocaOMesmoNomeNoLugarEGravaNaHora) {
    const fs::path caminho = pasta_ / "transdutores.txt";
    escrever(caminho, "bar;0.4;0.5;1;A\r\npsi;0.1;0;10;B\r\n");
    tela::lerTransdutores(caminho);
    // The name is the key: "A" already exists, so its row is replaced at index 0 with the new unit
    // and values. "C" is unknown and goes to the end.
    ASSERT_TRUE(tela::guardarTransdutor({"A", "kPa", 0.04, 0.5, 10.0}));
    ASSERT_TRUE(tela::guardarTransdutor({"C", "mbar", 0.002, 0.0, 1.0}));
    const auto& lista = tela::listaTransdutores();
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].nome, "A");
    EXPECT_EQ(lista[0].unidade, "kPa");
    EXPECT_EQ(lista[1].nome, "B");
    EXPECT_EQ(lista[2].nome, "C");
    // No save was called in the test: guardarTransdutor has already rewritten the file recorded by
    // the load, including the untouched row "B".
    EXPECT_EQ(ler(caminho), "kPa;0.04;0.5;10;A\npsi;0.1;0;10;B\nmbar;0.002;0;1;C\n");

    tela::arquivoTransdutores() = pasta_;  // uma pasta: a gravação falha e diz
    EXPECT_FALSE(tela::guardarTransdutor({"D", "bar", 1.0, 0.0, 1.0}));
}

}  // namespace
