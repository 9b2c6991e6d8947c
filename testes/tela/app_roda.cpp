// A tela da roda na App: a linha de estado, a limpeza, a exportação pela fila e o
// quadro, que não mexe na vista.
#include <gtest/gtest.h>

#include <future>

#include <imgui.h>

#include "analise/roda/analise_roda.h"
#include "nucleo/caminhos.h"
#include "plataforma/relogio.h"
#include "tela/nome_e_data.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using tela::App;

// Três voltas de 60 posições, a do meio inválida.
App::ResultadoRoda tresVoltas(std::int32_t estado) {
    App::ResultadoRoda r;
    r.analise.estado = estado;
    r.analise.dentesPorVolta = 60;
    r.analise.dentesNaFalha = 2;
    r.analise.rpmMedia = 431.26;
    // Each turn has 58 teeth (60 - 2), so turns start at teeth 0, 58 and 116 and need the 174
    // entries reserved below. The last field is false only for v = 1.
    for (std::uint64_t v = 0; v < 3; ++v) r.analise.voltas.push_back({v * 58, 58, 0.14, 0.0, 0, 0, 0, v != 1});
    r.analise.dentes.resize(3 * 58);
    return r;
}

// Returns everything from "; roda " to the end of the status line, or an empty string when that
// piece is absent. The exact comparisons below therefore also need it to be the last piece.
std::string pecaDaRoda(const App& app) {
    const std::string linha = app.linhaDeEstado();
    const auto i = linha.find("; roda ");
    return i == std::string::npos ? std::string() : linha.substr(i);
}

TEST(AppRoda, LinhaDeEstadoSoNaTelaDaRodaELimpezaVoltaAoVazio) {
    sintetico::AppSintetico t(1);
    App& app = t.app;
    app.resultadoRoda = tresVoltas(nucleo::rodaConfirmada);
    EXPECT_EQ(pecaDaRoda(app), "");
    app.telaAtual = tela::kTelaRoda;
    EXPECT_EQ(pecaDaRoda(app), "; roda 5 60-2 431,3 rpm, 3 voltas, fora 1");
    app.resultadoRoda = tresVoltas(nucleo::rodaVoltasDiscordantes);  // voltas que não se leem
    // The data still holds three turns, one of them invalid, but in this state the line counts
    // neither.
    EXPECT_EQ(pecaDaRoda(app), "; roda 3 60-2 431,3 rpm, 0 voltas, fora 0");

    const std::int32_t geracao = app.geracaoAnalises;
    app.resultadoRoda = tresVoltas(nucleo::rodaConfirmada);
    app.limparAnalises();
    EXPECT_EQ(app.geracaoAnalises, geracao + 1);
    EXPECT_EQ(pecaDaRoda(app), "; roda 0 0-0 0,0 rpm, 0 voltas, fora 0");
    EXPECT_TRUE(app.resultadoRoda.analise.dentes.empty());
}

// O ciclo entre as marcas manuais prende as réguas já postas e o arraste delas no quadro.
TEST(AppRoda, CicloNaTelaPrendeAsReguasEODizAoArraste) {
    sintetico::AppSintetico t(1);
    App& app = t.app;
    app.cacheGraus.ajustes.ligado = true;
    app.cacheGraus.ajustes.manual = true;
    app.cacheGraus.escala.trechos.push_back({{0.0, 1.0}, {0.0, 360.0}, 0.0});
    // The marks are given in reverse, start after end, and the cycle must still come out ordered
    // as -0.01 to 0.02. T1 at -1.0 lies outside and is pulled to -0.01, while T2 at 0.005 is
    // inside and stays put.
    app.marcaGrausInicio = 0.02;
    app.marcaGrausFim = -0.01;
    app.reguasDeTempo = true;
    app.reguaT1 = -1.0;
    app.reguaT2 = 0.005;
    app.cicloNaTela();
    EXPECT_TRUE(app.reguasNoCiclo);
    EXPECT_DOUBLE_EQ(app.inicioDoCiclo, -0.01);
    EXPECT_DOUBLE_EQ(app.fimDoCiclo, 0.02);
    EXPECT_DOUBLE_EQ(app.reguaT1, -0.01);
    EXPECT_DOUBLE_EQ(app.reguaT2, 0.005);

    app.reguasDeTempo = false;
    app.cicloNaTela();
    EXPECT_FALSE(app.reguasNoCiclo);
    // Rulers go back on so that the repeated scale is the only reason left for having no cycle.
    app.reguasDeTempo = true;
    app.pref_graus_toda_tela = true;  // a escala repetida na tela toda não tem um ciclo só
    app.cicloNaTela();
    EXPECT_FALSE(app.reguasNoCiclo);
}

