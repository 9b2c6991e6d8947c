// As regras da aba "Perfis": a comparação pelo texto, a primeira seleção, as linhas da
// lista com a busca, os nomes recusados ao salvar, os nomes das cópias e as contas do editor.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "configuracoes/perfis.h"
#include "nucleo/perfis_prontos.h"

namespace {

using nucleo::Perfil;

// Checks the rules behind the profile list and editor without drawing anything. Built-in and user
// profiles share one index, with the user's starting where the built-ins end, and both the
// selection and the list rows rely on it. Different names can reduce to the same safe file name,
// so refusing a name, naming a copy and choosing a file all have to consider that reduced form.
// Occupied files are simulated through callbacks, which keeps these tests off the disk. The
// profiles built here set only a name and a category, leaving every other field at its default.
Perfil chamado(std::string nome, std::string categoria = "") {
    Perfil p;
    p.nome = std::move(nome);
    p.categoria = std::move(categoria);
    return p;
}

TEST(PerfisIguais, PeloTextoDoPerfil) {
    const Perfil a = chamado("A");
    Perfil b = a;
    EXPECT_TRUE(tela::perfisIguais(a, b));
    b.canais[2].filtro_hz = 300.0;
    EXPECT_FALSE(tela::perfisIguais(a, b));
    // Starts again from an equal copy so that the notice alone causes the next difference.
    b = a;
    b.aviso = "cuidado";
    EXPECT_FALSE(tela::perfisIguais(a, b));
}

TEST(PrimeiraSelecao, OUltimoDeMesmoNomeNaListaJunta) {
    const std::vector<Perfil> prontos{chamado("Uso geral"), chamado("Bico")};
    const std::vector<Perfil> meus{chamado("Meu"), chamado("Bico")};
    // "Bico" sits at 1 among the built-ins and at 2 + 1 = 3 in the joint list; the later one wins.
    EXPECT_EQ(tela::primeiraSelecao(prontos, meus, "Bico"), 3);
    EXPECT_EQ(tela::primeiraSelecao(prontos, meus, "Uso geral"), 0);
    EXPECT_EQ(tela::primeiraSelecao(prontos, meus, "Meu"), 2);
    // An unknown name falls back to the first entry.
    EXPECT_EQ(tela::primeiraSelecao(prontos, meus, "Nenhum deste nome"), 0);
    // Comparing addresses proves that the result refers to the caller's own element and is not a
    // copy: index 3 minus two built-ins is `meus[1]`.
    EXPECT_EQ(&tela::perfilPorIndice(prontos, meus, 3), &meus[1]);
    EXPECT_EQ(&tela::perfilPorIndice(prontos, meus, 1), &prontos[1]);
}

// Flattens rows into strings so that order, kind and index can be compared at once. Categories get
// `# `, and profiles get their joint index.
std::vector<std::string> textos(const std::vector<tela::LinhaDaLista>& linhas) {
    std::vector<std::string> t;
    for (const tela::LinhaDaLista& l : linhas) t.push_back((l.categoria ? "# " : std::to_string(l.indice) + " ") + l.texto);
    return t;
}

TEST(LinhasDaLista, CategoriasMarcaDoAlteradoEBusca) {
    const std::vector<Perfil> originais{chamado("Lambda", "Sensores"), chamado("MAP", "Sensores"),
                                        chamado("Avulso"), chamado("Bico", "Atuadores")};
    std::vector<Perfil> prontos = originais;
    // A change inside a channel, with the profile name untouched, is enough to earn the altered
    // mark.
    prontos[1].canais[0].nome = "pressão";
    const std::vector<Perfil> meus{chamado("Meu bico"), chamado("Outro")};

    // A search made only of blanks filters nothing. Categories come out in order of first
    // appearance, not alphabetically, and user indices continue at 4.
    const tela::LinhasDaLista todas = tela::linhasDaLista(prontos, meus, originais, "   ");
    EXPECT_EQ(textos(todas.prontos), (std::vector<std::string>{"# Sensores", "0 Lambda", "1 MAP  (alterado)",
                                                                "# Sem categoria", "2 Avulso", "# Atuadores", "3 Bico"}));
    EXPECT_EQ(textos(todas.doUsuario), (std::vector<std::string>{"4 Meu bico", "5 Outro"}));
    EXPECT_FALSE(todas.nenhumPronto || todas.nenhumDoUsuario || todas.semPerfisDoUsuario);

    // Matching ignores case, drops categories left without rows and keeps the original indices, so
    // a filtered row still selects the right profile.
    const tela::LinhasDaLista bico = tela::linhasDaLista(prontos, meus, originais, "bico");
    EXPECT_EQ(textos(bico.prontos), (std::vector<std::string>{"# Atuadores", "3 Bico"}));
    EXPECT_EQ(textos(bico.doUsuario), (std::vector<std::string>{"4 Meu bico"}));

    const tela::LinhasDaLista nada = tela::linhasDaLista(prontos, meus, originais, "zzz");
    EXPECT_TRUE(nada.nenhumPronto && nada.nenhumDoUsuario);
    EXPECT_FALSE(nada.semPerfisDoUsuario);

    // Having no user profiles at all is reported separately from a search that found none, even
    // when the search text matches nothing.
    const tela::LinhasDaLista semMeus = tela::linhasDaLista(prontos, {}, originais, "zzz");
    EXPECT_TRUE(semMeus.semPerfisDoUsuario);
    EXPECT_FALSE(semMeus.nenhumDoUsuario);
}

TEST(RecusaDoNome, VazioENomeSeguroDeOutroPerfil) {
    const std::vector<Perfil> prontos = nucleo::perfisProntos();
    // "Bico (cópia)" veio de "Bico_(cópia)_2.txt": divide o nome seguro com o outro.
    const std::vector<Perfil> meus{chamado("Bico_(cópia)"), chamado("Bico (cópia)"), chamado("Meu perfil")};
    // `j` is the position within the user's profiles of the one being renamed, and an empty
    // `recusa` means that the name is accepted.
    struct Caso {
        int j;
        std::string nome;
        std::string recusa;
    };
    const Caso casos[] = {
        {2, "", "O perfil precisa de um nome"},
        {2, "Bico (cópia)", "Já existe um perfil com esse nome"},   // só o branco no lugar do "_"
        {2, "Uso_geral", "Já existe um perfil com esse nome"},      // o nome seguro de um pronto
        {2, "Uso geral", "Já existe um perfil com esse nome"},
        {1, "Bico (cópia)", ""},                                     // o nome não mudou
        {0, "Bico_(cópia)", ""},
        {2, "Meu perfil", ""},
        {2, "Meu novo", ""},
        {2, "Meu_perfil", ""},                                      // o nome seguro do próprio perfil
    };
    // An unchanged name is accepted even when its safe form clashes with another profile, so row 1
    // can still be saved beside row 0.
    for (const Caso& c : casos) EXPECT_EQ(tela::recusaDoNome(prontos, meus, c.j, c.nome), c.recusa) << c.nome;
    EXPECT_EQ(tela::semEspacosNasPontas("   "), "");
    EXPECT_EQ(tela::semEspacosNasPontas("  a b "), "a b");
}

TEST(NomeDaCopia, NumeroSobeAteONomeSeguroFicarLivre) {
    const std::vector<Perfil> prontos{chamado("Bico")};
    // Stands for an empty folder, leaving the profile lists as the only source of clashes.
    const auto semArquivos = [](const std::string&) { return false; };
    EXPECT_EQ(tela::nomeDaCopia("Bico", prontos, {}, semArquivos), "Bico (cópia)");
    // The first copy has no number, so the first numbered attempt is 2.
    EXPECT_EQ(tela::nomeDaCopia("Bico", prontos, {chamado("Bico (cópia)")}, semArquivos), "Bico (cópia) 2");
    // O nome seguro de "Bico_(cópia)" é o da cópia: dividiriam o arquivo e as imagens.
    EXPECT_EQ(tela::nomeDaCopia("Bico", prontos, {chamado("Bico_(cópia)"), chamado("Bico_(cópia)_2")}, semArquivos),
              "Bico (cópia) 3");
    // Um pronto com esse nome seguro também ocupa, e um arquivo deixado na pasta também.
    EXPECT_EQ(tela::nomeDaCopia("Bico", {chamado("Bico (cópia)")}, {}, semArquivos), "Bico (cópia) 2");
    // The callback is asked about safe names without an extension. Both the plain copy and number
    // 2 are taken, which leaves 3.
    const std::set<std::string> naPasta{"Bico_(cópia)", "Bico_(cópia)_2"};
    EXPECT_EQ(tela::nomeDaCopia("Bico", prontos, {}, [&](const std::string& s) { return naPasta.contains(s); }),
              "Bico (cópia) 3");
    // Um nome tão longo que o número cai fora dos 80 bytes do nome seguro não tem cópia livre.
    const std::string longo(90, 'x');
    // The 90 letters already exceed the limit, so every numbered attempt reduces to the same
    // occupied safe name. The result is empty rather than an endless search.
    EXPECT_FALSE(tela::nomeDaCopia(longo, {}, {chamado(longo + " (cópia)")}, semArquivos));
}

TEST(ArquivoLivre, NumeradoQuandoOcupado) {
    const std::filesystem::path pasta = "/dados/perfis";
    const std::set<std::filesystem::path> ocupados{pasta / "Bico_2.txt", pasta / "Bico.txt"};
    const auto ocupado = [&](const std::filesystem::path& c) { return ocupados.contains(c); };
    // The plain name is tried first and numbering starts at 2. With `Bico.txt` and `Bico_2.txt`
    // taken, the answer is 3.
    EXPECT_EQ(tela::arquivoLivre(pasta, "Bico", ocupado), pasta / "Bico_3.txt");
    // The colon and the slash become `-` and the space becomes `_`, so the typed name cannot add a
    // folder level.
    EXPECT_EQ(tela::arquivoLivre(pasta, "Meu: perfil/novo", ocupado), pasta / "Meu-_perfil-novo.txt");
    // Nada escapa da pasta.
    EXPECT_EQ(tela::arquivoLivre(pasta, "..", ocupado).parent_path(), pasta);
    // An unchanged parent shows that the whole input became a single file name directly inside the
    // folder.
    EXPECT_EQ(tela::arquivoLivre(pasta, "../../etc/passwd", ocupado).parent_path(), pasta);
}

TEST(ContasDoEditor, NumerosPresosEModoMostrado) {
    double valor = 3.0;
    // An empty field carries no number, so the stored value stays as it was.
    tela::guardarNumero(std::nullopt, valor, -100000.0, 100000.0);  // campo esvaziado
    EXPECT_EQ(valor, 3.0);
    tela::guardarNumero(-0.5, valor, -100000.0, 100000.0);
    EXPECT_EQ(valor, -0.5);
    // Values beyond a limit are stored as that limit instead of being rejected.
    tela::guardarNumero(200000.0, valor, -100000.0, 100000.0);
    EXPECT_EQ(valor, 100000.0);
    tela::guardarNumero(-3.0, valor, 0.0, 1000.0);
    EXPECT_EQ(valor, 0.0);

    double janela = 0.05;
    // The field is in milliseconds and the stored value in seconds: 250 becomes 0.25. Zero is
    // raised to the minimum of 0.00002 s, which is 0.02 ms.
    tela::guardarJanelaEmMs(0.0, janela);
    EXPECT_DOUBLE_EQ(janela, 0.00002);
    tela::guardarJanelaEmMs(250.0, janela);
    EXPECT_DOUBLE_EQ(janela, 0.25);
    tela::guardarJanelaEmMs(std::nullopt, janela);
    EXPECT_DOUBLE_EQ(janela, 0.25);

    // Out-of-range modes show the nearest valid item, so a bad stored value cannot index past the
    // list.
    EXPECT_EQ(tela::itemDoModo(5), 2);
    EXPECT_EQ(tela::itemDoModo(-1), 0);
    EXPECT_EQ(tela::itemDoModo(1), 1);

    // Position t holds the channel count expected for analysis t. The order matters, so a new
    // analysis inserted in the middle shifts the rest.
    const int canais[] = {0, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int t = 0; t < 22; ++t) EXPECT_EQ(tela::canaisDaAnalise(t), canais[t]) << t;

    EXPECT_EQ(tela::textoDasImagens(0), "nenhuma");
    EXPECT_EQ(tela::textoDasImagens(1), "1 imagem");
    EXPECT_EQ(tela::textoDasImagens(7), "7 imagens");
}

}  // namespace
