/*
 * Checks vehicle records on disk, from the choice of folder to the exact bytes, and then the
 * helpers that compare names, search and offer brands. Saving a record with no folder picks a free
 * one, writes veiculo.txt in it and stores the path in the record; later saves go back to that
 * path whatever the name has become. Reading the root gives one vehicle per folder, so most disk
 * tests save, read back and compare. The tests of names, search and brands use no disk.
 */
#include "veiculos/veiculo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "nucleo/texto.h"
#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;
using testing::StartsWith;

nucleo::Veiculo comNome(const std::string& nome) {
    nucleo::Veiculo v;
    v.nome = nome;
    return v;
}

TEST(Veiculo, FichaDoExemploByteAByte) {
    const PastaDeTeste pasta;
    nucleo::Veiculo v;
    v.nome = "CG da oficina";
    v.modelo = "CG 160";
    v.placa = "ABC-1D23";
    v.km = "23500";
    v.defeito = "falha na partida\nmarcha lenta irregular";
    v.tipo = 1;
    v.marca = "Honda";
    v.ano = "2019/2020";
    std::string erro;
    ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, v, erro)) << erro;
    EXPECT_EQ(v.pasta, pasta.raiz / "CG_da_oficina");
    // Keys come out in alphabetical order and empty fields are written as well. The line break in
    // the defect becomes a backslash and an n, so that each key stays on a single line.
    EXPECT_EQ(PastaDeTeste::ler(v.pasta / "veiculo.txt"),
              "ano=2019/2020\n"
              "defeito=falha na partida\\nmarcha lenta irregular\n"
              "feito=\n"
              "km=23500\n"
              "marca=Honda\n"
              "modelo=CG 160\n"
              "nome=CG da oficina\n"
              "placa=ABC-1D23\n"
              "proprietario=\n"
              "tipo=moto\n");
    // The text goes through a temporary file, which must be gone after a successful save.
    EXPECT_FALSE(fs::exists(v.pasta / "veiculo.txt.tmp"));

    // Carro, sem tipo e tipo fora da faixa; os valores com quebra, tab e barra voltam iguais.
    const struct {
        std::int32_t tipo;
        const char* linha;
    } tipos[] = {{2, "tipo=carro\n"}, {0, "tipo=\n"}, {7, "tipo=\n"}};
    // The record keeps the folder from the first save, so each pass rewrites the same file and
    // exactly one vehicle is read back. Type 7 is written as empty and therefore returns as 0.
    for (const auto& t : tipos) {
        v.tipo = t.tipo;
        // Holds a tab, a backslash and a CR LF: the first two come back intact, while the CR is
        // dropped and only the LF remains.
        v.feito = "troca do estator\t12/03\\2024\r\nrevisão";
        ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, v, erro)) << erro;
        const std::string texto = PastaDeTeste::ler(v.pasta / "veiculo.txt");
        // The type is the last key in the file, so checking the end of the text is enough.
        EXPECT_TRUE(texto.ends_with(t.linha)) << t.tipo;
        EXPECT_EQ(texto.find('\r'), std::string::npos);
        const std::vector<nucleo::Veiculo> lidos = nucleo::lerVeiculos(pasta.raiz);
        ASSERT_EQ(lidos.size(), 1u);
        EXPECT_EQ(lidos[0].tipo, t.tipo == 7 ? 0 : t.tipo);
        EXPECT_EQ(lidos[0].feito, "troca do estator\t12/03\\2024\nrevisão");
        EXPECT_EQ(lidos[0].defeito, v.defeito);
        EXPECT_EQ(lidos[0].descricao(), "Honda CG 160 2019/2020");
    }
}