constexpr double kInicio = 1'700'000'000.0;

struct AppExportando : testing::Test {
    PastaDoApp pasta;
    // Must stay after pasta, because its initializer calls pasta.opcoes() and members are built in
    // declaration order.
    App app{pasta.opcoes(), {nullptr, nullptr}};

    void SetUp() override {
        sinal::acrescentar(*app.historico, 4000, 1000.0, kInicio, app.perfil.ajustesAquisicao(true));
        app.perfil.nome = "Virabrequim";
        app.sinalSimulado = true;
        app.resultadoRoda = tresVoltas(nucleo::rodaConfirmada);
        app.resultadoRoda.primeiraAmostra = 2500;  // 2,5 s depois do começo do trecho
        app.resultadoRoda.taxa = 1000.0;
    }
    // The name has whole seconds only: sample 2500 at 1000 per second is 2.5 s in, which falls in
    // second 2. The prefix comes from sinalSimulado being set in SetUp.
    std::filesystem::path esperado() const {
        return app.opcoes.pastaDeCapturas /
               ("SIMULACAO_" + tela::formatarDataHora(kInicio + 2.0, "%Y-%m-%d_%H-%M-%S") + "_Virabrequim_roda.csv");
    }
};

TEST_F(AppExportando, NomeDoInstanteDaPrimeiraAmostraNaPastaDasCapturas) {
    app.exportarRodaCsv();
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem, "Salvo: " + nucleo::caminhoParaUtf8(esperado().filename()));
    EXPECT_FALSE(app.mensagemDeErro);
    const std::string csv = PastaDoApp::ler(esperado());
    // The 59 characters are the 58 of the header plus the carriage return, so the line ending is
    // checked too.
    EXPECT_EQ(csv.substr(0, 59), "volta;dente;tempo_s;intervalo_ms;largura_us;rpm;observacao\r");
}

TEST_F(AppExportando, NaoEsperaOSalvamentoEmCursoEFalhaVoltaComoErro) {
    std::promise<void> solta;
    std::shared_future<void> liberado = solta.get_future().share();
    // This job blocks until solta is fulfilled further down. If the export waited for the running
    // save, the test would hang here instead of reaching set_value.
    app.iniciarSalvamento([liberado] { liberado.wait(); return std::string("Salvo: lento"); }, pasta.raiz / "lento");
    app.exportarRodaCsv();  // vai para a fila: o quadro não espera
    EXPECT_TRUE(app.textoMensagem.empty());
    EXPECT_FALSE(std::filesystem::exists(esperado()));
    solta.set_value();
    sinal::esperarSalvamentos(app);
    EXPECT_TRUE(std::filesystem::exists(esperado()));

    // The first export left a real folder here. It has to go before a plain file can take its path
    // and make the next write fail.
    std::filesystem::remove_all(app.opcoes.pastaDeCapturas);
    PastaDoApp::gravar(app.opcoes.pastaDeCapturas, "um arquivo no lugar da pasta");
    app.exportarRodaCsv();
    sinal::esperarSalvamentos(app);
    EXPECT_EQ(app.textoMensagem.rfind("Falha ao salvar: ", 0), 0u) << app.textoMensagem;
    EXPECT_TRUE(app.mensagemDeErro);
}

