/*
 * Checks the names, contents and messages produced when the App saves captures and references,
 * using real files in a test folder. The fixture loads a short signal and places the view; a test
 * then calls a save method, waits with esperarSalvamentos, and reads the message and the files
 * back. The wait matters because writing happens in the background, so a write failure reaches the
 * message only afterwards, while a request that can't be started is refused at once. The last test
 * uses the save queue alone, without an App.
 */
#include <gtest/gtest.h>

#include <future>

#include "nucleo/caminhos.h"
#include "nucleo/captura.h"
#include "tela/gravacao/referencia.h"
#include "tela/nome_e_data.h"
#include "testes/tela/app_sinal_teste.h"

namespace {

using tela::App;

constexpr double kInicio = 1'700'000'000.0;

// Holds 2000 samples at 1000 per second, starting at kInicio. With the view at sample 1000 and a
// window from -0.1 to 0.3 s, a window save covers samples 900 to 1300 and starts at kInicio + 0.9.
struct AppSalvando : testing::Test {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    void SetUp() override {
        sinal::acrescentar(*app.historico, 2000, 1000.0, kInicio, app.perfil.ajustesAquisicao(true));
        app.vistaPosicionada = true;
        app.amostraDaVista = 1000;
        app.inicioDaJanela = -0.1;
        app.fimDaJanela = 0.3;
    }
    std::string data(double instante) const { return tela::formatarDataHora(instante, "%Y-%m-%d_%H-%M-%S"); }
    std::filesystem::path capturas() const { return app.opcoes.pastaDeCapturas; }
    // A read failure is recorded without stopping the test, so the returned capture may be
    // incomplete and later checks can fail as well.
    nucleo::Captura ler(const std::filesystem::path& arquivo) const {
        nucleo::Captura c;
        std::string erro;
        EXPECT_TRUE(nucleo::lerCaptura(arquivo, c, erro)) << arquivo << ": " << erro;
        return c;
    }
};

TEST_F(AppSalvando, JanelaComONomeDoPerfilENumeroQuandoJaExiste) {
    app.perfil.nome = "Uso geral";
    app.salvarJanela(false, false);
    // The name must count as taken from the moment the first save is requested, because looking on
    // disk could miss a file not yet written.
    app.salvarJanela(false, false);  // o primeiro ainda pode estar sendo gravado
    sinal::esperarSalvamentos(app);
    const std::string base = data(kInicio + 0.9) + "_Uso_geral";
    EXPECT_EQ(app.textoMensagem, "Salvo: " + base + "_2.vtl");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_TRUE(app.recarregarArquivos);

    const nucleo::Captura c = ler(capturas() / (base + ".vtl"));
    // 0.4 s at 1000 per second gives 400 samples. The trigger sits 0.1 s in, at sample 100, which
    // makes pre_disparo 0.1 / 0.4 = 0.25.
    EXPECT_EQ(c.amostras, 400u);
    EXPECT_EQ(c.disparo, 100u);
    EXPECT_DOUBLE_EQ(c.taxa, 1000.0);
    EXPECT_DOUBLE_EQ(c.instante, kInicio + 0.9);
    EXPECT_FALSE(c.simulado);
    EXPECT_DOUBLE_EQ(c.perfil.janela_s, 0.4);
    EXPECT_DOUBLE_EQ(c.perfil.pre_disparo, 0.25);
    EXPECT_TRUE(std::filesystem::exists(capturas() / (base + "_2.vtl")));
    EXPECT_FALSE(std::filesystem::exists(nucleo::caminhoDaAnotacao(capturas() / (base + ".vtl"))));
}

TEST_F(AppSalvando, TrechoInteiroGuardaAJanelaDoPerfil) {
    app.perfil.janela_s = 0.05;
    app.perfil.pre_disparo = 0.4;
    // The first argument chooses .csv over .vtl, and the second saves the whole stretch instead of
    // the window.
    app.salvarJanela(true, true);
    sinal::esperarSalvamentos(app);
    const std::filesystem::path csv = capturas() / (data(kInicio) + "_" + nucleo::nomeParaArquivo(app.perfil.nome) + ".csv");
    ASSERT_TRUE(std::filesystem::exists(csv)) << app.textoMensagem;
    const std::string texto = PastaDoApp::ler(csv);
    // One header line plus one line for each of the 2000 samples.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2001);

    app.salvarJanela(false, true);
    sinal::esperarSalvamentos(app);
    // The .csv with the same base name already exists, yet the .vtl gets no "_2": only the full
    // name, extension included, collides.
    const nucleo::Captura c = ler(capturas() / (data(kInicio) + "_" + nucleo::nomeParaArquivo(app.perfil.nome) + ".vtl"));
    EXPECT_EQ(c.amostras, 2000u);
    EXPECT_DOUBLE_EQ(c.perfil.janela_s, 0.05);
    EXPECT_DOUBLE_EQ(c.perfil.pre_disparo, 0.4);
}

TEST_F(AppSalvando, JanelaLongaEPreDisparoNegativoSaoLimitados) {
    struct Caso {
        double inicio, fim, janela, pre;
    };
    // The first window is 200 s long and is capped at 100 s; its 50 s before the trigger then give
    // 50 / 100 = 0.5. The second starts 0.01 s after the trigger, which would give -0.25, so it is
    // held at 0.
    const Caso casos[] = {{-50.0, 150.0, 100.0, 0.5}, {0.01, 0.05, 0.04, 0.0}};
    for (const Caso& k : casos) {
        app.inicioDaJanela = k.inicio;
        app.fimDaJanela = k.fim;
        app.salvarJanela(false, false);
        sinal::esperarSalvamentos(app);
        // The start instant differs in each case, so the file name is taken from the message.
        const std::string nome = app.textoMensagem.substr(std::string("Salvo: ").size());
        const nucleo::Captura c = ler(capturas() / nome);
        EXPECT_DOUBLE_EQ(c.perfil.janela_s, k.janela);
        EXPECT_DOUBLE_EQ(c.perfil.pre_disparo, k.pre);
    }
}

TEST_F(AppSalvando, SimuladoComecaPorSimulacao) {
    app.sinalSimulado = true;
    app.perfil.nome = "Bico";
    app.salvarJanela(false, false);
    sinal::esperarSalvamentos(app);
    const std::string nome = "SIMULACAO_" + data(kInicio + 0.9) + "_Bico.vtl";
    EXPECT_EQ(app.textoMensagem, "Salvo: " + nome);
    EXPECT_TRUE(ler(capturas() / nome).simulado);

    // Um arquivo simulado aberto do disco guarda o prefixo, mesmo com o ao vivo real.
    app.sinalSimulado = false;
    app.abrirCaptura(capturas() / nome);
    ASSERT_TRUE(app.historicoDoArquivo) << app.textoMensagem;
    app.salvarJanela(false, false);
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem.rfind("Salvo: SIMULACAO_", 0), 0u) << app.textoMensagem;
}