// Cada ficha nova pega a primeira pasta livre a partir do mesmo nome; uma já salva fica na sua.
TEST(Veiculo, PastaDeUmaFichaNova) {
    const PastaDeTeste pasta;
    fs::create_directories(pasta.raiz);
    // A plain file and a link to nothing both occupy their names. The link is not followed, or its
    // missing target would make "Uno" look free.
    PastaDeTeste::gravar(pasta.raiz / "Gol", "um arquivo qualquer");
    fs::create_symlink(pasta.raiz / "nao_existe", pasta.raiz / "Uno");
    // The order matters, since each case leaves its folder behind. "Bros/2" becomes "Bros-2" and
    // so does not take "Bros_2", which goes to the second Bros; the third gets "Bros_3". "con" is
    // a reserved device name on Windows and gets an underscore in front.
    const struct {
        const char* nome;
        const char* aparado;
        const char* pasta;
    } casos[] = {
        {" Bros \t", "Bros", "Bros"}, {"Bros/2", "Bros/2", "Bros-2"}, {"Bros", "Bros", "Bros_2"},
        {"\nBros", "Bros", "Bros_3"}, {"Gol", "Gol", "Gol_2"},        {"Uno", "Uno", "Uno_2"},
        {"con", "con", "_con"},
    };
    for (const auto& c : casos) {
        nucleo::Veiculo v = comNome(c.nome);
        std::string erro;
        ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, v, erro)) << c.nome << ": " << erro;
        EXPECT_EQ(v.nome, c.aparado);
        EXPECT_EQ(v.pasta, pasta.raiz / c.pasta) << c.nome;
        // The leading break ties the match to the start of a line, so the text cannot be found
        // inside another value.
        EXPECT_NE(PastaDeTeste::ler(v.pasta / "veiculo.txt").find(std::string("\nnome=") + c.aparado + "\n"),
                  std::string::npos);
    }
    EXPECT_EQ(PastaDeTeste::ler(pasta.raiz / "Gol"), "um arquivo qualquer");
    // The target of the link still does not exist, so nothing was written through it.
    EXPECT_FALSE(fs::exists(pasta.raiz / "nao_existe"));

    // O apelido muda, a pasta não.
    const std::vector<nucleo::Veiculo> lidos = nucleo::lerVeiculos(pasta.raiz);
    const auto primeira = std::find_if(lidos.begin(), lidos.end(),
                                       [&](const nucleo::Veiculo& v) { return v.pasta == pasta.raiz / "Bros"; });
    ASSERT_NE(primeira, lidos.end());
    nucleo::Veiculo bros = *primeira;
    bros.nome = "Bros vermelha";
    std::string erro;
    ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, bros, erro)) << erro;
    EXPECT_EQ(bros.pasta, pasta.raiz / "Bros");
    EXPECT_NE(PastaDeTeste::ler(pasta.raiz / "Bros" / "veiculo.txt").find("\nnome=Bros vermelha\n"),
              std::string::npos);
    // The same count as before shows that the new name did not create a second folder.
    EXPECT_EQ(nucleo::lerVeiculos(pasta.raiz).size(), lidos.size());
}

// Um candidato que não se consegue consultar pode ser a pasta de outro veículo: fica ocupado.
TEST(Veiculo, ConsultaQueFalhaContaComoOcupada) {
    const PastaDeTeste pasta;
    // The query is passed in so that a failure can be staged. The type none means the query
    // failed, which is not the same as not_found: "Bros" is skipped and the real query finds
    // "Bros_2" free.
    const auto primeiraFalha = [](const fs::path& p) {
        return p.filename() == "Bros" ? fs::file_type::none : nucleo::tipoSemSeguir(p);
    };
    EXPECT_EQ(nucleo::pastaNovaDeVeiculo(pasta.raiz, "Bros", primeiraFalha), pasta.raiz / "Bros_2");
    const auto sempreFalha = [](const fs::path&) { return fs::file_type::none; };
    // When no candidate can be queried the result is an empty path, which the caller has to treat
    // as no folder.
    EXPECT_TRUE(nucleo::pastaNovaDeVeiculo(pasta.raiz, "Bros", sempreFalha).empty());
    // Every name is busy except the one ending in 9999, so the numbering must get at least that
    // far.
    const auto tudoOcupado = [](const fs::path& p) {
        return p.filename() == "Bros_9999" ? fs::file_type::not_found : fs::file_type::directory;
    };
    EXPECT_EQ(nucleo::pastaNovaDeVeiculo(pasta.raiz, "Bros", tudoOcupado), pasta.raiz / "Bros_9999");

    // Uma raiz que é um laço de atalhos não se consulta: nenhuma pasta, nada gravado.
    fs::create_symlink(pasta.raiz / "laco", pasta.raiz / "laco");
    nucleo::Veiculo v = comNome("Bros");
    std::string erro;
    EXPECT_FALSE(nucleo::salvarVeiculo(pasta.raiz / "laco", v, erro));
    EXPECT_EQ(erro, "nenhuma pasta livre para o veículo");
    EXPECT_TRUE(v.pasta.empty());
}

