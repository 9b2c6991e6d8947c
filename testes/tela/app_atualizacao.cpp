// O botão de atualização e "Instalar agora" na App, contra um servidor HTTPS local: as
// mensagens de cada consulta, a falha de download dita uma vez, e o instalador
// conferido que chega à função de entrada e roda uma vez depois da App fechada.
#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "configuracoes/atualizador.h"
#include "configuracoes/instalador.h"
#include "testes/fixturas/servidor_de_atualizacao.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

namespace estado = tela::atualizacao;

tela::EstadoAtualizacao esperarSair(const tela::Atualizador& a, std::int32_t de) {
    tela::EstadoAtualizacao e = a.estadoAtual();
    for (int i = 0; i < 4000 && e.estado == de; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        e = a.estadoAtual();
    }
    return e;
}

// O botão num quadro sem janela.
class BotaoDeAtualizacao : public testing::Test {
protected:
    BotaoDeAtualizacao() { criarImGuiSemJanela(ImVec2(1200.0f, 800.0f)); }
    ~BotaoDeAtualizacao() override { ImGui::DestroyContext(); }
    void SetUp() override { ASSERT_TRUE(servidor.pronto()); }

    void consultar(const std::string& versao, bool pedido) {
        servidor.publicarVersao(versao, "x.run", "instalador");
        app.atualizador = std::make_unique<tela::Atualizador>(servidor.base());
        app.atualizador->consultar("1.25.1", pedido);
        esperarSair(*app.atualizador, estado::procurando);
    }
    void quadro() {
        ImGui::NewFrame();
        ImGui::Begin("barra");
        app.botaoAtualizacao();
        ImGui::End();
        ImGui::Render();
    }
    // Um download que não confere (o servidor troca o instalador) e o quadro seguinte.
    void downloadQueFalha() {
        servidor.publicar("x.run", "INSTALADOR");  // mesmo tamanho, outro SHA-256
        app.atualizador->baixar();
        EXPECT_EQ(esperarSair(*app.atualizador, estado::baixando).estado, estado::falhou);
        app.textoMensagem.clear();
        quadro();
    }

    ServidorDeAtualizacao servidor;
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
};

