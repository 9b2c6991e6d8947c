// O barramento decodificado na tela pela App: capturas de CAN abertas do arquivo, a troca
// de histórico, a vista que segue a leitura ao vivo e a tabela desenhada em quadros de um
// ImGui sem janela.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "analise/medidas/barramento_textos.h"
#include "nucleo/tipo_analise.h"
#include "plataforma/relogio.h"
#include "testes/fixturas/capturas_can.h"
#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using tela::App;

struct AppComBarramento : testing::Test {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    AppComBarramento() { app.ligacao.reset(); }

    void abrir(const std::vector<teste::QuadroCanTeste>& quadros, const std::string& nome) {
        app.abrirCaptura(sinal::gravar(fixtura::capturaCan(quadros), pasta.raiz / nome));
        ASSERT_TRUE(app.historicoDoArquivo) << app.textoMensagem;
    }

    // Quadros até a leitura da vista chegar, como o gráfico faria.
    void decodificar() {
        for (int i = 0; i < 10 && (app.canalDoBarramento < 0 || app.decodificacaoDoBarramento.ocupada()); ++i) {
            app.decodificarBarramento();
            app.decodificacaoDoBarramento.esperar();
        }
        app.decodificarBarramento();
        ASSERT_GE(app.canalDoBarramento, 0);
        ASSERT_FALSE(app.decodificacaoDoBarramento.ocupada());
    }

    static std::vector<teste::QuadroCanTeste> invertidos() {
        std::vector<teste::QuadroCanTeste> q = fixtura::quadrosDeTeste();
        return {q.rbegin(), q.rend()};
    }

    std::vector<std::string> resumos() const {
        std::vector<std::string> r;
        for (const nucleo::MensagemBarramento& m : app.barramento.mensagens) r.push_back(tela::textoDaMensagem(m, true));
        return r;
    }
};

TEST_F(AppComBarramento, CapturaDeCanListaOsQuadros) {
    abrir(fixtura::quadrosDeTeste(), "can.vtl");
    decodificar();
    EXPECT_EQ(app.canalDoBarramento, 0);
    EXPECT_EQ(app.inicioDoBarramento, 0u);
    EXPECT_DOUBLE_EQ(app.taxaDoBarramento, fixtura::kTaxaCan);
    EXPECT_DOUBLE_EQ(app.barramento.taxaDeBits, 500000.0);
    EXPECT_EQ(resumos(), (std::vector<std::string>{
                             "ID 130 · 58 3D 22 07 · ok",
                             "ID 10C · 01 F4 · ok",
                             "ID 2BC · 00 12 34 56 78 9A BC DE · ok",
                             "ID 18DAF110 · 02 10 03 · ok",
                             "ID 130 · 48 3D 22 07 · CRC errado",
                             "ID 18DAF110 · CAN FD (não lida)",
                         }));
    const tela::LeituraNaTela l{&app.barramento, app.perfil.analise.tipo, app.inicioDoBarramento,
                                app.taxaDoBarramento};
    const tela::ResumoDasMensagens r = tela::resumirMensagens(l, app.amostraDaVista, app.inicioDaJanela, app.fimDaJanela);
    EXPECT_EQ(r.naTela.size(), 6u);
    EXPECT_EQ(tela::textoDosErros(r.comErro), "1 com erro.");
    EXPECT_EQ(app.barramento.comErro, 1);
}

TEST_F(AppComBarramento, CanLNoLugarDoCanHDesligadoEInvertido) {
    nucleo::Captura c = fixtura::capturaCan(fixtura::quadrosDeTeste());
    c.perfil.canais[0].ligado = false;
    c.dados[0].clear();
    app.abrirCaptura(sinal::gravar(c, pasta.raiz / "canl.vtl"));
    decodificar();
    EXPECT_EQ(app.canalDoBarramento, 1);
    EXPECT_TRUE(app.chaveDoBarramento.invertido);
    EXPECT_EQ(app.barramento.mensagens.size(), 6u);
    // Sem CAN-H nem CAN-L nada é decodificado.
    c.perfil.canais[1].ligado = false;
    c.dados[1].clear();
    c.perfil.canais[2].ligado = true;
    c.dados[2] = std::vector<std::uint8_t>(c.amostras, 100);
    app.abrirCaptura(sinal::gravar(c, pasta.raiz / "nenhum.vtl"));
    app.decodificarBarramento();
    EXPECT_EQ(app.canalDoBarramento, -1);
    EXPECT_TRUE(app.barramento.mensagens.empty());
    EXPECT_EQ(app.chaveDoBarramento, tela::ChaveBarramento{});
}

