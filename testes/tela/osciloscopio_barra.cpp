// A barra de cima: as escolhas e os passos do tempo na tela, o texto do indicador da
// fonte, a troca da fonte e o tema guardado.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/relogio.h"
#include "tela/osciloscopio/barra.h"
#include "tela/osciloscopio/barra_apertada.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/janelas_da_barra.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

bool perto(double a, double b) { return std::fabs(a / b - 1.0) < 1e-9; }

TEST(BarraDeCima, EscolhasDoTempoNaTela) {
    const std::vector<double> normal = tela::janelasDaBarra(false, 100.0);
    ASSERT_EQ(normal.size(), 18u);  // 100 us ... 50 s
    EXPECT_TRUE(perto(normal.front(), 1e-4));
    EXPECT_TRUE(perto(normal[1], 2e-4));
    EXPECT_TRUE(perto(normal[2], 5e-4));
    EXPECT_TRUE(perto(normal.back(), 50.0));

    const std::vector<double> rapido = tela::janelasDaBarra(true, 0.001);
    ASSERT_EQ(rapido.size(), 12u);  // 100 ns ... 500 us
    EXPECT_TRUE(perto(rapido.front(), 1e-7));
    EXPECT_TRUE(perto(rapido.back(), 5e-4));

    // A janela máxima corta a lista, com folga de 0,1 %.
    EXPECT_TRUE(perto(tela::janelasDaBarra(false, 10.005).back(), 10.0));
    EXPECT_TRUE(perto(tela::janelasDaBarra(false, 9.98).back(), 5.0));
    EXPECT_TRUE(tela::janelasDaBarra(false, 5e-5).empty());
}

TEST(BarraDeCima, PassosDoTempoNaTela) {
    const std::vector<double> lista = tela::janelasDaBarra(false, 100.0);
    // Fora da lista: nenhum item marcado; "-" vai a 20 ms e "+" a 50 ms.
    for (const double v : lista) EXPECT_FALSE(tela::janelaEscolhida(0.03, v)) << v;
    EXPECT_TRUE(perto(*tela::janelaMenor(lista, 0.03), 0.02));
    EXPECT_TRUE(perto(*tela::janelaMaior(lista, 0.03), 0.05));
    // Perto de um item (menos de 1 %) ele fica marcado, e os passos pulam para os vizinhos.
    EXPECT_TRUE(tela::janelaEscolhida(0.0201, 0.02));
    EXPECT_TRUE(perto(*tela::janelaMenor(lista, 0.02), 0.01));
    EXPECT_TRUE(perto(*tela::janelaMaior(lista, 0.02), 0.05));
    // Nas pontas o botão fica desligado.
    EXPECT_FALSE(tela::janelaMenor(lista, 1e-4));
    EXPECT_FALSE(tela::janelaMaior(lista, 50.0));
    EXPECT_FALSE(tela::janelaMenor({}, 1.0));
    EXPECT_TRUE(perto(*tela::janelaMaior(lista, 1e-6), 1e-4));
}

TEST(BarraDeCima, TextoDoIndicadorEncurtadoSemPartirCaractere) {
    const std::string sessenta(60, 'a');
    EXPECT_EQ(tela::encurtarTexto(sessenta), std::string(20, 'a') + "..." + std::string(4, 'a'));
    EXPECT_EQ(tela::encurtarTexto(std::string(48, 'b')), std::string(48, 'b'));
    // "ç" nos bytes 19 e 20 (o corte do começo cai no 20) e "ã" nos 55 e 56 (o do fim, no 56).
    const std::string texto = std::string(19, 'x') + "ç" + std::string(34, 'y') + "ã" + "zzz";
    ASSERT_EQ(texto.size(), 60u);
    EXPECT_EQ(tela::encurtarTexto(texto), std::string(19, 'x') + "..." + "ãzzz");
    const std::string outro = std::string(18, 'x') + "ç" + std::string(36, 'y') + "ãz";
    EXPECT_EQ(tela::encurtarTexto(outro), std::string(18, 'x') + "ç..." + "yãz");
}

