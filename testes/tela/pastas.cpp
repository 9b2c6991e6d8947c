/*
 * Checks how the program chooses its data, capture and recording folders, tests that it can write
 * to them, and brings over content from older locations. A command line is parsed first, then
 * resolverPastas fills in the three folders and tells whether this is a plain start.
 * prepararPastas ties the steps together: on a plain start the write test comes before the move,
 * and a failed test leaves the old folders untouched. The move merges item by item, and whatever
 * clashes with something new stays in the old place for a later start. Most tests build their own
 * tree under a PastaTemporaria, and the migration ones share the Migracao layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tela/opcoes_de_inicio.h"
#include "tela/pastas.h"
#include "testes/nucleo/pasta_so_leitura.h"
#include "testes/tela/pastas_temporaria.h"

namespace {

namespace fs = std::filesystem;

// Puts a program name at index 0, as in argv, so the tests list only real arguments. The vector is
// taken by value, so the caller's copy is not changed.
tela::LinhaDeComando ler(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), "Ondaris");
    return tela::lerLinhaDeComando(argumentos);
}

TEST(Pastas, ResolucaoComESemPastaEDados) {
    const fs::path programa = "/opt/ondaris";
    struct Caso {
        std::vector<std::string> argumentos;
        fs::path dados, capturas, gravacoes;
        // Expected return of resolverPastas. "--segundos" keeps all the default folders and still
        // gives false, so this cannot be deduced by comparing paths.
        bool partidaComum;
    };
    // "--pasta" moves captures and puts recordings in a Gravacoes folder below them, but leaves
    // the data folder alone; "--dados" moves only the data. With a trailing slash the capture path
    // is kept as typed, since fs::path treats "/srv/oficina/" and "/srv/oficina" as different, and
    // the join adds no second slash.
    const std::vector<Caso> casos = {
        {{}, programa / "Dados", programa / "Capturas", programa / "Gravacoes", true},
        {{"--pasta", "/srv/oficina"}, programa / "Dados", "/srv/oficina", "/srv/oficina/Gravacoes", false},
        {{"--pasta", "/srv/oficina/"}, programa / "Dados", "/srv/oficina/", "/srv/oficina/Gravacoes", false},
        {{"--dados", "/srv/dados"}, "/srv/dados", programa / "Capturas", programa / "Gravacoes", false},
        {{"--pasta", "/a", "--dados", "/b"}, "/b", "/a", "/a/Gravacoes", false},
        {{"--segundos", "5"}, programa / "Dados", programa / "Capturas", programa / "Gravacoes", false},
    };
    for (const Caso& c : casos) {
        // Not const and built anew for each case, because resolverPastas writes the resolved
        // folders into its opcoes.
        tela::LinhaDeComando l = ler(c.argumentos);
        EXPECT_EQ(tela::resolverPastas(l, programa), c.partidaComum) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(l.opcoes.pastaDoPrograma, programa);
        EXPECT_EQ(l.opcoes.pastaDeDados, c.dados) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(l.opcoes.pastaDeCapturas, c.capturas) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(l.opcoes.pastaDeGravacoes, c.gravacoes) << testing::PrintToString(c.argumentos);
    }
}

TEST(Pastas, TesteDeEscritaCriaAPastaENaoDeixaArquivo) {
    const PastaTemporaria t;
    // Two levels are missing, so the write test has to create the parents as well as the folder
    // itself.
    const fs::path dados = t.raiz / "novo" / "Dados";
    EXPECT_TRUE(tela::testeDeEscrita(dados));
    EXPECT_TRUE(fs::is_directory(dados));
    EXPECT_FALSE(fs::exists(dados / ".teste_de_escrita"));
}

TEST(Pastas, TesteDeEscritaFalhaNumaPastaSoDeLeitura) {
    const PastaTemporaria t;
    const fs::path dados = t.raiz / "Dados";
    fs::create_directories(dados);
    // Must stay in scope until both checks below are done. It is declared after t, so it is
    // destroyed before the temporary folder object.
    const PastaSoDeLeitura soLeitura(dados);
    // Root bypasses permission bits, so where no other way to block writing works the case is
    // skipped instead of failing.
    if (!soLeitura.valeu()) GTEST_SKIP() << "sem forma de tirar a escrita do usuário (root sem montagem)";
    EXPECT_FALSE(tela::testeDeEscrita(dados)) << soLeitura.forma();
    // Também quando a pasta de dados nem pode ser criada.
    EXPECT_FALSE(tela::testeDeEscrita(dados / "abaixo")) << soLeitura.forma();
}

// Sem depender de permissões (roda também como root): um arquivo comum no lugar da pasta de
// dados, ou uma pasta no lugar do arquivo do teste.
TEST(Pastas, TesteDeEscritaFalhaComArquivoNoLugarDaPasta) {
    const PastaTemporaria t;
    gravarTexto(t.raiz / "Dados", "arquivo comum");
    EXPECT_FALSE(tela::testeDeEscrita(t.raiz / "Dados"));
    EXPECT_FALSE(tela::testeDeEscrita(t.raiz / "Dados" / "abaixo"));
    // The failed tests must not have replaced or truncated the file that occupies the folder's
    // name.
    EXPECT_EQ(lerTexto(t.raiz / "Dados"), "arquivo comum");
    // A folder with the probe's own name cannot be opened as a file for writing. It is not empty,
    // so the check below also shows that the cleanup does not delete recursively something the
    // test did not create.
    fs::create_directories(t.raiz / "Outra" / ".teste_de_escrita" / "dentro");
    EXPECT_FALSE(tela::testeDeEscrita(t.raiz / "Outra"));
    EXPECT_TRUE(fs::is_directory(t.raiz / "Outra" / ".teste_de_escrita" / "dentro"));
}

// As três pastas antigas num lugar só, e as novas em outro.
struct Migracao {
    // Has to be the first member: the paths below are initialised from t.raiz, and members are
    // initialised in declaration order.
    PastaTemporaria t;
    tela::PastasAntigas antigas{t.raiz / "share", t.raiz / "Documentos", t.raiz / "casa"};
    fs::path dados = t.raiz / "programa" / "Dados";
    fs::path capturas = t.raiz / "programa" / "Capturas";
    fs::path gravacoes = t.raiz / "programa" / "Gravacoes";

    // Const, since it changes only the disk; tests can hold a const Migracao and call this twice
    // to imitate two starts.
    void migrar() const { tela::migrarPastasAntigas(dados, capturas, gravacoes, antigas); }
};

// Several old folders feed one new one: both application data folders merge into dados, and both
// recording folders into gravacoes, while the documents folder goes to capturas. Each old folder
// must be gone once it has been emptied.
TEST(Pastas, MigracaoLevaTudoEApagaAsPastasAntigas) {
    const Migracao m;
    gravarTexto(m.antigas.dadosDeAplicativos / "Ondaris" / "atual.txt", "perfil=1");
    gravarTexto(m.antigas.dadosDeAplicativos / "voltrilha" / "perfis" / "meu.txt", "nome=meu");
    gravarTexto(m.antigas.documentos / "Ondaris" / "Veiculos" / "gol" / "veiculo.txt", "nome=gol");
    gravarTexto(m.antigas.pessoal / "Ondaris-gravacoes" / "g1" / "parte1.vtl", "VOLTRA1");
    gravarTexto(m.antigas.pessoal / "voltrilha-gravacoes" / "g2" / "parte1.vtl", "VOLTRA1");
    fs::create_directories(m.antigas.pessoal / "Ondaris");  // não é pasta antiga da pasta pessoal

    m.migrar();

    EXPECT_EQ(lerTexto(m.dados / "atual.txt"), "perfil=1");
    EXPECT_EQ(lerTexto(m.dados / "perfis" / "meu.txt"), "nome=meu");
    EXPECT_EQ(lerTexto(m.capturas / "Veiculos" / "gol" / "veiculo.txt"), "nome=gol");
    EXPECT_TRUE(fs::exists(m.gravacoes / "g1" / "parte1.vtl"));
    EXPECT_TRUE(fs::exists(m.gravacoes / "g2" / "parte1.vtl"));
    for (const fs::path& p : {m.antigas.dadosDeAplicativos / "Ondaris", m.antigas.dadosDeAplicativos / "voltrilha",
                              m.antigas.documentos / "Ondaris", m.antigas.pessoal / "Ondaris-gravacoes",
                              m.antigas.pessoal / "voltrilha-gravacoes"})
        EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(m.antigas.pessoal / "Ondaris"));
}

TEST(Pastas, MigracaoNuncaSobrescreveETentaDeNovoNaProximaPartida) {
    const Migracao m;
    const fs::path antiga = m.antigas.dadosDeAplicativos / "voltrilha";
    gravarTexto(antiga / "atual.txt", "antigo");
    gravarTexto(antiga / "painel.txt", "painel");
    // The clash: atual.txt now exists on both sides with different content, while painel.txt
    // exists only on the old side.
    gravarTexto(m.dados / "atual.txt", "novo");

    m.migrar();
    EXPECT_EQ(lerTexto(m.dados / "atual.txt"), "novo");
    EXPECT_EQ(lerTexto(antiga / "atual.txt"), "antigo");
    EXPECT_EQ(lerTexto(m.dados / "painel.txt"), "painel");
    EXPECT_FALSE(fs::exists(antiga / "painel.txt"));

    // Quando o novo some, a próxima partida termina a mudança.
    fs::remove(m.dados / "atual.txt");
    // The second run needs no record of the first: it finds atual.txt still in the old folder and
    // its place now free. Moving it empties the old folder, which is then removed.
    m.migrar();
    EXPECT_EQ(lerTexto(m.dados / "atual.txt"), "antigo");
    EXPECT_FALSE(fs::exists(antiga));
}

TEST(Pastas, MigracaoJuntaSubpastasItemAItem) {
    const Migracao m;
    const fs::path antiga = m.antigas.dadosDeAplicativos / "voltrilha";
    gravarTexto(antiga / "perfis" / "a.txt", "a antigo");
    gravarTexto(antiga / "perfis" / "b.txt", "b");
    gravarTexto(antiga / "perfis" / "fundo" / "c.txt", "c");
    gravarTexto(m.dados / "perfis" / "a.txt", "a novo");
    // fundo exists on both sides with different files, so it must be merged one level further down
    // and not treated as a clash.
    gravarTexto(m.dados / "perfis" / "fundo" / "d.txt", "d");

    m.migrar();
    EXPECT_EQ(lerTexto(m.dados / "perfis" / "a.txt"), "a novo");
    EXPECT_EQ(lerTexto(m.dados / "perfis" / "b.txt"), "b");
    EXPECT_EQ(lerTexto(m.dados / "perfis" / "fundo" / "c.txt"), "c");
    EXPECT_EQ(lerTexto(m.dados / "perfis" / "fundo" / "d.txt"), "d");
    // a.txt clashed, so it keeps the old perfis folder alive, whereas fundo, fully moved, is
    // removed from inside it.
    EXPECT_EQ(lerTexto(antiga / "perfis" / "a.txt"), "a antigo");
    EXPECT_FALSE(fs::exists(antiga / "perfis" / "fundo"));
}

TEST(Pastas, PastaNovaComoArquivoOuAtalhoNaoEJuntada) {
    const Migracao m;
    const fs::path antiga = m.antigas.documentos / "Ondaris";
    gravarTexto(antiga / "Veiculos" / "gol.txt", "gol");
    gravarTexto(antiga / "fotos" / "x.png", "png");
    // Also creates the capturas folder, which must exist before the symbolic link is made inside
    // it.
    gravarTexto(m.capturas / "Veiculos", "um arquivo, não pasta");
    const fs::path outro = m.t.raiz / "outro";
    fs::create_directories(outro);
    // Merging through this link would write x.png into outro, outside the captures folder; the
    // check that outro is empty catches that.
    fs::create_directory_symlink(outro, m.capturas / "fotos");

    m.migrar();
    EXPECT_EQ(lerTexto(antiga / "Veiculos" / "gol.txt"), "gol");
    EXPECT_EQ(lerTexto(antiga / "fotos" / "x.png"), "png");
    EXPECT_TRUE(fs::is_empty(outro));
}

TEST(Pastas, PastaAntigaQueContemOProgramaNaoEMudada) {
    // O programa instalado dentro da pasta antiga de dados: nada se move para dentro de si.
    PastaTemporaria t;
    const fs::path antiga = t.raiz / "share" / "Ondaris";
    gravarTexto(antiga / "Ondaris", "programa");
    // The destination lies inside the source, so moving the old folder's items would sooner or
    // later try to move Dados into itself.
    const fs::path dados = antiga / "Dados";
    tela::migrarPastasAntigas(dados, antiga / "Capturas", antiga / "Gravacoes",
                              {t.raiz / "share", t.raiz / "Documentos", t.raiz / "casa"});
    EXPECT_EQ(lerTexto(antiga / "Ondaris"), "programa");
    EXPECT_FALSE(fs::exists(dados / "Ondaris"));
}

TEST(Pastas, PastaConhecidaAusenteNaoMudaNada) {
    // Sem pasta pessoal conhecida, "Ondaris-gravacoes" da pasta atual não é tocada.
    const Migracao m;
    const fs::path atual = fs::current_path();
    // With an empty base path, joining "Ondaris-gravacoes" gives a relative path, which would
    // resolve against the current folder. Moving there makes such a mistake visible. The current
    // folder belongs to the whole process, so it is put back before the checks.
    fs::current_path(m.t.raiz);
    gravarTexto(m.t.raiz / "Ondaris-gravacoes" / "g" / "p.vtl", "VOLTRA1");
    // Empty braces leave all the old locations without a path.
    tela::migrarPastasAntigas(m.dados, m.capturas, m.gravacoes, {});
    fs::current_path(atual);
    EXPECT_TRUE(fs::exists(m.t.raiz / "Ondaris-gravacoes" / "g" / "p.vtl"));
    EXPECT_FALSE(fs::exists(m.gravacoes / "g"));
}

TEST(Pastas, PrepararPastasSoMudaNumaPartidaComum) {
    const Migracao m;
    const fs::path programa = m.t.raiz / "programa";
    gravarTexto(m.antigas.dadosDeAplicativos / "Ondaris" / "atual.txt", "antigo");

    // "--dados", "--pasta" ou tempo marcado: nem teste nem mudança.
    for (const auto& argumentos : std::vector<std::vector<std::string>>{
             {"--dados", (m.t.raiz / "d").string()}, {"--pasta", (m.t.raiz / "c").string()}, {"--segundos", "5"}}) {
        tela::LinhaDeComando l = ler(argumentos);
        std::string erro;
        EXPECT_TRUE(tela::prepararPastas(l, programa, m.antigas, erro)) << testing::PrintToString(argumentos);
        EXPECT_TRUE(erro.empty());
        // The write test creates the folder it probes, so a missing Dados shows that the test did
        // not run, not merely that it left no file.
        EXPECT_FALSE(fs::exists(programa / "Dados")) << testing::PrintToString(argumentos);
    }
    EXPECT_EQ(lerTexto(m.antigas.dadosDeAplicativos / "Ondaris" / "atual.txt"), "antigo");

    tela::LinhaDeComando comum = ler({});
    std::string erro;
    EXPECT_TRUE(tela::prepararPastas(comum, programa, m.antigas, erro));
    // By the time of the move the write test has already created Dados, so the old content is
    // merged into an existing folder.
    EXPECT_EQ(lerTexto(programa / "Dados" / "atual.txt"), "antigo");
    EXPECT_FALSE(fs::exists(m.antigas.dadosDeAplicativos / "Ondaris"));
}

// A pasta do programa sem escrita: só de leitura (permissões ou montagem), ou com um arquivo
// comum no lugar da pasta "Dados" (esta forma roda também como root sem montagem).
TEST(Pastas, PastaDoProgramaSemEscritaDaAMensagemENaoMuda) {
    for (const bool soLeituraDeVerdade : {true, false}) {
        SCOPED_TRACE(soLeituraDeVerdade ? "pasta só de leitura" : "arquivo no lugar de Dados");
        const Migracao m;
        const fs::path programa = m.t.raiz / "programa";
        // The folder must exist before it can be made read-only or receive the file that stands in
        // for Dados.
        fs::create_directories(programa);
        gravarTexto(m.antigas.dadosDeAplicativos / "Ondaris" / "atual.txt", "antigo");
        // Optional because only the first form needs it; declared outside the if so that the
        // restriction lasts to the end of the iteration.
        std::optional<PastaSoDeLeitura> soLeitura;
        if (soLeituraDeVerdade) {
            soLeitura.emplace(programa);
            if (!soLeitura->valeu()) {
                std::cout << "pasta só de leitura: sem forma para o root sem montagem\n";
                // Skips only this form. GTEST_SKIP would leave the whole test, and the second
                // form, which works for root too, would not run.
                continue;
            }
        } else {
            gravarTexto(programa / "Dados", "arquivo comum");
        }

        tela::LinhaDeComando l = ler({});
        std::string erro;
        EXPECT_FALSE(tela::prepararPastas(l, programa, m.antigas, erro));
        // The message names the program folder, not Dados, in both forms.
        EXPECT_EQ(erro, "Não consigo gravar na pasta do programa:\n" + programa.string() +
                            "\n\nInstale o Ondaris em uma pasta com permissão de escrita, como ~/Ondaris.");
        // The write test comes before the move, so a failure must leave the old file where it was.
        EXPECT_EQ(lerTexto(m.antigas.dadosDeAplicativos / "Ondaris" / "atual.txt"), "antigo");

        // "--dados" na mesma pasta: sem teste, o programa segue.
        tela::LinhaDeComando dados = ler({"--dados", programa.string()});
        // The folder is still blocked here, so success shows that naming it with "--dados"
        // bypasses the write test. erro still holds the earlier message and is not checked again.
        EXPECT_TRUE(tela::prepararPastas(dados, programa, m.antigas, erro));
    }
}

}  // namespace