TEST_F(AppSalvando, VeiculoEmUsoDaONomeEOKm) {
    const std::filesystem::path pastaDoGol = capturas() / "Veiculos" / "Gol";
    PastaDoApp::gravar(pastaDoGol / "veiculo.txt", "nome=Gol do João\nkm=123456\n");
    // The record was written after the App was built, so the list has to be loaded by hand.
    app.veiculos = nucleo::lerVeiculos(capturas() / "Veiculos");
    app.veiculoEmUso = pastaDoGol;
    // Marks are sample positions and the saved range is 900 up to, but not including, 1300. Only
    // 1100 is kept, rewritten as seconds from the start of the file: (1100 - 900) / 1000 = 0.2.
    app.marcas = {{850, "antes"}, {1100, "partida"}, {1300, "depois"}};
    app.perfil.nome = "Uso geral";
    app.salvarJanela(false, false);
    sinal::esperarSalvamentos(app);
    const std::string nome = data(kInicio + 0.9) + "_Uso_geral.vtl";
    EXPECT_EQ(app.textoMensagem, "Salvo em Gol do João: " + nome);
    const nucleo::Anotacao nota = nucleo::lerAnotacao(pastaDoGol / nome);
    EXPECT_EQ(nota.km, "123456");
    ASSERT_EQ(nota.marcas.size(), 1u);
    EXPECT_DOUBLE_EQ(nota.marcas[0].tempo, 0.2);
    EXPECT_EQ(nota.marcas[0].texto, "partida");
}

TEST_F(AppSalvando, SemSinalNaJanela) {
    app.vistaPosicionada = false;
    app.salvarJanela(false, false);
    EXPECT_EQ(app.textoMensagem, "Não há sinal na janela para salvar");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_FALSE(app.tarefaSalvamento.pendente());

    app.vistaPosicionada = true;
    // The range ends past the 2000 stored samples. It is refused whole and at once, not trimmed to
    // what exists.
    app.salvarIntervalo(1500, 2500, app.perfil, false, {}, std::nullopt, "");
    EXPECT_EQ(app.textoMensagem, "Não foi possível separar a captura");
    EXPECT_TRUE(app.mensagemDeErro);
}

TEST_F(AppSalvando, FalhaDeGravacaoVoltaComoErro) {
    PastaDoApp::gravar(capturas(), "um arquivo no lugar da pasta");
    app.salvarJanela(false, false);
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem, "Falha ao salvar: não foi possível gravar o arquivo (parte do caminho não é uma pasta)");
    EXPECT_TRUE(app.mensagemDeErro);
}

