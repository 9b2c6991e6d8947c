// A tela dos ciclos na App: quadros inteiros com a análise em segundo plano, a linha de
// estado, a ida aos ciclos diferentes, a abertura no osciloscópio e a limpeza.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <imgui.h>

#include "plataforma/relogio.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using tela::App;

constexpr double kInicio = 1'700'000'000.0;

// 3 s de um motor a 1200 rpm num ImGui sem janela: virabrequim no CH1, fase no CH2 e
// bico no CH3 (o disparo), um ciclo em cinco sem bico.
struct QuadroDosCiclos : testing::Test {
    QuadroDosCiclos() {
        app.ligacao.reset();
        app.telaAtual = tela::kTelaCiclos;
        sintetico::disparoNoCh1(app.perfil, 1);
        for (std::size_t c = 1; c < 3; ++c) app.perfil.canais[c] = app.perfil.canais[0];
        app.perfil.canais[0].nome = "Virabrequim";
        app.perfil.disparo_canal = 2;
        app.perfil.graus.canal_fase = 1;
        nucleo::AjustesAquisicao a = sintetico::ajustesCh1();
        a.canais[1] = a.canais[2] = a.canais[0];
        const teste::MotorSintetico m =
            teste::motorSintetico(taxa, 3.0, [](double) { return 1200.0; }, [](long long c) { return c % 5 == 2; });
        app.historico->novoTrecho(taxa, kInicio, 0, a);
        app.historico->acrescentar({m.virabrequim.data(), m.fase.data(), m.bico.data(), nullptr},
                                   m.virabrequim.size());
    }
    ~QuadroDosCiclos() override { app.tarefaCiclos.esperar(); }
    void quadro() { quadroDaApp(app); }
    // Quadros até a primeira análise com ciclos entrar.
    void analisar() {
        for (int i = 0; i < 100 && app.resultadoCiclos.analise.ciclos.empty(); ++i) {
            relogio.ms += 300;
            quadro();
            app.tarefaCiclos.esperar();
        }
    }
    std::string pecaDosCiclos() const {
        const std::string linha = app.linhaDeEstado();
        const auto i = linha.find("; ciclos ");
        return i == std::string::npos ? std::string() : linha.substr(i);
    }
    int ultimoDiferente() const {
        const auto& ciclos = app.resultadoCiclos.analise.ciclos;
        for (int i = static_cast<int>(ciclos.size()) - 1; i >= 0; --i) {
            if (ciclos[static_cast<std::size_t>(i)].tipo != nucleo::TipoCiclo::igual) return i;
        }
        return -1;
    }

    static constexpr double taxa = 200000.0;
    plataforma::RelogioFalso relogio{50'000, kInicio};
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
    ImGuiERelogioDeTeste semJanela{relogio};
};

TEST_F(QuadroDosCiclos, LinhaDeEstadoSoNaTelaDosCiclosELimpezaVoltaAoVazio) {
    analisar();
    const nucleo::AnaliseCiclos& a = app.resultadoCiclos.analise;
    ASSERT_GE(a.ciclos.size(), 25u) << a.mensagem;
    EXPECT_EQ(app.resultadoCiclos.canal, 2);
    EXPECT_EQ(app.resultadoCiclos.canalFase, 1);
    EXPECT_EQ(pecaDosCiclos(), "; ciclos CH3 " + std::to_string(a.ciclos.size()) + " esperado 1 diferentes " +
                                   std::to_string(a.diferentes) + " lacunas 0 alternado 0 origem 0 fase 1 ");
    EXPECT_GE(a.diferentes, 4);
    quadro();  // a lista desenhada com o resultado

    app.telaAtual = tela::kTelaOsciloscopio;
    EXPECT_EQ(pecaDosCiclos(), "");
    app.telaAtual = tela::kTelaCiclos;
    app.limparAnalises();
    EXPECT_TRUE(app.resultadoCiclos.analise.ciclos.empty());
    EXPECT_EQ(pecaDosCiclos(), "; ciclos CH3 0 esperado -1 diferentes 0 lacunas 0 alternado 0 origem 0 fase 0 ");
}

TEST_F(QuadroDosCiclos, DiferentesParaTrasEParaAFrenteEAberturaNoOsciloscopio) {
    analisar();
    ASSERT_FALSE(app.resultadoCiclos.analise.ciclos.empty());
    const nucleo::ResultadoCiclos r = app.resultadoCiclos;
    const int ultimo = ultimoDiferente();
    ASSERT_GE(ultimo, 0);

    // Seguindo: nada depois; para trás, o último diferente, com a vista parada nele.
    ASSERT_TRUE(app.seguindo);
    app.irParaCicloDiferente(1);
    EXPECT_EQ(app.textoMensagem, "Nenhum ciclo diferente depois deste, neste período");
    EXPECT_FALSE(app.mensagemDeErro);
    app.irParaCicloDiferente(-1);
    EXPECT_FALSE(app.seguindo);
    EXPECT_EQ(app.cicloSelecionado, ultimo);
    const nucleo::CicloMotor& c = r.analise.ciclos[static_cast<std::size_t>(ultimo)];
    EXPECT_EQ(app.amostraDaVista, r.primeiraAmostra + static_cast<std::uint64_t>(std::ceil(r.taxa * c.inicio)));

    // Com a vista parada dentro do trecho analisado, nenhuma tarefa nova.
    relogio.ms += 2000;
    quadro();
    EXPECT_FALSE(app.tarefaCiclos.pendente());
    EXPECT_EQ(app.resultadoCiclos.primeiraAmostra, r.primeiraAmostra);
    EXPECT_EQ(app.cicloSelecionado, -1);  // a lista já centrou a linha

    // Para trás até o primeiro diferente; dali, a mensagem do começo.
    for (int i = 0; i < 20 && app.textoMensagem.find("antes") == std::string::npos; ++i) {
        app.irParaCicloDiferente(-1);
    }
    EXPECT_EQ(app.textoMensagem, "Nenhum ciclo diferente antes deste, neste período");
    EXPECT_FALSE(app.mensagemDeErro);

    // O clique numa linha abre o ciclo no osciloscópio, de -3 % a 103 % dele.
    app.irParaCiclo(ultimo, true);
    EXPECT_EQ(app.telaAtual, tela::kTelaOsciloscopio);
    const double d = c.fim - c.inicio;
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -0.03 * d);
    EXPECT_DOUBLE_EQ(app.fimDaJanela, 1.03 * d);
    quadro();
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -0.03 * d);  // o osciloscópio não mexe na janela aberta
    EXPECT_FALSE(app.seguindo);
}

TEST_F(QuadroDosCiclos, CanalDesligadoNoTrechoDaSemSinalSemTarefa) {
    app.perfil.canais[3].ligado = true;
    app.canalDosCiclosEscolhido = 3;  // ligado no perfil, não gravado no trecho
    EXPECT_EQ(app.canalDosCiclos(), 3);
    relogio.ms += 300;
    quadro();
    EXPECT_EQ(app.resultadoCiclos.analise.mensagem, "sem sinal nos canais escolhidos");
    EXPECT_FALSE(app.tarefaCiclos.pendente());
    EXPECT_FALSE(app.copiaDosCiclos.ativa);
    quadro();  // "Sem ciclos: ..." desenhado
}

}  // namespace