// Também como root: uma pasta no lugar do ".tmp" ou um arquivo no lugar da raiz.
TEST(Veiculo, FalhasNaoGravamNemMudamAPasta) {
    const PastaDeTeste pasta;
    // The name is trimmed before it is checked, so this one ends up empty and is refused with
    // nothing created in the root.
    nucleo::Veiculo vazio = comNome(" \t\r\n ");
    std::string erro;
    EXPECT_FALSE(nucleo::salvarVeiculo(pasta.raiz, vazio, erro));
    EXPECT_EQ(erro, "falta o nome");
    EXPECT_TRUE(vazio.nome.empty());
    EXPECT_TRUE(fs::is_empty(pasta.raiz));

    const fs::path arquivo = pasta.criar("raiz_que_e_arquivo", "x");
    nucleo::Veiculo novo = comNome("Bros");
    erro.clear();
    EXPECT_FALSE(nucleo::salvarVeiculo(arquivo, novo, erro));
    // The message differs from the one for no free folder: here a folder name was found and it was
    // the write that failed. The record still must not keep that path, or the next save would
    // return to it.
    EXPECT_THAT(erro, StartsWith("não foi possível gravar o arquivo"));
    EXPECT_TRUE(novo.pasta.empty());
    // De novo, numa raiz boa, a pasta é escolhida outra vez.
    ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz / "Veiculos", novo, erro)) << erro;
    EXPECT_EQ(novo.pasta, pasta.raiz / "Veiculos" / "Bros");

    const std::string antes = PastaDeTeste::ler(novo.pasta / "veiculo.txt");
    // A folder in the place of the temporary file blocks the write even for root, whom permissions
    // would not stop.
    fs::create_directories(novo.pasta / "veiculo.txt.tmp");
    // The old record must survive a failed save, since it may only be removed once the new one is
    // written.
    PastaDeTeste::gravar(novo.pasta / "moto.txt", "nome=Bros antiga\n");
    novo.nome = "Outro nome";
    erro.clear();
    EXPECT_FALSE(nucleo::salvarVeiculo(pasta.raiz / "Veiculos", novo, erro));
    EXPECT_THAT(erro, StartsWith("não foi possível gravar o arquivo"));
    // Unlike a first save, a failed later one keeps the folder the record already had.
    EXPECT_EQ(novo.pasta, pasta.raiz / "Veiculos" / "Bros");
    EXPECT_EQ(PastaDeTeste::ler(novo.pasta / "veiculo.txt"), antes);
    EXPECT_TRUE(fs::exists(novo.pasta / "moto.txt"));
}

TEST(Veiculo, FichaAntigaMotoTxtSaiNaPrimeiraGravacao) {
    const PastaDeTeste pasta;
    fs::create_directories(pasta.raiz / "CG");
    PastaDeTeste::gravar(pasta.raiz / "CG" / "moto.txt", "km=100\nnome=CG\ntipo=Moto\n");
    // With no record inside, the vehicle takes its name from the folder, with underscores turned
    // into spaces.
    fs::create_directories(pasta.raiz / "Moto_do_Joao");
    std::vector<nucleo::Veiculo> lidos = nucleo::lerVeiculos(pasta.raiz);
    ASSERT_EQ(lidos.size(), 2u);
    EXPECT_EQ(lidos[0].nome, "CG");
    EXPECT_EQ(lidos[0].km, "100");
    EXPECT_EQ(lidos[0].tipo, 0);  // "Moto" não é "moto"
    EXPECT_EQ(lidos[1].nome, "Moto do Joao");
    EXPECT_EQ(lidos[1].tipo, 0);

    std::string erro;
    // The first save of a record read from moto.txt writes veiculo.txt and then removes the old
    // file, so that only one of them remains.
    ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, lidos[0], erro)) << erro;
    EXPECT_TRUE(fs::exists(pasta.raiz / "CG" / "veiculo.txt"));
    EXPECT_FALSE(fs::exists(pasta.raiz / "CG" / "moto.txt"));
    // Uma pasta chamada "moto.txt" nunca é apagada.
    fs::create_directories(pasta.raiz / "Moto_do_Joao" / "moto.txt");
    ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, lidos[1], erro)) << erro;
    EXPECT_TRUE(fs::is_directory(pasta.raiz / "Moto_do_Joao" / "moto.txt"));
    EXPECT_EQ(nucleo::lerVeiculos(pasta.raiz)[1].nome, "Moto do Joao");
}

