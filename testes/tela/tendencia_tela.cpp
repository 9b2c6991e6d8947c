// A tela "Medida no tempo" sobre um histórico sintético: as medidas escolhidas ou
// padrão, a lista refeita sem perder pontos, o clique que abre um momento (sem a App,
// num ImGui sem janela) e o momento aplicado à vista da App.
#include <gtest/gtest.h>

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/tela_tendencia.h"
#include "grafico/grafico.h"
#include "testes/tela/dados_da_vista.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/imgui_sem_janela.h"
#include "tela/acoes_da_tela.h"
#include "tela/vista_do_sinal.h"

namespace {

constexpr double kTaxa = 10000.0;
constexpr std::uint64_t kPeriodo = 100;  // 10 ms entre pulsos
constexpr std::uint64_t kAmostras = 100000;  // 10 s

// CH1 "Sensor" ligado, canal do disparo na subida, 10 s de onda quadrada a 10 kSa/s.
struct SinalDePulsos : DadosDaVista {
    explicit SinalDePulsos(bool ch1NoTrecho = true) {
        sintetico::disparoNoCh1(perfil, 1);
        perfil.canais[0].nome = "Sensor";
        perfil.janela_s = 0.05;
        nucleo::AjustesAquisicao a = sintetico::ajustesCh1();
        a.canais[0].ligado = ch1NoTrecho ? 1 : 0;
        sintetico::trecho(historico, kTaxa, kAmostras, kPeriodo, 1, 0.0, a);
    }

    const nucleo::TrechoHist& trecho() const { return historico.trechos().back(); }

    tela::VistaDoSinal vista() const {
        tela::VistaDoSinal v = vistaAoVivo();
        v.amostraDaVista = kAmostras / 2;
        v.trecho = historico.trechoDe(v.amostraDaVista);
        v.vistaPosicionada = true;
        v.seguindo = false;
        return v;
    }
};

TEST(TendenciaNaTela, MedidasDoPerfilLigadasOuAsPadrao) {
    SinalDePulsos s;
    const nucleo::AjustesAquisicao& gravado = s.trecho().ajustes;
    // Sem lista: as padrão do canal do disparo (pulso alto na subida, intervalo).
    EXPECT_EQ(tela::chavesDesejadas(s.perfil, gravado), (nucleo::ChavesDeTendencia{{0, 2}, {0, 3}}));
    // As do perfil só com o canal ligado no perfil e no trecho, na ordem.
    s.perfil.tendencias = {{1, 6}, {0, 4}, {0, 7}};
    EXPECT_EQ(tela::chavesDesejadas(s.perfil, gravado), (nucleo::ChavesDeTendencia{{0, 4}, {0, 7}}));
    s.perfil.canais[1].ligado = true;  // ligado no perfil, desligado no que foi gravado
    EXPECT_EQ(tela::chavesDesejadas(s.perfil, gravado), (nucleo::ChavesDeTendencia{{0, 4}, {0, 7}}));
    const SinalDePulsos semCh1(false);
    EXPECT_TRUE(tela::chavesDesejadas(semCh1.perfil, semCh1.trecho().ajustes).empty());
}

TEST(TendenciaNaTela, MedidaQueFicaNaListaGuardaOsPontos) {
    SinalDePulsos s;
    s.perfil.tendencias = {{0, 3}};
    const tela::VistaDoSinal v = s.vista();
    std::vector<nucleo::Tendencia> lista;
    while (tela::atualizarTendencias(v, s.trecho(), lista, 1000.0)) {
    }
    ASSERT_EQ(lista.size(), 1u);
    const nucleo::PontosDeTendencia pontos = lista[0].pontos;
    ASSERT_GT(pontos.size(), 900u);
    EXPECT_NEAR(pontos[10].valor, 0.01, 1e-9);

    // Outra medida na frente: a de intervalo passa com os pontos, a nova começa vazia.
    s.perfil.tendencias = {{0, 6}, {0, 3}};
    tela::atualizarTendencias(v, s.trecho(), lista, 0.0);  // sem orçamento: só refaz a lista
    ASSERT_EQ(tela::chavesDe(lista), s.perfil.tendencias);
    EXPECT_TRUE(lista[0].pontos.empty());
    EXPECT_EQ(lista[1].pontos, pontos);
}

// Um quadro do ImGui sem janela com a tela ocupando 1200 x 600 pixels.
struct TelaSemApp {
    SinalDePulsos sinal;
    std::vector<nucleo::Tendencia> tendencias;
    bool calculando = false;
    bool tudo = false;
    double periodo = 5.0;
    double inicio = 0.0;
    double fim = 30.0;
    tela::TrechoDaTendencia trecho;
    std::uint64_t amostra = 0;
    std::vector<double> xs, ys;
    tela::AcoesDaTela acoes;
    struct Pedido {
        double tempo, largura;
    };
    std::vector<Pedido> pedidos;