TEST_F(AppComBarramento, OutroArquivoComOsMesmosIndicesNaoMostraOsQuadrosDoPrimeiro) {
    abrir(fixtura::quadrosDeTeste(), "a.vtl");
    decodificar();
    ASSERT_EQ(app.barramento.mensagens.size(), 6u);
    app.mensagemSelecionada = app.barramento.mensagens[1].inicio;

    // Os mesmos quadros na ordem inversa: o mesmo tamanho, o mesmo trecho, as mesmas chaves.
    abrir(invertidos(), "b.vtl");
    EXPECT_TRUE(app.barramento.mensagens.empty());
    EXPECT_EQ(app.canalDoBarramento, -1);
    EXPECT_EQ(app.mensagemSelecionada, tela::kNenhumaMensagem);
    decodificar();
    ASSERT_EQ(app.barramento.mensagens.size(), 6u);
    EXPECT_EQ(app.barramento.mensagens[0].estado, "CAN FD (não lida)");
}

TEST_F(AppComBarramento, TarefaDoArquivoAnteriorNaoVale) {
    abrir(fixtura::quadrosDeTeste(), "a.vtl");
    app.decodificarBarramento();  // lança a tarefa sobre o primeiro arquivo
    ASSERT_TRUE(app.decodificacaoDoBarramento.ocupada());
    abrir(invertidos(), "b.vtl");
    decodificar();
    EXPECT_EQ(app.barramento.mensagens[0].estado, "CAN FD (não lida)");
}

TEST_F(AppComBarramento, VistaAoVivoAndaSoAteOndeALeituraChegou) {
    nucleo::Historico& h = *app.historico;
    nucleo::AjustesAquisicao a;
    a.canais[0].ligado = 1;
    h.novoTrecho(1e6, 0.0, 0, a);
    const std::vector<std::uint8_t> v(200000, 100);
    h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    const nucleo::TrechoHist& g = h.trechos().back();
    constexpr std::uint64_t kSemLimite = ~std::uint64_t{0};
    EXPECT_EQ(app.fimDaLeituraAoVivo(g), kSemLimite);  // sem leitura
    app.canalDoBarramento = 0;
    app.chaveDoBarramento = {nucleo::analiseLin, false, g.primeiro, 0, 150000, 100000};
    EXPECT_EQ(app.fimDaLeituraAoVivo(g), 150000u);
    app.chaveDoBarramento.primeiraDoTrecho = g.primeiro + 1;  // de outro trecho
    EXPECT_EQ(app.fimDaLeituraAoVivo(g), kSemLimite);

    // Muito para trás (a vista voltou a seguir): não segura a vista.
    const std::vector<std::uint8_t> mais(1'100'000, 100);
    h.acrescentar({mais.data(), nullptr, nullptr, nullptr}, mais.size());
    app.chaveDoBarramento.primeiraDoTrecho = g.primeiro;
    EXPECT_EQ(app.fimDaLeituraAoVivo(h.trechos().back()), kSemLimite);
}

// A tabela e a faixa em quadros inteiros, com o gráfico e o painel da direita.
class TabelaNaTela : public AppComBarramento {
protected:
    void quadro() { quadroDaApp(app); }
    plataforma::RelogioFalso relogio{50'000, 0.0};
    ImGuiERelogioDeTeste semJanela{relogio};
};

TEST_F(TabelaNaTela, QuadrosComACapturaAberta) {
    abrir(fixtura::quadrosDeTeste(), "can.vtl");
    for (int i = 0; i < 20 && (app.canalDoBarramento < 0 || app.decodificacaoDoBarramento.ocupada()); ++i) {
        quadro();
        app.decodificacaoDoBarramento.esperar();
    }
    quadro();
    EXPECT_EQ(app.barramento.mensagens.size(), 6u);
}

// A tabela com a vista andando a cada quadro, como ao vivo (o tempo de cada linha muda):
// o clique numa linha escolhe a mensagem e a centra.
TEST_F(AppComBarramento, CliqueNumaLinhaComAVistaAndando) {
    abrir(fixtura::quadrosDeTeste(), "can.vtl");
    decodificar();
    criarImGuiSemJanela(ImVec2(600.0f, 600.0f));
    const ImVec2 tamanho(600.0f, 600.0f);
    ImVec2 linha2(0.0f, 0.0f);
    const auto quadro = [&](bool apertado) {
        app.amostraDaVista += 3;  // outro tempo em cada linha
        quadroNaJanela(tamanho, linha2, apertado, [&] {
            app.tabelaBarramento();
            const ImGuiTable* t = ImGui::TableFindByID(ImGui::GetID("mensagens"));
            ASSERT_NE(t, nullptr);
            const float altura = ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().CellPadding.y;
            linha2 = ImVec2(t->InnerWindow->Pos.x + 20.0f, t->InnerWindow->Pos.y + 2.5f * altura);
        });
    };
    quadro(false);
    quadro(false);  // o mouse já sobre a segunda linha
    const std::uint64_t segunda = app.inicioDoBarramento + app.barramento.mensagens[1].inicio;
    quadro(true);  // vale ao apertar: solto, a linha já teria subido ao vivo
    EXPECT_EQ(app.mensagemSelecionada, segunda);
    EXPECT_EQ(app.amostraDaVista, segunda);
    EXPECT_LT(app.inicioDaJanela, 0.0);
    EXPECT_GT(app.fimDaJanela, 0.0);
    ImGui::DestroyContext();
}

}  // namespace