TEST(Veiculo, ListaEmOrdemDeNomeSemCaixa) {
    const PastaDeTeste pasta;
    for (const char* nome : {"beta", "Alfa", "alfa 2", "\xC3\x81gua", "Zeta"}) {
        nucleo::Veiculo v = comNome(nome);
        std::string erro;
        ASSERT_TRUE(nucleo::salvarVeiculo(pasta.raiz, v, erro)) << erro;
    }
    std::vector<std::string> nomes;
    for (const nucleo::Veiculo& v : nucleo::lerVeiculos(pasta.raiz)) nomes.push_back(v.nome);
    // Case is ignored for ASCII letters only. "Água" starts with the byte C3, which is above every
    // ASCII letter, and so comes after "Zeta".
    EXPECT_EQ(nomes, (std::vector<std::string>{"Alfa", "alfa 2", "beta", "Zeta", "\xC3\x81gua"}));
}

TEST(Veiculo, ApelidoLivreEDescricao) {
    std::vector<nucleo::Veiculo> veiculos = {comNome("Moto da Ana"), comNome("CG")};
    veiculos[0].pasta = "/v/Moto_da_Ana";
    veiculos[1].pasta = "/v/CG";
    // Blanks at the ends and ASCII case are ignored, so this equals the first name. In the next
    // check the accented letter makes a different name, which is free.
    EXPECT_FALSE(nucleo::apelidoLivre(veiculos, comNome(" moto da ana\t")));
    EXPECT_TRUE(nucleo::apelidoLivre(veiculos, comNome("Moto da \xC3\x81na")));
    EXPECT_TRUE(nucleo::apelidoLivre(veiculos, comNome("Moto da Ana 2")));
    // The copy keeps its folder, and by that folder the comparison knows the record is being
    // edited and does not clash with itself.
    nucleo::Veiculo editado = veiculos[0];
    editado.nome = "MOTO DA ANA";
    EXPECT_TRUE(nucleo::apelidoLivre(veiculos, editado));  // a própria pasta não conta
    editado.nome = "cg";
    EXPECT_FALSE(nucleo::apelidoLivre(veiculos, editado));

    nucleo::Veiculo v;
    EXPECT_EQ(v.descricao(), "");
    // Each part is trimmed and empty ones are left out, so no stray spaces remain between brand,
    // model and year.
    v.modelo = " \tCG 160 ";
    EXPECT_EQ(v.descricao(), "CG 160");
    v.marca = "Honda";
    v.ano = "\t2019/2020";
    EXPECT_EQ(v.descricao(), "Honda CG 160 2019/2020");
}