    TelaSemApp() {
        criarImGuiSemJanela(ImVec2(1200.0f, 600.0f));
        grafico::criarContexto();
        sinal.perfil.tendencias = {{0, 3}};
        acoes.irParaMomento = [this](const nucleo::TrechoHist& g, double t, double w) {
            EXPECT_EQ(&g, &sinal.trecho());
            pedidos.push_back({t, w});
        };
    }
    ~TelaSemApp() {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }

    void quadro(ImVec2 mouse, bool apertado) {
        quadroNaJanela(ImVec2(1200.0f, 600.0f), mouse, apertado, [&] {
            const tela::VistaDoSinal v = sinal.vista();
            if (const nucleo::TrechoHist* g = tela::trechoEmVista(v))
                calculando = tela::atualizarTendencias(v, *g, tendencias, 1000.0);
            const tela::EstadoDaTendencia e{&tendencias, &calculando, &tudo,   &periodo,
                                            &inicio,     &fim,        &trecho, &amostra, &sinal.perfil.tendencias};
            tela::desenharTelaTendencia(v, acoes, e, 1200.0f, 600.0f, nullptr, &xs, &ys);
        });
    }
};

TEST(TendenciaNaTela, CliqueNumPontoAbreOMomentoEArrastarDesloca) {
    TelaSemApp t;
    const ImVec2 mouse(700.0f, 300.0f);
    t.quadro(mouse, false);
    t.quadro(mouse, false);
    // Parado no meio do trecho com 5 s escolhidos: 2,5 .. 7,5 s.
    EXPECT_DOUBLE_EQ(t.inicio, 2.5);
    EXPECT_DOUBLE_EQ(t.fim, 7.5);
    t.quadro(mouse, true);
    t.quadro(mouse, false);
    ASSERT_EQ(t.pedidos.size(), 1u);
    const nucleo::PontosDeTendencia& pontos = t.tendencias[0].pontos;
    const auto achado = nucleo::buscarPontoNoTempo(pontos.begin(), pontos.end(), t.pedidos[0].tempo);
    ASSERT_NE(achado, pontos.end());
    EXPECT_EQ(achado->tempo, t.pedidos[0].tempo);  // o tempo de um ponto, perto do mouse
    EXPECT_GT(achado->tempo, 2.5 + 0.5 * 5.0 * 0.9);
    EXPECT_LT(achado->tempo, 7.5);
    EXPECT_DOUBLE_EQ(t.pedidos[0].largura, achado->valor);  // intervalo: o próprio valor

    // Arrastar 12 pixels para a esquerda não é clique: a faixa anda para depois.
    t.quadro(mouse, true);
    t.quadro(ImVec2(mouse.x - 12.0f, mouse.y), true);
    t.quadro(ImVec2(mouse.x - 12.0f, mouse.y), false);
    EXPECT_EQ(t.pedidos.size(), 1u);
    EXPECT_GT(t.inicio, 2.5);
    EXPECT_DOUBLE_EQ(t.fim - t.inicio, 5.0);
    EXPECT_DOUBLE_EQ(t.periodo, 5.0);
}

TEST(TendenciaNaTela, SemTrechoNaoMedeNada) {
    TelaSemApp t;
    t.sinal.historico.limpar();
    t.quadro(ImVec2(700.0f, 300.0f), false);
    EXPECT_TRUE(t.tendencias.empty() || t.tendencias[0].pontos.empty());
    EXPECT_EQ(t.trecho, tela::TrechoDaTendencia{});
}

TEST(TendenciaNaTela, MomentoPoeAVistaDaAppNaVoltaComMargens) {
    sintetico::AppSintetico s;
    sintetico::trecho(s.h(), 1e5, 200000, 100);
    const nucleo::TrechoHist& g = s.h().trechos().back();
    s.janela(0.1, 0.5);
    s.app.seguindo = true;
    s.app.irParaMomento(g, 1.0, 0.08);  // 750 rpm: uma volta de 80 ms
    EXPECT_FALSE(s.app.seguindo);
    EXPECT_TRUE(s.app.vistaPosicionada);
    EXPECT_EQ(s.app.amostraDaVista, g.primeiro + 100000);
    EXPECT_DOUBLE_EQ(s.app.inicioDaJanela, -0.02);
    EXPECT_DOUBLE_EQ(s.app.fimDaJanela, 0.1);
    // Um momento curto volta à janela do perfil.
    s.app.irParaMomento(g, 0.5, 0.01);
    EXPECT_EQ(s.app.amostraDaVista, g.primeiro + 50000);
    EXPECT_DOUBLE_EQ(s.app.inicioDaJanela, -0.05);
    EXPECT_DOUBLE_EQ(s.app.fimDaJanela, 0.05);
}

}  // namespace
