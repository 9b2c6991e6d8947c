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
