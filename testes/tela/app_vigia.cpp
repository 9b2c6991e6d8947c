// O vigia na aplicação sobre um histórico sintético ao vivo e um relógio falso: a falha
// avisada uma vez, o trecho salvo em volta dela, a contagem pelo resultado do
// salvamento e a parada que salva o trecho pendente.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "analise/medidas/vigia.h"
#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/telas_do_programa.h"
#include "testes/tela/historico_sintetico.h"
#include "veiculos/anotacao.h"

namespace {

using tela::App;

constexpr double kTaxa = 10000.0;
constexpr std::uint64_t kPeriodo = 20;  // 2 ms, um pulso baixo de 1 ms

struct AppVigiando : sintetico::AppSintetico {
    plataforma::RelogioFalso relogio;

    AppVigiando() {
        relogio.ms = 1'000'000;
        plataforma::usarRelogioFalso(&relogio);
        app.rodando = true;
        sintetico::trecho(h(), kTaxa, 10000, kPeriodo);  // 1 s antes de armar
        app.armarVigia();
    }
    ~AppVigiando() { plataforma::usarRelogioFalso(nullptr); }

    // Tiques de 100 ms com 50 ms de sinal cada, até a condição ou o limite.
    template <class Condicao>
    void tiques(int maximo, Condicao pronto) {
        for (int i = 0; i < maximo && !pronto(); ++i) {
            sintetico::acrescentar(h(), 500, kPeriodo);
            relogio.ms += 100;
            app.passoVigia();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Sinal bom, depois três pulsos faltando, até o trecho da falha ficar por salvar.
    void falhaComTrechoPendente() {
        tiques(20, [] { return false; });
        sintetico::constante(h(), 3 * kPeriodo, 200);
        tiques(400, [&] { return app.vigia->salvamentoPendente; });
    }
    // Os salvamentos em curso até o fim, como os quadros os colheriam.
    void esperarSalvamentos() {
        for (int i = 0; i < 2000 && app.tarefaSalvamento.pendente(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.verificarSalvamento();
        }
    }

    std::vector<std::filesystem::path> capturasDoVigia() const {
        std::vector<std::filesystem::path> v;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(pasta.raiz / "Capturas", ec))
            if (e.path().string().ends_with("_vigia.vtl")) v.push_back(e.path());
        return v;
    }
};

TEST(AppVigia, FalhaAvisadaUmaVezETrechoSalvoEContado) {
    AppVigiando a;
    App& app = a.app;
    ASSERT_TRUE(app.vigia);
    const tela::Vigia& v = *app.vigia;
    EXPECT_EQ(v.rotulo, nucleo::rotuloDoCanal(app.perfil, 0));
    EXPECT_EQ(v.filtro.trecho, 0u);
    EXPECT_DOUBLE_EQ(v.filtro.desde, 1.0);  // só o que vier depois de armar

    a.tiques(20, [] { return false; });
    EXPECT_EQ(v.falhas, 0);
    sintetico::constante(a.h(), 3 * kPeriodo, 200);  // três pulsos faltando
    a.tiques(400, [&] { return app.vigia->trechosSalvos > 0; });
    ASSERT_TRUE(app.vigia);
    EXPECT_EQ(v.falhas, 1);
    EXPECT_EQ(v.ultimaFalha.rfind("Faltaram 3 pulsos", 0), 0u) << v.ultimaFalha;
    EXPECT_GT(v.ultimoBipe, 0.0);  // execução temporizada: sem som, mas o relógio anda
    EXPECT_EQ(v.trechosEntregues, 1);
    EXPECT_EQ(v.trechosSalvos, 1);
    EXPECT_TRUE(v.emGravacao.empty());

    const std::vector<std::filesystem::path> capturas = a.capturasDoVigia();
    ASSERT_EQ(capturas.size(), 1u);
    const nucleo::Anotacao nota = nucleo::lerAnotacao(capturas[0]);
    EXPECT_EQ(nota.anotacao, "Vigia: " + v.ultimaFalha + " em " + v.rotulo + ".");

    // Mais sinal sem defeito: nenhum aviso novo.
    a.tiques(20, [] { return false; });
    EXPECT_EQ(v.falhas, 1);
}

TEST(AppVigia, SalvamentoQueFalhaNaoContaComoSalvo) {
    AppVigiando a;
    App& app = a.app;
    const auto salvar = [&](const std::string& texto, const std::filesystem::path& destino) {
        app.vigia->emGravacao.insert(destino);
        app.destinoDoSalvamento = destino;
        app.tarefaSalvamento.iniciar([texto] { return texto; });
        for (int i = 0; i < 1000 && !app.tarefaSalvamento.pronta(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app.verificarSalvamento();
    };
    salvar("!Falha ao salvar: disco cheio", a.pasta.raiz / "um_vigia.vtl");
    EXPECT_EQ(app.vigia->trechosSalvos, 0);
    EXPECT_TRUE(app.vigia->emGravacao.empty());
    salvar("Salvo: dois_vigia.vtl", a.pasta.raiz / "dois_vigia.vtl");
    EXPECT_EQ(app.vigia->trechosSalvos, 1);
    // Um salvamento que não é do vigia não conta.
    app.destinoDoSalvamento = a.pasta.raiz / "outro.vtl";
    app.tarefaSalvamento.iniciar([] { return std::string("Salvo: outro.vtl"); });
    for (int i = 0; i < 1000 && !app.tarefaSalvamento.pronta(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    app.verificarSalvamento();
    EXPECT_EQ(app.vigia->trechosSalvos, 1);
}

TEST(AppVigia, ArquivoAbertoSalvaOPendenteDoAoVivoEPara) {
    AppVigiando a;
    App& app = a.app;
    a.falhaComTrechoPendente();
    ASSERT_TRUE(app.vigia && app.vigia->salvamentoPendente);
    ASSERT_TRUE(a.capturasDoVigia().empty());

    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    app.passoVigia();
    EXPECT_FALSE(app.vigia);
    EXPECT_EQ(app.textoMensagem, "Vigia parado: um arquivo foi aberto");
    EXPECT_TRUE(app.historicoDoArquivo);  // posto de volta
    a.esperarSalvamentos();
    EXPECT_EQ(a.capturasDoVigia().size(), 1u);
}

// A captura parou com um trecho por salvar: o "Salvo: ..." que chega depois não apaga o
// motivo da parada, vem atrás dele, em alarme.
TEST(AppVigia, ParadaComTrechoPendenteMantemOMotivo) {
    AppVigiando a;
    App& app = a.app;
    a.falhaComTrechoPendente();
    ASSERT_TRUE(app.vigia && app.vigia->salvamentoPendente);

    app.rodando = false;
    app.passoVigia();
    EXPECT_FALSE(app.vigia);
    EXPECT_EQ(app.textoMensagem, "Vigia parado: a captura parou");
    a.esperarSalvamentos();
    ASSERT_EQ(a.capturasDoVigia().size(), 1u);
    EXPECT_EQ(app.textoMensagem,
              "Vigia parado: a captura parou. Salvo: " + a.capturasDoVigia()[0].filename().string());
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_TRUE(app.trechosDoVigiaParado.empty());

    // Um salvamento qualquer depois disso volta a dizer só o seu.
    app.destinoDoSalvamento = a.pasta.raiz / "outro.vtl";
    app.tarefaSalvamento.iniciar([] { return std::string("Salvo: outro.vtl"); });
    a.esperarSalvamentos();
    EXPECT_EQ(app.textoMensagem, "Salvo: outro.vtl");
    EXPECT_FALSE(app.mensagemDeErro);
}

TEST(AppVigia, SoArmaComSinalAoVivo) {
    sintetico::AppSintetico a;
    a.app.rodando = true;
    a.app.armarVigia();
    EXPECT_FALSE(a.app.vigia);  // sem trecho
}

}  // namespace

namespace {

// Falhas postas à mão no resultado do buscador da tela, num trecho ao vivo parado.
struct AppComFalhas : sintetico::AppSintetico {
    AppComFalhas() {
        app.telaAtual = tela::kTelaBusca;
        sintetico::trecho(h(), 1000.0, 60000, 20);  // 60 s
        janela(1.0, 0.25);
        nucleo::FeitoDaBusca& f = app.buscador.feito;
        f.pronto = true;
        f.trecho = 0;
        f.resultado.falhas = {{.tipo = 0, .tempo = 10.0, .valor = 0.004, .quantidade = 1},
                              {.tipo = 2, .tempo = 20.0},
                              {.tipo = 1, .tempo = 25.0, .valor = 30.0, .ateOFim = true}};
        app.seguindo = false;
        app.irParaAmostra(15000, false);  // vendo os 15 s
    }
};

TEST(AppBusca, PaginaSeguinteAPartirDaVistaETiposEscondidos) {
    AppComFalhas a;
    App& app = a.app;
    app.irParaFalhaVizinha(1);
    EXPECT_EQ(app.falhaSelecionada, 20.0);
    EXPECT_FALSE(app.seguindo);
    EXPECT_EQ(app.amostraDaVista, 20000u);
    app.tiposDeFalhaVisiveis[1] = false;
    app.irParaFalhaVizinha(1);  // a única depois é de um tipo escondido
    EXPECT_EQ(app.falhaSelecionada, 20.0);
    app.irParaFalhaVizinha(-1);
    EXPECT_EQ(app.falhaSelecionada, 10.0);
    EXPECT_EQ(app.momentosDasFalhas(), (std::vector<double>{10.0, 20.0}));
}

TEST(AppBusca, FalhaLongaAlargaAJanela) {
    AppComFalhas a;
    App& app = a.app;
    app.irParaFalha(app.buscador.feito.resultado.falhas[2]);
    EXPECT_EQ(app.falhaSelecionada, 25.0);
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -7.5);
    EXPECT_DOUBLE_EQ(app.fimDaJanela, 37.5);
    // Um resultado de outro trecho não leva a lugar nenhum.
    app.buscador.feito.trecho = 5;
    app.falhaSelecionada = -1.0;
    app.irParaFalha(app.buscador.feito.resultado.falhas[0]);
    EXPECT_EQ(app.falhaSelecionada, -1.0);
    EXPECT_TRUE(app.momentosDasFalhas().empty());
}

}  // namespace