// O plano da barra estreita, passo a passo, sobre larguras inventadas (S = 1): cada passo
// só entra quando o anterior não basta, e com tudo cabendo nada muda.
TEST(BarraDeCima, PlanoDaBarraQueNaoCabe) {
    tela::MedidasDaBarra m;
    m.inicio = 14.0f;
    m.botaoDeTelas = 26.0f;
    m.nome = 70.0f;
    m.recuo = 10.0f;
    m.recuoMenor = 5.0f;
    m.perfilPrefixo = 50.0f;
    m.perfilNome = 200.0f;
    m.meioTextos = 600.0f;
    m.meioBotoes = 12;
    m.meioFixo = 400.0f;
    m.meioComOTexto = 215.0f;
    m.rotulo = 200.0f;
    m.rotuloCurto = 70.0f;
    m.indicadorTexto = 300.0f;
    // Até o fim do meio: 14 + 26 + 12 + (70 + 24) + (50 + 600 + 215) + 2 x 10 x 13 + 400 + 200 =
    // 1871; a ponta pede 18 + 200 (ou 70) + 22 + 300, e os passos, 10 antes dela.
    struct Caso {
        float limite;
        bool curto, semNome, recuoMenor;
        float texto;
        float perfil, indicador;
        bool cabe;
    };
    const Caso casos[] = {
        {2411.0f, false, false, false, 1.0f, 200.0f, 300.0f, true},       // cabe como sempre
        {2281.0f, true, false, false, 1.0f, 200.0f, 300.0f, true},        // "Simulação"
        {2241.0f, true, false, false, 1.0f, 200.0f, 250.0f, true},        // o mais comprido perde antes
        {2141.0f, true, false, false, 1.0f, 175.0f, 175.0f, true},        // depois os dois
        {1900.0f, true, true, false, 1.0f, 101.5f, 101.5f, true},         // sem o nome
        {1800.0f, true, true, true, 1.0f, 116.5f, 116.5f, true},          // recuo menor
        {1650.0f, true, true, true, 14.0f / 16.0f, 99.94f, 99.94f, true},  // texto de 14 px
        {1500.0f, true, true, true, 12.0f / 16.0f, 83.38f, 83.38f, true},  // texto de 12 px
        {1350.0f, true, true, true, 12.0f / 16.0f, 70.0f, 70.0f, false},  // nem assim: o mínimo
    };
    for (const Caso& c : casos) {
        m.limite = c.limite;
        const tela::PlanoDaBarra p = tela::planejarBarra(m);
        EXPECT_EQ(p.rotuloCurto, c.curto) << c.limite;
        EXPECT_EQ(p.semNome, c.semNome) << c.limite;
        EXPECT_EQ(p.recuoMenor, c.recuoMenor) << c.limite;
        EXPECT_FLOAT_EQ(p.texto, c.texto) << c.limite;
        EXPECT_NEAR(p.perfilNome, c.perfil, 0.05f) << c.limite;
        EXPECT_NEAR(p.indicadorTexto, c.indicador, 0.05f) << c.limite;
        EXPECT_EQ(p.cabe, c.cabe) << c.limite;
    }
}

// A troca da fonte pelo popup, com as operações anotadas.
struct TrocaDeFonte {
    std::vector<std::string> feito;
    std::optional<tela::Confirmacao> pedido;
    tela::AcoesDaBarra acoes;
    nucleo::Historico vivo{12};
    tela::VistaDoSinal vista;

    TrocaDeFonte() {
        acoes.fecharArquivo = [this] { feito.push_back("fechar"); };
        acoes.trocarFonte = [this](bool demo) { feito.push_back(demo ? "demonstração" : "aparelho"); };
        acoes.tela.pedirConfirmacao = [this](std::string p, std::string d, std::string b, std::function<void()> a) {
            pedido = tela::Confirmacao{std::move(p), std::move(d), std::move(b), {}, std::move(a), {}, false};
        };
        vista.historicoAoVivo = &vivo;
    }
};

TEST(BarraDeCima, TrocaDaFonteNaHoraOuComConfirmacao) {
    TrocaDeFonte t;
    t.vista.demonstracao = false;
    tela::escolherFonte(false, t.vista, t.acoes);  // a que já está em uso: nada
    EXPECT_TRUE(t.feito.empty());
    EXPECT_FALSE(t.pedido);

    tela::escolherFonte(true, t.vista, t.acoes);  // histórico vazio: na hora
    EXPECT_EQ(t.feito, (std::vector<std::string>{"fechar", "demonstração"}));
    EXPECT_FALSE(t.pedido);

    t.feito.clear();
    t.vista.demonstracao = true;
    t.vivo.novoTrecho(1e6, 0.0, 0, {});
    const std::vector<std::uint8_t> amostras(10, 1);
    t.vivo.acrescentar({amostras.data(), nullptr, nullptr, nullptr}, amostras.size());
    tela::escolherFonte(false, t.vista, t.acoes);
    EXPECT_TRUE(t.feito.empty());
    ASSERT_TRUE(t.pedido);
    EXPECT_EQ(t.pedido->pergunta, "Usar o aparelho Hantek");
    EXPECT_EQ(t.pedido->detalhe,
              "Trocar a fonte do sinal apaga o histórico guardado até agora. O que ainda não foi salvo se perde.");
    EXPECT_EQ(t.pedido->botao1, "Apagar e trocar");
    t.pedido->acao1();
    EXPECT_EQ(t.feito, (std::vector<std::string>{"fechar", "aparelho"}));
}

TEST(BarraDeCima, TemaSoGravadoComPersistencia) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    std::filesystem::create_directories(o.pastaDeDados);
    {
        tela::App app(o, {nullptr, nullptr});
        app.pref_grafico_claro = true;
        app.salvarConfiguracaoSePersistente();
    }
    EXPECT_FALSE(std::filesystem::exists(o.pastaDeDados / "painel.txt"));
    o.persistir = true;
    tela::App app(o, {nullptr, nullptr});
    app.pref_grafico_claro = true;
    app.salvarConfiguracaoSePersistente();
    EXPECT_NE(PastaDoApp::ler(o.pastaDeDados / "painel.txt").find("pref_grafico_claro=1"), std::string::npos);
}

}  // namespace
