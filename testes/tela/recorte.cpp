/*
 * Tests cutting a piece out of a capture or recording, from the choice of samples to the files
 * left on disk. The first tests call the steps one at a time: the sample range, the profile and
 * note of the cut, the free file name, the trash, and executarRecorte with a fake trash. The
 * RecorteNaApp fixture then runs the whole path through App: open a file, place the rulers, call
 * recortar, and collect the background result with esperar before looking at messages and files.
 * Both real and failing trash runs stay inside the temporary directory because XDG_DATA_HOME
 * points there.
 */
#include "tela/gravacao/recorte.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/pastas_temporaria.h"
#include "tela/vista_do_sinal.h"

namespace fs = std::filesystem;

namespace {

using tela::App;

// A lixeira numa pasta do teste ($XDG_DATA_HOME), devolvida no fim.
struct LixeiraDoTeste {
    // The member initializers run before the constructor body, so both fields see the environment
    // as it was before setenv changes it.
    std::string antigo = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    // Kept apart from antigo because an unset variable and an empty one both leave antigo empty,
    // yet must be restored differently.
    bool tinha = std::getenv("XDG_DATA_HOME") != nullptr;
    explicit LixeiraDoTeste(const fs::path& dados) { setenv("XDG_DATA_HOME", dados.c_str(), 1); }
    ~LixeiraDoTeste() {
        if (tinha) setenv("XDG_DATA_HOME", antigo.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    LixeiraDoTeste(const LixeiraDoTeste&) = delete;
    LixeiraDoTeste& operator=(const LixeiraDoTeste&) = delete;
};

TEST(Recorte, TrechoEntreAsReguasOuDaTela) {
    nucleo::Historico h(14);
    sinal::acrescentar(h, 10000, 500000.0, 0.0, nucleo::AjustesAquisicao{});
    tela::VistaDoSinal v;
    v.historico = &h;
    v.amostraDaVista = 5000;
    // The stretch is looked up from the view sample, and the cut may not leave it even when the
    // rulers do.
    v.trecho = h.trechoDe(5000);
    v.vistaPosicionada = true;
    v.inicioDaJanela = -0.002;
    v.fimDaJanela = 0.002;
    struct Caso {
        bool reguas;
        double t1, t2;
        bool ok;
        std::uint64_t de, ate;
    };
    // At 500 kSa/s with the view on sample 5000, a time t falls on 5000 + t * 500000: -0.001 s
    // gives 4500 and 0.002 s gives 6000. The end is exclusive, and rulers at -1.0 and 1.0 s are
    // held to the 10000 samples of the stretch.
    const Caso casos[] = {
        {false, 0, 0, true, 4000, 6000},         // o da tela
        {true, -0.001, 0.002, true, 4500, 6000},  // 3 ms a 500 kSa/s: 1500 amostras
        {true, 0.002, -0.001, true, 4500, 6000},  // réguas na outra ordem
        {true, -1.0, 1.0, true, 0, 10000},        // presas ao trecho
        {true, 0.001, 0.001, false, 0, 0},        // na mesma amostra
        {true, 0.0, 0.000002, true, 5000, 5001},  // uma amostra só: sem trecho
    };
    for (const Caso& c : casos) {
        std::uint64_t de = 0, ate = 0;
        const bool ok = tela::trechoDoRecorte(v, c.reguas, c.t1, c.t2, de, ate);
        // The one-sample row is recognised by its limits and must be refused whatever its ok
        // column says: 0.000002 s is one sample, giving [5000, 5001).
        if (c.ate == c.de + 1) {
            EXPECT_FALSE(ok);
            continue;
        }
        EXPECT_EQ(ok, c.ok) << c.t1 << " " << c.t2;
        if (c.ok) {
            EXPECT_EQ(de, c.de);
            EXPECT_EQ(ate, c.ate);
        }
    }
    // Without a positioned view there is no sample to measure times from, so even the on-screen
    // window yields no range.
    v.vistaPosicionada = false;
    std::uint64_t de = 0, ate = 0;
    EXPECT_FALSE(tela::trechoDoRecorte(v, false, 0, 0, de, ate));
}

TEST(Recorte, PerfilNotaEDuracao) {
    nucleo::Perfil p;
    // Samples 1000 to 3000 at 1000 Sa/s last 2 s. The trigger at 1500 lies 500 samples in, and 500
    // / 2000 gives a pre_disparo of 0.25; a trigger on the first sample gives 0.
    const nucleo::Perfil r = tela::perfilDoRecorte(p, 1000, 3000, 1500, 1000.0);
    EXPECT_DOUBLE_EQ(r.janela_s, 2.0);
    EXPECT_DOUBLE_EQ(r.pre_disparo, 0.25);
    EXPECT_DOUBLE_EQ(tela::perfilDoRecorte(p, 1000, 3000, 1000, 1000.0).pre_disparo, 0.0);

    nucleo::Anotacao n;
    n.anotacao = "falha em marcha lenta";
    n.km = "120000";
    n.momento = 1;
    n.teste = "Bico";
    n.resultadoGuia.nota = 3;
    n.resultadoGuia.linhas = {{1, "Pulso", "3 ms", "2 a 4 ms"}};
    // What was measured on the whole signal (test name, guide lines, cycles) no longer holds for a
    // piece of it and must be dropped, while the text, km and momento carry over.
    n.ciclos = {0.1, 0.2};
    n.marcas = {{9.0, "fora"}};
    // The marks are passed in already chosen for the cut, so the original "fora" mark has to be
    // replaced, not merged.
    const nucleo::Anotacao c = tela::notaDoRecorte(n, {{0.5, "dentro"}});
    EXPECT_EQ(c.anotacao, n.anotacao);
    EXPECT_EQ(c.km, n.km);
    EXPECT_EQ(c.momento, 1);
    EXPECT_TRUE(c.teste.empty() && c.ciclos.empty() && c.resultadoGuia.linhas.empty());
    EXPECT_EQ(c.resultadoGuia.nota, 2);
    ASSERT_EQ(c.marcas.size(), 1u);
    EXPECT_EQ(c.marcas[0].texto, "dentro");
    // An empty note must stay empty, since that is how the caller can tell that no note file is
    // needed.
    EXPECT_TRUE(tela::notaDoRecorte(nucleo::Anotacao{}, {}).vazia());

    // Four significant digits with a decimal comma: 12.345 ms rounds to 12,35 and 3 ms keeps its
    // zeros. Zero is shown in seconds.
    EXPECT_EQ(tela::textoDaDuracaoDoRecorte(0.012345), "12,35 ms");
    EXPECT_EQ(tela::textoDaDuracaoDoRecorte(0.003), "3,000 ms");
    EXPECT_EQ(tela::textoDaDuracaoDoRecorte(0.0), "0,000 s");
}

TEST(Recorte, NomesAoLadoDaFonte) {
    PastaTemporaria pasta;
    const fs::path fonte = pasta.raiz / "carro.vtl";
    fs::path nome;
    std::string erro;
    ASSERT_TRUE(tela::nomeDoRecorte(fonte, false, nome, erro)) << erro;
    EXPECT_EQ(nome, pasta.raiz / "carro_recorte.vtl");
    // The name is taken simply by a file existing there. The first repeat gets the suffix _2, not
    // _1.
    gravarTexto(pasta.raiz / "carro_recorte.vtl", "x");
    ASSERT_TRUE(tela::nomeDoRecorte(fonte, false, nome, erro));
    EXPECT_EQ(nome, pasta.raiz / "carro_recorte_2.vtl");
    gravarTexto(pasta.raiz / "carro_recorte_2.vtl", "x");
    ASSERT_TRUE(tela::nomeDoRecorte(fonte, false, nome, erro));
    EXPECT_EQ(nome, pasta.raiz / "carro_recorte_3.vtl");

    // A gravação: ao lado da pasta, com o nome dela (a barra do fim não conta).
    ASSERT_TRUE(tela::nomeDoRecorte(pasta.raiz / "Gravacoes" / "2026-01-01_gravacao/", true, nome, erro));
    EXPECT_EQ(nome, pasta.raiz / "Gravacoes" / "2026-01-01_gravacao_recorte.vtl");

    // Um nome que não dá para conferir (longo demais para o disco) conta como ocupado e para a procura.
    EXPECT_FALSE(tela::nomeDoRecorte(pasta.raiz / (std::string(250, 'a') + ".vtl"), false, nome, erro));
    // The source name has 254 characters, but _recorte raises it to 262, above the usual limit of
    // 255 for one name. A check that fails must stop the search, or it would go on trying numbers
    // that fail the same way.
    EXPECT_NE(erro.find("não foi possível conferir o nome"), std::string::npos) << erro;
}

TEST(Recorte, LixeiraTudoOuNada) {
    PastaTemporaria pasta;
    LixeiraDoTeste lixeira(pasta.raiz / "dados");
    const fs::path a = pasta.raiz / "a.vtl", nota = pasta.raiz / "a.vtl.txt";
    gravarTexto(a, "onda");
    gravarTexto(nota, "km=1\n");
    // An empty list counts as success: nothing had to be moved.
    EXPECT_TRUE(tela::mandarParaLixeira({}));

    // The missing file comes last, after two that can be moved, so this covers undoing moves
    // already made as well as refusing beforehand.
    EXPECT_FALSE(tela::mandarParaLixeira({a, nota, pasta.raiz / "nao_existe.vtl"}));
    EXPECT_EQ(PastaDoApp::ler(a), "onda");
    EXPECT_EQ(PastaDoApp::ler(nota), "km=1\n");
    // is_empty throws when the directory is absent, so these lines also need files and info to
    // have been created.
    EXPECT_TRUE(fs::is_empty(pasta.raiz / "dados" / "Trash" / "files"));
    EXPECT_TRUE(fs::is_empty(pasta.raiz / "dados" / "Trash" / "info"));

    EXPECT_TRUE(tela::mandarParaLixeira({a, nota}));
    EXPECT_FALSE(fs::exists(a) || fs::exists(nota));
    EXPECT_TRUE(fs::exists(pasta.raiz / "dados" / "Trash" / "files" / "a.vtl.txt"));
}

TEST(Recorte, GravacaoViraUmArquivoAoLadoDaPasta) {
    PastaTemporaria pasta;
    const fs::path gravacao = pasta.raiz / "Gravacoes" / "2026-01-01_10-00-00";
    fs::create_directories(gravacao);
    auto h = std::make_shared<nucleo::Historico>(14);
    sinal::acrescentar(*h, 10000, 1000.0, 0.0, nucleo::AjustesAquisicao{});
    std::vector<std::vector<fs::path>> pedidos;
    bool lixeiraAceita = true;
    tela::ServicosDoRecorte servicos;
    servicos.caminhoDaNota = nucleo::caminhoDaAnotacao;
    // The fake trash records each request and moves nothing, so the recording stays on disk for
    // the next run. It captures by reference, which lets the test change lixeiraAceita between
    // runs.
    servicos.lixeira = [&](const std::vector<fs::path>& lista) {
        pedidos.push_back(lista);
        return lixeiraAceita;
    };
    tela::PedidoDeRecorte p;
    p.historico = h;
    p.de = 100;
    p.ate = 600;
    p.disparo = 100;
    p.fonte = gravacao;
    p.gravacao = true;
    p.substituir = true;  // uma gravação nunca é substituída
    p.lixeiraDaGravacao = true;
    std::string erro;
    // The name is chosen before executarRecorte runs and travels in p.novo; it is not searched for
    // again while writing.
    ASSERT_TRUE(tela::nomeDoRecorte(p.fonte, true, p.novo, erro)) << erro;

    tela::ResultadoDoRecorte r = tela::executarRecorte(p, servicos);
    EXPECT_EQ(r.mensagem, "Recorte salvo: 2026-01-01_10-00-00_recorte.vtl. A gravação inteira foi para a Lixeira");
    EXPECT_FALSE(r.erro);
    EXPECT_EQ(r.abrir, pasta.raiz / "Gravacoes" / "2026-01-01_10-00-00_recorte.vtl");
    ASSERT_EQ(pedidos.size(), 1u);
    // The whole directory is sent as one entry, not file by file.
    EXPECT_EQ(pedidos[0], std::vector<fs::path>{gravacao});
    EXPECT_FALSE(fs::exists(nucleo::caminhoDaAnotacao(r.abrir)));  // sem nota: nada a gravar

    lixeiraAceita = false;
    // The first cut now occupies the plain name, so a new search is needed and yields _recorte_2.
    // A refused trash leaves the cut in place and changes just the message.
    ASSERT_TRUE(tela::nomeDoRecorte(p.fonte, true, p.novo, erro));
    r = tela::executarRecorte(p, servicos);
    EXPECT_EQ(r.mensagem, "Recorte salvo: 2026-01-01_10-00-00_recorte_2.vtl. A gravação NÃO foi para a Lixeira");

    // A captura que não se grava: nada abre e a lixeira nem é chamada.
    gravarTexto(pasta.raiz / "comum", "não é pasta");
    // The parent is a regular file, so nothing can be created below it and the write has to fail.
    p.novo = pasta.raiz / "comum" / "x.vtl";
    r = tela::executarRecorte(p, servicos);
    EXPECT_TRUE(r.erro);
    EXPECT_EQ(r.mensagem.rfind("O recorte NÃO foi salvo: ", 0), 0u) << r.mensagem;
    EXPECT_TRUE(r.abrir.empty());
    // Still the two requests of the earlier runs: the recording may go to the trash only after its
    // cut has been saved.
    EXPECT_EQ(pedidos.size(), 2u);
}

// Um arquivo de 10 000 amostras a 500 kSa/s aberto, com a vista na amostra 5000.
struct RecorteNaApp : testing::Test {
    // The order of the members matters: lixeira needs pasta.raiz, and app is built after the
    // variable is set. Destruction runs backwards, so the directory is removed last.
    PastaDoApp pasta;
    LixeiraDoTeste lixeira{pasta.raiz / "dados"};
    App app{pasta.opcoes(), {nullptr, nullptr}};
    fs::path fonte = pasta.raiz / "Capturas" / "carro.vtl";

    void SetUp() override {
        fs::create_directories(fonte.parent_path());
        nucleo::Captura c = sinal::captura(10000, {true, false, false, false}, "Bico injetor");
        c.taxa = 500000.0;
        // With the rulers at -1 ms and 2 ms the cut is samples 4500 to 6000, which is 9 ms to 12
        // ms from the start of the file.
        c.disparo = 5000;
        sinal::gravar(c, fonte);
        nucleo::Anotacao nota;
        nota.anotacao = "antes do reparo";
        nota.teste = "Bico";
        // Mark times count from the start of the file: 9.5 ms falls inside the cut and 19 ms
        // outside it.
        nota.marcas = {{0.0095, "dentro"}, {0.019, "fora"}};
        std::string erro;
        ASSERT_TRUE(nucleo::salvarAnotacao(fonte, nota, erro)) << erro;
        abrirComReguas();
    }
    void abrirComReguas() {
        app.abrirCaptura(fonte);
        ASSERT_TRUE(app.historicoDoArquivo) << app.textoMensagem;
        app.reguasDeTempo = true;
        // The rulers are placed in reverse order on purpose; the cut must sort them.
        app.reguaT1 = 0.002;
        app.reguaT2 = -0.001;
    }
    // Collects the result on the test's own thread, which is what lets App show the message and
    // open the file. The loop is limited to 5000 turns of about 1 ms, so a stuck task fails the
    // test instead of hanging it.
    void esperar() {
        for (int i = 0; i < 5000 && app.tarefaRecorte.pendente(); ++i) {
            app.colherRecorte();
            plataforma::dormirMs(1);
        }
        ASSERT_FALSE(app.tarefaRecorte.pendente());
    }
};

TEST_F(RecorteNaApp, NovoArquivoComANotaEDepoisOSegundo) {
    app.recortar(false, false);
    EXPECT_FALSE(app.historicoDoArquivo);  // fechado enquanto grava
    esperar();
    const fs::path novo = fonte.parent_path() / "carro_recorte.vtl";
    EXPECT_EQ(app.textoMensagem, "Recorte salvo: carro_recorte.vtl");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_EQ(app.caminhoDoArquivo, novo);
    nucleo::Captura c;
    std::string erro;
    ASSERT_TRUE(nucleo::lerCaptura(novo, c, erro)) << erro;
    EXPECT_EQ(c.amostras, 1500u);
    // The trigger is moved to count from the cut: 5000 - 4500 = 500, and 500 / 1500 gives the
    // pre_disparo of one third.
    EXPECT_EQ(c.disparo, 500u);
    EXPECT_NEAR(c.perfil.janela_s, 0.003, 1e-12);
    EXPECT_NEAR(c.perfil.pre_disparo, 1.0 / 3.0, 1e-12);
    const nucleo::Anotacao nota = nucleo::lerAnotacao(novo);
    EXPECT_EQ(nota.anotacao, "antes do reparo");
    EXPECT_TRUE(nota.teste.empty());
    ASSERT_EQ(nota.marcas.size(), 1u);
    // The mark is shifted by the start of the cut: 9.5 ms - 9 ms = 0.5 ms.
    EXPECT_NEAR(nota.marcas[0].tempo, 0.0005, 1e-9);
    EXPECT_TRUE(fs::exists(fonte));

    // App now has the cut open, so the source must be opened again before it can be cut a second
    // time.
    app.abrirCaptura(fonte);
    app.recortar(false, false);
    esperar();
    EXPECT_EQ(app.textoMensagem, "Recorte salvo: carro_recorte_2.vtl");
}

TEST_F(RecorteNaApp, SubstituirLevaOriginalENotaParaALixeira) {
    // Read before the cut, because afterwards the same path holds the shorter capture.
    const std::string original = PastaDoApp::ler(fonte);
    app.recortar(true, false);
    esperar();
    EXPECT_EQ(app.textoMensagem, "Original substituído pelo recorte. O antigo está na Lixeira");
    const fs::path lixo = pasta.raiz / "dados" / "Trash";
    EXPECT_EQ(PastaDoApp::ler(lixo / "files" / "carro.vtl"), original);
    EXPECT_TRUE(fs::exists(lixo / "files" / "carro.vtl.txt"));
    // Each trashed file needs its .trashinfo partner, which is where the trash keeps the data for
    // restoring it.
    EXPECT_TRUE(fs::exists(lixo / "info" / "carro.vtl.trashinfo"));
    EXPECT_TRUE(fs::exists(lixo / "info" / "carro.vtl.txt.trashinfo"));
    // The replacement is prepared under a temporary name beside the source; none of it may remain
    // once it has taken the source's place.
    EXPECT_FALSE(fs::exists(fonte.parent_path() / "carro.recorte.tmp"));
    nucleo::Captura c;
    std::string erro;
    ASSERT_TRUE(nucleo::lerCaptura(fonte, c, erro)) << erro;
    EXPECT_EQ(c.amostras, 1500u);
    EXPECT_EQ(nucleo::lerAnotacao(fonte).anotacao, "antes do reparo");
    EXPECT_EQ(app.caminhoDoArquivo, fonte);
    EXPECT_TRUE(app.historicoDoArquivo);
}

TEST_F(RecorteNaApp, LixeiraQueNaoSeFazDeixaTudoComoEstava) {
    // A regular file where the data directory should be makes it impossible to create Trash below
    // it, so the move fails before the source is touched.
    gravarTexto(pasta.raiz / "dados", "não é pasta");
    const std::string original = PastaDoApp::ler(fonte);
    const std::string nota = PastaDoApp::ler(nucleo::caminhoDaAnotacao(fonte));
    app.recortar(true, false);
    esperar();
    EXPECT_EQ(app.textoMensagem, "O original não foi para a Lixeira. Nada mudou");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(PastaDoApp::ler(fonte), original);
    EXPECT_EQ(PastaDoApp::ler(nucleo::caminhoDaAnotacao(fonte)), nota);
    EXPECT_FALSE(fs::exists(fonte.parent_path() / "carro.recorte.tmp"));
    // The temporary capture has its own temporary note, and both must be cleaned up on failure.
    EXPECT_FALSE(fs::exists(fonte.parent_path() / "carro.recorte.tmp.txt"));
    EXPECT_EQ(app.caminhoDoArquivo, fonte);  // aberto de novo
    EXPECT_TRUE(app.historicoDoArquivo);
}

TEST_F(RecorteNaApp, SemTrechoNadaMuda) {
    // Equal rulers enclose no samples. recortar has to notice this before it closes the open file
    // or starts the task.
    app.reguaT2 = app.reguaT1;
    app.recortar(false, false);
    EXPECT_EQ(app.textoMensagem, "Não há trecho para recortar");
    EXPECT_TRUE(app.historicoDoArquivo);
    EXPECT_FALSE(app.tarefaRecorte.pendente());
}

}  // namespace