TEST_F(AppSalvando, ReferenciaComNomeAparadoESeguro) {
    // Outer spaces are dropped and inner ones become underscores. The name shown to the user,
    // checked below, keeps its inner space.
    EXPECT_EQ(app.caminhoDaReferencia("  Marcha lenta  ", false), capturas() / "Referencias" / "Marcha_lenta.vtl");
    EXPECT_EQ(app.caminhoDaReferencia("Marcha lenta", true),
              capturas() / "Referencias" / "SIMULACAO_Marcha_lenta.vtl");

    app.capturaASalvar = std::make_unique<nucleo::Captura>(sinal::captura(300, {true, true, false, false}));
    app.nomeDaReferencia = "  Marcha lenta  ";
    app.gravarReferencia();
    // Checked before the wait: the reference is in use from memory as soon as the call returns,
    // whether or not its file is written yet.
    EXPECT_FALSE(app.capturaASalvar);
    ASSERT_TRUE(app.referencia);
    EXPECT_EQ(app.referencia->nome, "Marcha lenta");
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem, "Referência salva: Marcha lenta");
    EXPECT_FALSE(app.capturaDaReferencia);  // salva em arquivo, não é provisória
    EXPECT_EQ(ler(capturas() / "Referencias" / "Marcha_lenta.vtl").amostras, 300u);

    PastaDoApp::gravar(capturas() / "Referencias" / "leia.txt", "");
    // An empty file is still listed, so listing goes by extension and not by content. It was
    // written last but is expected first, so the result is sorted.
    PastaDoApp::gravar(capturas() / "Referencias" / "A.vtl", "");
    app.listarReferencias();
    EXPECT_EQ(app.referenciasSalvas, (std::vector<std::filesystem::path>{capturas() / "Referencias" / "A.vtl",
                                                                         capturas() / "Referencias" / "Marcha_lenta.vtl"}));
}

TEST_F(AppSalvando, FalhaAnteriorApareceComoErroAoGravarReferencia) {
    std::promise<std::string> anterior;
    // The leading "!" marks a failed save. It is removed from the displayed text and turns into
    // mensagemDeErro.
    anterior.set_value("!Falha ao salvar: disco cheio");
    app.tarefaSalvamento = anterior.get_future();
    app.capturaASalvar = std::make_unique<nucleo::Captura>(sinal::captura(300, {true, false, false, false}));
    app.nomeDaReferencia = "Ref";
    app.gravarReferencia();
    // The planted result was never collected, so it must surface here before the new save takes
    // its place. The reference's own message follows after the wait.
    EXPECT_EQ(app.textoMensagem, "Falha ao salvar: disco cheio");
    EXPECT_TRUE(app.mensagemDeErro);
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem, "Referência salva: Ref");
}

TEST_F(AppSalvando, NovoSalvamentoNaoEsperaOQueRoda) {
    // Um salvamento que só termina quando o teste deixa: os novos entram na fila.
    std::promise<void> solta;
    std::shared_future<void> liberado = solta.get_future().share();
    app.iniciarSalvamento([liberado] { liberado.wait(); return std::string("Salvo: lento"); }, pasta.raiz / "lento");
    // The blocked job is already running and takes no place in the queue, so exactly maximo more
    // fit. The next one is refused with a message.
    for (std::size_t i = 0; i < tela::FilaDeSalvamento::maximo; ++i) app.salvarJanela(false, false);
    EXPECT_TRUE(app.textoMensagem.empty());
    app.salvarJanela(false, false);
    EXPECT_EQ(app.textoMensagem, "Ainda há arquivos sendo salvos: espere terminar e salve de novo");
    // Must come before the wait, which could not end while the first job is blocked.
    solta.set_value();
    sinal::esperarSalvamentos(app);
    std::size_t salvos = 0;
    for (const auto& e : std::filesystem::directory_iterator(capturas())) salvos += e.path().extension() == ".vtl";
    // The blocked job writes no file and the refused save leaves none, so only the queued ones
    // count. All share one base name, so each needed its own number.
    EXPECT_EQ(salvos, tela::FilaDeSalvamento::maximo);
}

TEST(FilaDeSalvamento, PendentesRodamAoFechar) {
    PastaDoApp pasta;
    const std::filesystem::path arquivo = pasta.raiz / "pendente.txt";
    {
        tela::FilaDeSalvamento fila;
        fila.reservar(arquivo);
        EXPECT_TRUE(fila.reservado(arquivo));
        fila.esperar([arquivo] {
            PastaDoApp::gravar(arquivo, "ok");
            return std::string("Salvo");
        }, arquivo);
        // Reservations are counted: two were made and one released, so the path stays reserved for
        // the queued job.
        fila.reservar(arquivo);
        fila.liberar(arquivo);
        EXPECT_TRUE(fila.reservado(arquivo));
    }
    // Leaving the block destroyed the queue, and its destructor had to run the pending job for
    // this file to exist.
    EXPECT_EQ(PastaDoApp::ler(arquivo), "ok");
}

}  // namespace
