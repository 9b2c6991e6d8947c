// O teste guiado na App com um relógio de mentira: a gravação da bateria do começo ao resultado
// e à captura salva, o cancelamento, o resultado que chega fora da etapa e a avaliação sem sinal.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <string>

#include "plataforma/relogio.h"
#include "testes/tela/app_sinal_teste.h"
#include "veiculos/anotacao.h"
#include "veiculos/veiculo.h"

namespace {

using tela::App;

constexpr int kBateria = nucleo::guiaBateria;  // a posição no catálogo é o tipo nas entradas de base

struct AppGuia : testing::Test {
    PastaDoApp pasta;
    // A plain field, so a test can move time forward without sleeping. The clock holds
    // milliseconds and, separately, the wall time in seconds.
    plataforma::RelogioFalso relogio{1'000'000, 1'700'000'000.0};
    App app{pasta.opcoes(), {nullptr, nullptr}};

    AppGuia() { plataforma::usarRelogioFalso(&relogio); }
    // The global pointer is withdrawn before the members are destroyed; otherwise it would point
    // to a dead clock in the next test.
    ~AppGuia() override { plataforma::usarRelogioFalso(nullptr); }

    // Clock and signal move independently: the caller chooses how many samples go with the
    // seconds. 10 s with 10,000 samples keeps the 1000 per second of the stretch.
    void segundos(double s, std::uint64_t amostras) {
        relogio.ms += static_cast<std::uint64_t>(s * 1000.0);
        const std::vector<std::uint8_t> v = sinal::quadrada(amostras);
        // The same buffer feeds all four channels.
        app.historico->acrescentar({v.data(), v.data(), v.data(), v.data()}, amostras);
        app.passoGuia();
    }
    // Two steps are needed: the first finishes the copy and starts the task, the second installs
    // the result once the task is done.
    void colher() {
        app.passoGuia();  // o pedaço que falta da cópia e a tarefa
        app.tarefaGuia.esperar();
        app.passoGuia();
    }
};

TEST_F(AppGuia, BateriaGravaTerminaSozinhaEInstalaOResultado) {
    sinal::acrescentar(*app.historico, 1000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    // Set by hand to skip the earlier screens; etapa 2 is the measurement and 3 the result.
    app.sessaoGuia.etapa = 2;
    app.comecarGuia();
    ASSERT_TRUE(app.sessaoGuia.emAndamento);
    // The recording starts at the current end of the history, so the 1000 samples already there
    // stay out of the evaluation.
    EXPECT_EQ(app.sessaoGuia.primeira, 1000u);
    segundos(10.0, 10'000);
    EXPECT_TRUE(app.sessaoGuia.emAndamento);
    // The neighbouring "; " pieces are part of the search, so the guide's fields are pinned both
    // in content and in position on the status line.
    EXPECT_NE(app.linhaDeEstado().find("; guia 6 etapa 2 gravando 1 pronto 0 ; motos"), std::string::npos);
    segundos(20.0, 20'000);  // 30 s: termina e avalia
    EXPECT_FALSE(app.sessaoGuia.emAndamento);
    EXPECT_FALSE(app.rodando);
    EXPECT_EQ(app.sessaoGuia.etapa, 3);
    EXPECT_EQ(app.sessaoGuia.primeira, 1000u);
    // 1000 + 10,000 + 20,000 = 31,000. ultima is the end of the range, one past the last sample.
    EXPECT_EQ(app.sessaoGuia.ultima, 31'000u);
    colher();
    ASSERT_TRUE(app.sessaoGuia.resultadoPronto);
    EXPECT_FALSE(app.tarefaGuia.pendente());
    EXPECT_FALSE(app.seguindo);
    // The grade and verdict are taken from the session, so the test checks that the line reports
    // them, not which verdict this signal deserves.
    const std::string peca = "; guia 6 etapa 3 gravando 0 pronto 1 nota " +
                             std::to_string(app.sessaoGuia.resultadoGuia.nota) + " " +
                             app.sessaoGuia.resultadoGuia.resultado + "; motos";
    EXPECT_NE(app.linhaDeEstado().find(peca), std::string::npos) << app.linhaDeEstado();

    // Called on the spot so that destino can be const. The save runs in the background: wait for
    // it, let the app collect it, then look for the .vtl file, whose name the app chooses.
    const std::filesystem::path destino = [&] {
        app.salvarCapturaDoGuia();
        app.tarefaSalvamento.esperar();
        app.verificarSalvamento();
        for (const auto& e : std::filesystem::recursive_directory_iterator(pasta.raiz / "Capturas"))
            if (e.path().extension() == ".vtl") return e.path();
        return std::filesystem::path{};
    }();
    ASSERT_FALSE(destino.empty()) << app.textoMensagem;
    const nucleo::Anotacao nota = nucleo::lerAnotacao(destino);
    EXPECT_EQ(nota.teste, "Bateria na partida");
    EXPECT_EQ(nota.resultadoGuia.resultado, app.sessaoGuia.resultadoGuia.resultado);
    EXPECT_EQ(nota.resultadoGuia.linhas, app.sessaoGuia.resultadoGuia.linhas);

    // A captura salva, aberta, dá o mesmo veredito sem gravar nada.
    const nucleo::ResultadoGuia aoVivo = app.sessaoGuia.resultadoGuia;
    app.abrirCaptura(destino);
    ASSERT_TRUE(app.historicoDoArquivo);
    app.avaliarTrecho(app.historicoDoArquivo->primeiro(), app.historicoDoArquivo->fim());
    colher();
    ASSERT_TRUE(app.sessaoGuia.resultadoPronto);
    EXPECT_TRUE(app.sessaoGuia.doArquivo);
    EXPECT_EQ(app.sessaoGuia.resultadoGuia.nota, aoVivo.nota);
    EXPECT_EQ(app.sessaoGuia.resultadoGuia.resultado, aoVivo.resultado);
}

TEST_F(AppGuia, ParadaDaAquisicaoTerminaNaHora) {
    sinal::acrescentar(*app.historico, 1000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    app.sessaoGuia.etapa = 2;
    app.comecarGuia();
    // Stopping the acquisition ends the test on the next step, without the full 30 s. What has
    // arrived by then still counts: 1000 + 1000 = 2000.
    app.rodando = false;  // Espaço
    segundos(1.0, 1000);
    EXPECT_FALSE(app.sessaoGuia.emAndamento);
    EXPECT_EQ(app.sessaoGuia.etapa, 3);
    EXPECT_EQ(app.sessaoGuia.ultima, 2000u);
}

TEST_F(AppGuia, HistoricoRecomecadoCancela) {
    sinal::acrescentar(*app.historico, 1000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    app.sessaoGuia.etapa = 2;
    app.comecarGuia();
    // The new history ends at 0, behind the 1000 where the measurement began, so the recorded
    // range no longer exists. The guide goes back to etapa 2 and starts no evaluation.
    app.historico = std::make_unique<nucleo::Historico>(12);  // um histórico novo recomeça do zero
    app.passoGuia();
    EXPECT_FALSE(app.sessaoGuia.emAndamento);
    EXPECT_EQ(app.sessaoGuia.etapa, 2);
    EXPECT_EQ(app.textoMensagem, "Teste cancelado: o sinal em uso mudou");
    EXPECT_FALSE(app.tarefaGuia.pendente());
}

TEST_F(AppGuia, ResultadoForaDaEtapaTresSeDescartaEATarefaEsvazia) {
    sinal::acrescentar(*app.historico, 5000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    app.avaliarTrecho(0, 5000);
    EXPECT_EQ(app.sessaoGuia.etapa, 3);
    app.sessaoGuia.etapa = 2;  // "Repetir a medição" antes do resultado
    colher();
    EXPECT_FALSE(app.sessaoGuia.resultadoPronto);
    // The result is dropped, but the task still has to be collected; left pending, it would look
    // like an evaluation in progress.
    EXPECT_FALSE(app.tarefaGuia.pendente());
}

TEST_F(AppGuia, InstanteForaDoTrechoLevaAVistaSoAteAPonta) {
    sinal::acrescentar(*app.historico, 5000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    struct Caso {
        double instante;
        std::uint64_t amostra;
    };
    // The instant counts in seconds from primeira: 1000 + 1.5 * 1000 = 2500. -3.0 would give -2000
    // and stops at 1000, 1e30 stops at 4000, and NaN goes to the start. The limits must apply
    // before the conversion to integer, which is undefined for such values.
    const Caso casos[] = {{1.5, 2500}, {-3.0, 1000}, {1e30, 4000}, {std::nan(""), 1000}};
    for (const Caso& c : casos) {
        // The session is rebuilt for each case, since the previous one left resultadoPronto set.
        app.sessaoGuia.etapa = 3;
        app.sessaoGuia.resultadoPronto = false;
        app.sessaoGuia.primeira = 1000;
        app.sessaoGuia.ultima = 4000;
        app.sessaoGuia.taxa = 1000.0;
        nucleo::ResultadoGuia r;
        r.instante = c.instante;
        std::promise<nucleo::ResultadoGuia> pronto;
        // The promise is fulfilled beforehand, so the future is ready and a single step installs
        // the result without running an evaluation.
        pronto.set_value(r);
        app.tarefaGuia = nucleo::Tarefa<nucleo::ResultadoGuia>(pronto.get_future());
        app.passoGuia();
        ASSERT_TRUE(app.sessaoGuia.resultadoPronto);
        EXPECT_EQ(app.amostraDaVista, c.amostra) << c.instante;
    }
}

TEST_F(AppGuia, CopiaPerdidaVoltaAMedicaoComAviso) {
    // Five million samples are too many to copy in one step, so the copy is still active when the
    // history is replaced below.
    sinal::acrescentar(*app.historico, 5'000'000, 1e6, 100.0, app.perfil.ajustesAquisicao(true));
    app.escolherGuia(kBateria);
    app.avaliarTrecho(0, 5'000'000);  // mais de um quadro de cópia
    ASSERT_TRUE(app.copiaDoGuia.ativa);
    app.historico = std::make_unique<nucleo::Historico>(12);
    app.passoGuia();
    EXPECT_FALSE(app.copiaDoGuia.ativa);
    // With its source gone the copy cannot be completed; the partial data is not evaluated and the
    // user returns to the measurement.
    EXPECT_EQ(app.sessaoGuia.etapa, 2);
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_FALSE(app.tarefaGuia.pendente());
}

TEST_F(AppGuia, SemSinalGravadoNadaMuda) {
    app.escolherGuia(kBateria);
    app.sessaoGuia.etapa = 2;
    // The history is empty, so the request is refused before the session changes: etapa stays at 2
    // and no task starts.
    app.avaliarTrecho(0, 1000);
    EXPECT_EQ(app.textoMensagem, "Não há sinal gravado para avaliar");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.sessaoGuia.etapa, 2);
    EXPECT_FALSE(app.tarefaGuia.pendente());
}

TEST_F(AppGuia, TipoSemVeiculoFicaNaAppEEscolhaZeraASessao) {
    EXPECT_EQ(app.tipoDeVeiculo(), 0);
    // With no vehicle in use there is no record to write to, so the type is held by the app
    // itself.
    app.definirTipoDeVeiculo(2);
    EXPECT_EQ(app.tipoDeVeiculoDoGuia, 2);
    EXPECT_EQ(app.tipoDeVeiculo(), 2);
    app.escolherGuia(kBateria);
    app.sessaoGuia.etapa = 3;
    // Choosing a guide starts its session over: etapa falls from 3 to 0 and there is one tick box
    // per checklist item.
    app.escolherGuia(nucleo::guiaCarga);
    EXPECT_EQ(app.sessaoGuia.etapa, 0);
    EXPECT_EQ(app.sessaoGuia.marcados.size(), nucleo::catalogoDeGuias()[nucleo::guiaCarga].checklist.size());
    // -1 means no guide: nothing to tick, and each channel maps to itself.
    app.escolherGuia(-1);
    EXPECT_TRUE(app.sessaoGuia.marcados.empty());
    EXPECT_EQ(app.mapaDoGuia(), (nucleo::MapaCanais{0, 1, 2, 3}));
}

TEST_F(AppGuia, TipoDoVeiculoEmUsoVaiParaAFicha) {
    const std::filesystem::path raiz = nucleo::pastaDosVeiculos(app.opcoes.pastaDeCapturas);
    nucleo::Veiculo v;
    v.nome = "CG da oficina";
    std::string erro;
    ASSERT_TRUE(nucleo::salvarVeiculo(raiz, v, erro)) << erro;
    app.veiculos = {v};
    // salvarVeiculo has filled in v.pasta, which is how the app finds the vehicle in its list.
    app.veiculoEmUso = v.pasta;
    app.definirTipoDeVeiculo(2);
    EXPECT_NE(PastaDoApp::ler(v.pasta / "veiculo.txt").find("tipo=carro\n"), std::string::npos);
    // The type went to the vehicle's record only; the app's own value, used without a vehicle,
    // keeps its 0.
    EXPECT_EQ(app.tipoDeVeiculoDoGuia, 0);
    EXPECT_FALSE(app.mensagemDeErro);

    // A ficha que não se grava (o nome dela é uma pasta): o aviso, e o tipo fica.
    std::filesystem::remove(v.pasta / "veiculo.txt");
    // A folder with something inside takes the file's name, so the record can be neither opened
    // for writing nor replaced.
    std::filesystem::create_directories(v.pasta / "veiculo.txt" / "x");
    const int antes = app.tipoDeVeiculo();
    app.definirTipoDeVeiculo(1);
    // Only the start of the message is checked, because the reason that follows depends on the
    // system.
    EXPECT_EQ(app.textoMensagem.rfind("O tipo NÃO foi salvo na ficha: ", 0), 0u) << app.textoMensagem;
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.tipoDeVeiculo(), antes);
    EXPECT_EQ(app.tipoDeVeiculoDoGuia, 0);
}

TEST_F(AppGuia, CapturaAbertaDaOsCiclosDaNota) {
    const auto arquivo = sinal::gravar(sinal::captura(2000, {true, true, true, false}), pasta.raiz / "a.vtl");
    nucleo::Anotacao nota;
    nota.teste = "Bomba de combustível";
    nota.ciclos = {0.25, 0.5};
    std::string erro;
    // The note has to be on disk before the capture is opened, since the cycles are read at that
    // moment.
    ASSERT_TRUE(nucleo::salvarAnotacao(arquivo, nota, erro)) << erro;
    app.abrirCaptura(arquivo);
    EXPECT_EQ(app.ciclosDoArquivo, (std::vector<double>{0.25, 0.5}));
    app.escolherGuia(kBateria);
    app.avaliarTrecho(app.historicoDoArquivo->primeiro(), app.historicoDoArquivo->fim());
    EXPECT_TRUE(app.sessaoGuia.doArquivo);
    // An evaluation of an open file takes its times from the note's cycles, even though the note
    // names another test than the guide chosen here.
    EXPECT_EQ(app.sessaoGuia.tempos, (std::vector<double>{0.25, 0.5}));
    colher();
    EXPECT_TRUE(app.sessaoGuia.resultadoPronto);
}

}  // namespace