TEST_F(BotaoDeAtualizacao, EmDiaDizUmaVezSeOUsuarioPediu) {
    consultar("1.25.1", true);
    quadro();
    EXPECT_EQ(app.textoMensagem, "Você já tem a versão mais nova (1.25.1)");
    EXPECT_EQ(app.atualizador->estadoAtual().estado, estado::parado);
    app.textoMensagem.clear();
    quadro();
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST_F(BotaoDeAtualizacao, VersaoNovaAbreAJanelaUmaVezSoPedida) {
    consultar("1.26.0", false);  // ao abrir o programa: só o botão
    quadro();
    EXPECT_FALSE(app.janelaAtualizacaoAberta);
    app.atualizador->consultar("1.25.1", true);
    quadro();
    EXPECT_TRUE(app.janelaAtualizacaoAberta);
    app.janelaAtualizacaoAberta = false;  // fechada: não abre de novo para a mesma versão
    quadro();
    EXPECT_FALSE(app.janelaAtualizacaoAberta);
}

TEST_F(BotaoDeAtualizacao, ConsultaQueFalhaSoDizQuandoPedida) {
    for (const bool pedido : {false, true}) {
        app.atualizador = std::make_unique<tela::Atualizador>(servidor.base("nada/"));
        app.atualizador->consultar("1.25.1", pedido);
        esperarSair(*app.atualizador, estado::procurando);
        app.textoMensagem.clear();
        quadro();
        EXPECT_EQ(app.textoMensagem, pedido ? "Não consegui procurar atualizações: o servidor respondeu 404" : "");
        EXPECT_EQ(app.mensagemDeErro, pedido);
        EXPECT_EQ(app.atualizador->estadoAtual().estado, estado::parado);
    }
}

TEST_F(BotaoDeAtualizacao, DownloadQueFalhaEDitoUmaVezPorFalhaEOBotaoFica) {
    consultar("1.26.0", true);
    quadro();
    app.janelaAtualizacaoAberta = false;
    downloadQueFalha();
    EXPECT_EQ(app.textoMensagem, "Não consegui procurar atualizações: o arquivo baixado não confere (SHA-256 diferente)");
    EXPECT_TRUE(app.mensagemDeErro);
    for (int i = 0; i < 3; ++i) {
        app.textoMensagem.clear();
        quadro();
        EXPECT_TRUE(app.textoMensagem.empty());
    }
    EXPECT_EQ(app.atualizador->estadoAtual().estado, estado::falhou);  // o botão e "Tentar de novo" ficam
    EXPECT_EQ(app.atualizador->estadoAtual().versaoRemota, "1.26.0");

    downloadQueFalha();  // outra falha: dita de novo, uma vez
    EXPECT_FALSE(app.textoMensagem.empty());

    // Com a janela aberta a falha aparece nela: nem agora nem depois de fechar.
    app.janelaAtualizacaoAberta = true;
    downloadQueFalha();
    EXPECT_TRUE(app.textoMensagem.empty());
    app.janelaAtualizacaoAberta = false;
    quadro();
    EXPECT_TRUE(app.textoMensagem.empty());
}

// A instalação ao sair, como a função de entrada faz: a App sai, salva, e então o
// instalador conferido começa.
TEST(InstalarAtualizacao, SoOConferidoSalvaSaiERodaUmaVezComOsCincoArgumentos) {
    ServidorDeAtualizacao servidor;
    ASSERT_TRUE(servidor.pronto());
    PastaDoApp pasta;
    const std::filesystem::path registro = pasta.raiz / "argumentos.txt";
    servidor.publicarVersao("1.26.0", "Ondaris-1.26.0.run",
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '" + registro.string() +
                                "'\necho >> '" + registro.string() + "'\n");
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.persistir = true;
    o.interativo = true;
    o.enderecoAtualizacao = servidor.base();
    std::filesystem::create_directories(o.pastaDeDados);
    criarImGuiSemJanela(ImVec2(1200.0f, 800.0f));
    std::optional<tela::App> app;
    app.emplace(o, std::pair<ImFont*, ImFont*>{nullptr, nullptr});
    ASSERT_TRUE(app->atualizador);
    tela::Atualizador& a = *app->atualizador;
    EXPECT_EQ(esperarSair(a, estado::procurando).estado, estado::haVersaoNova);  // a consulta ao abrir

    app->instalarAtualizacao();  // nada conferido ainda
    EXPECT_FALSE(app->pedidos.sair);
    a.baixar();
    const tela::EstadoAtualizacao pronto = esperarSair(a, estado::baixando);
    ASSERT_EQ(pronto.estado, estado::instaladorPronto) << pronto.erro;

    // Um salvamento sem resultado bloqueia.
    std::promise<std::string> salvamento;
    app->tarefaSalvamento = nucleo::Tarefa<std::string>(salvamento.get_future());
    EXPECT_TRUE(app->instalacaoBloqueada());
    app->instalarAtualizacao();
    EXPECT_FALSE(app->pedidos.sair);
    EXPECT_TRUE(app->instaladorBaixado.empty());
    app->tarefaSalvamento = {};
    EXPECT_FALSE(app->instalacaoBloqueada());

    app->instalarAtualizacao();
    EXPECT_TRUE(app->pedidos.sair);
    EXPECT_EQ(app->instaladorBaixado, servidor.pastaDosDownloads() / "Ondaris-1.26.0.run");
    const std::filesystem::path instalador = app->instaladorBaixado;
    EXPECT_FALSE(std::filesystem::exists(registro));  // nada roda com a App aberta
    app.reset();
    ImGui::DestroyContext();
    EXPECT_TRUE(std::filesystem::exists(o.pastaDeDados / "painel.txt"));

    tela::iniciarInstalador(instalador);
    std::string linhas;
    for (int i = 0; i < 500 && linhas.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        linhas = PastaDoApp::ler(registro);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(PastaDoApp::ler(registro), "--silent|--sp-|--suppressmsgboxes|--norestart|--closeapplications|\n");
}

}  // namespace