// Quadros inteiros da tela da roda num ImGui sem janela, com um sinal Hall no CH1.
struct QuadroDaRoda : testing::Test {
    QuadroDaRoda() {
        app.ligacao.reset();
        app.telaAtual = tela::kTelaRoda;
        sintetico::disparoNoCh1(app.perfil, 1);
        app.perfil.canais[0].nome = "Virabrequim";
        // Three seconds at 200,000 samples per second and a steady 1200 rpm: one turn lasts 50 ms,
        // or 10,000 samples.
        const std::vector<std::uint8_t> v = teste::rodaSintetica(taxa, 3.0, [](double) { return 1200.0; });
        app.historico->novoTrecho(taxa, kInicio, 0, sintetico::ajustesCh1());
        // Only CH1 gets samples. The null pointers leave the other channels without data, which
        // the switched-off channel test depends on.
        app.historico->acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    // The body runs before any member is destroyed, so a task still running finishes while app and
    // the fake clock exist.
    ~QuadroDaRoda() override { app.tarefaRoda.esperar(); }
    void quadro() { quadroDaApp(app); }
    // Quadros até a primeira análise entrar.
    void analisar() {
        // State 0 means that no result has arrived yet. Each pass moves the fake clock, draws a
        // frame and waits for the task, so a later frame can pick up the result. The limit of 100
        // stops an endless loop.
        for (int i = 0; i < 100 && app.resultadoRoda.analise.estado == 0; ++i) {
            relogio.ms += 300;
            quadro();
            app.tarefaRoda.esperar();
        }
    }

    static constexpr double taxa = 200000.0;
    // Declared first because semJanela takes it by reference. Destruction runs in reverse, so the
    // clock outlives everything that uses it.
    plataforma::RelogioFalso relogio{50'000, kInicio};
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
    ImGuiERelogioDeTeste semJanela{relogio};
};

TEST_F(QuadroDaRoda, VistaParadaMostraAVoltaDelaSemMexerNaVista) {
    app.rodando = false;
    app.seguindo = false;
    app.irParaAmostra(static_cast<std::uint64_t>(1.5 * taxa), false);
    // The 40 ms window is shorter than a 50 ms turn, so it can't hold a whole one. Drawing the
    // turn must not widen it, hence the exact comparisons after the extra frame.
    app.inicioDaJanela = -0.01;
    app.fimDaJanela = 0.03;
    analisar();
    ASSERT_EQ(app.resultadoRoda.analise.estado, nucleo::rodaConfirmada);
    EXPECT_EQ(app.resultadoRoda.primeiraAmostra, 0u);  // 4 s pedidos, 3 s guardados
    quadro();
    EXPECT_EQ(app.amostraDaVista, static_cast<std::uint64_t>(1.5 * taxa));
    EXPECT_EQ(app.inicioDaJanela, -0.01);
    EXPECT_EQ(app.fimDaJanela, 0.03);
    EXPECT_TRUE(app.vistaPosicionada);

    // Mover a vista volta à volta dela: o desvio escolhido some.
    app.desvioDaVolta = 2;
    // Making the previous view equal to the current one tells the next frame that nothing moved,
    // so the offset of 2 survives. Going to sample 400,000 afterwards makes them differ and resets
    // it to 0.
    app.vistaDaRodaAnterior = app.amostraDaVista;
    quadro();
    EXPECT_EQ(app.desvioDaVolta, 2);
    app.irParaAmostra(static_cast<std::uint64_t>(2.0 * taxa), false);
    quadro();
    EXPECT_EQ(app.desvioDaVolta, 0);
}

TEST_F(QuadroDaRoda, CanalDesligadoNoTrechoDaOVazioSemTarefa) {
    // Starts from a confirmed result, so the rodaSemDados seen later can only come from the frame
    // replacing it.
    app.resultadoRoda = tresVoltas(nucleo::rodaConfirmada);
    app.canalDoVirabrequimEscolhido = 1;  // desligado no perfil: volta ao CH1 do nome
    EXPECT_EQ(app.canalDoVirabrequim(), 0);
    // Switching the channel on in the profile makes the choice valid, though the stored stretch
    // has no samples for it. The frame must then store an empty result with the current
    // generation, without starting a task or a copy.
    app.perfil.canais[1].ligado = true;
    EXPECT_EQ(app.canalDoVirabrequim(), 1);
    relogio.ms += 300;
    quadro();  // o CH2 não foi gravado no trecho
    EXPECT_EQ(app.resultadoRoda.analise.estado, nucleo::rodaSemDados);
    EXPECT_EQ(app.resultadoRoda.geracao, app.geracaoAnalises);
    EXPECT_FALSE(app.tarefaRoda.pendente());
    EXPECT_FALSE(app.copiaDaRoda.ativa);
}

}  // namespace