// Every word of the search has to be found in some field, in whatever order. Matches in the km,
// defect and service fields also return a label, in the order of the words and without repeats:
// "estator 23500 falha" gives serviço, km and defeito, while "honda" matches the brand and adds
// none.
TEST(Veiculo, BuscaPorPalavrasComRotulos) {
    nucleo::Veiculo v;
    v.nome = "CG da oficina";
    v.tipo = 1;
    v.marca = "Honda";
    v.modelo = "CG 160";
    v.ano = "2019/2020";
    v.placa = "QRS-1D23";
    v.proprietario = "João";
    v.km = "23500";
    v.defeito = "Falha na partida";
    v.feito = "Troca do estator, partida ok";
    const struct {
        const char* busca;
        bool combina;
        std::vector<std::string> rotulos;
    } casos[] = {
        {"", true, {}},
        {" \t\n", true, {}},
        {"honda 23500", true, {"km"}},
        {"honda abc", false, {}},
        {"qrs1d23", true, {}},
        {"QRS-1D", true, {}},
        {"cg160", true, {}},
        {"MOTO joao", true, {}},
        {"estator 23500 falha", true, {"serviço", "km", "defeito"}},
        {"partida", true, {"defeito"}},  // o primeiro campo rotulado que tem a palavra
        {"partida estator 235", true, {"defeito", "serviço", "km"}},
        {"-", true, {}},  // a placa tem o hífen
        {"..", false, {}},
        {"carro", false, {}},
    };
    for (const auto& c : casos) {
        // The old entry shows what happens to the output list: a match replaces it, even with an
        // empty list, and a failed search leaves it untouched.
        std::vector<std::string> rotulos = {"antes"};
        EXPECT_EQ(v.combinaCom(c.busca, &rotulos), c.combina) << c.busca;
        EXPECT_EQ(rotulos, c.combina ? c.rotulos : std::vector<std::string>{"antes"}) << c.busca;
        EXPECT_EQ(v.combinaCom(c.busca), c.combina) << c.busca;
    }

    EXPECT_TRUE(nucleo::contemPalavra("abc-1d23", "c-1"));
    // Found only once separators are dropped, as "cg 160" becomes "cg160". A word made only of
    // separators shrinks to nothing and must not match everything, as the next check shows.
    EXPECT_TRUE(nucleo::contemPalavra("cg 160", "g1"));
    EXPECT_FALSE(nucleo::contemPalavra("cg 160", " - ."));
    EXPECT_EQ(nucleo::semSeparadores("A. B-C d"), "ABCd");
}

TEST(Veiculo, MarcasOferecidasPorTipo) {
    const std::vector<std::string>& motos = nucleo::marcasDeVeiculo(1);
    const std::vector<std::string>& carros = nucleo::marcasDeVeiculo(2);
    const std::vector<std::string>& todas = nucleo::marcasDeVeiculo(0);
    ASSERT_EQ(motos.size(), 28u);
    ASSERT_EQ(carros.size(), 34u);
    // 28 motorcycle and 34 car brands make 62; the three found in both, BMW, Honda and Suzuki, are
    // listed once, which leaves 59.
    ASSERT_EQ(todas.size(), 59u);
    // The addresses are compared: an unknown type gets the very same list as type 0, not a copy.
    EXPECT_EQ(&nucleo::marcasDeVeiculo(-3), &todas);
    EXPECT_EQ(std::vector<std::string>(motos.begin(), motos.begin() + 6),
              (std::vector<std::string>{"Aprilia", "Avelloz", "Bajaj", "Benelli", "BMW", "CFMoto"}));
    EXPECT_EQ(motos.back(), "Yamaha");
    EXPECT_EQ(std::vector<std::string>(carros.begin(), carros.begin() + 3),
              (std::vector<std::string>{"Audi", "BMW", "BYD"}));
    EXPECT_EQ(carros[6], "Citro\xC3\xABn");
    EXPECT_EQ(carros[7], "Dodge");
    EXPECT_EQ(std::vector<std::string>(todas.begin(), todas.begin() + 3),
              (std::vector<std::string>{"Aprilia", "Audi", "Avelloz"}));
    for (const char* repetida : {"BMW", "Honda", "Suzuki"}) {
        EXPECT_EQ(std::count(todas.begin(), todas.end(), repetida), 1) << repetida;
    }
    for (const auto* lista : {&motos, &carros, &todas}) {
        // Plain byte order would fail here: it puts "BMW" before "Benelli", because a capital M
        // sorts below a small e.
        EXPECT_TRUE(std::is_sorted(lista->begin(), lista->end(), [](const std::string& a, const std::string& b) {
            return nucleo::menorSemCaixaAscii(a, b);
        }));
    }
}

}  // namespace
