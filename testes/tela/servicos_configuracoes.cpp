// Tabela das linhas coloridas e abas das configurações.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "configuracoes/atualizador.h"
#include "configuracoes/item_regua.h"
#include "configuracoes/tela_config.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Rows are found by index, so reordering the table changes which key and orientation each index
// gives. Both arrays below run in parallel with it.
TEST(ItemRegua, DezLinhasComAsChavesDoPainel) {
    const char* chaves[] = {"tempo", "angulo", "tensao", "limite", "disparo",
                            "instante", "escala_graus", "cilindros", "marcas_graus", "marcas"};
    const bool verticais[] = {true, true, false, false, false, true, true, true, true, true};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tela::itemRegua(i).chave, chaves[i]) << i;
        EXPECT_EQ(tela::itemRegua(i).vertical, verticais[i]) << i;
        EXPECT_FALSE(tela::itemRegua(i).rotulo.empty());
    }
    EXPECT_EQ(tela::itemRegua(0).rotulo, "Réguas de tempo (T1 e T2)");
    EXPECT_EQ(tela::itemRegua(9).rotulo, "Marcas (tecla N)");
    // Comparing addresses shows that an index outside 0..9 falls back to the first row itself, and
    // that the function returns a reference to it, not a copy.
    EXPECT_EQ(&tela::itemRegua(-1), &tela::itemRegua(0));
    EXPECT_EQ(&tela::itemRegua(10), &tela::itemRegua(0));
}

// Opções de um início interativo sem gravar nada, sem procurar atualizações.
tela::OpcoesDeInicio interativo(const PastaDoApp& pasta) {
    tela::OpcoesDeInicio o = pasta.opcoes();
    // A local path that is never created keeps the lookup off the network. The final slash is
    // needed because file names are appended directly.
    o.enderecoAtualizacao = "file://" + (pasta.raiz / "sem-servidor").string() + "/";
    return o;
}

TEST(ProcurarAtualizacoes, MensagemSoQuandoOUsuarioPede) {
    PastaDoApp pasta;
    tela::App app(interativo(pasta), {nullptr, nullptr});
    ASSERT_TRUE(app.atualizador);
    app.procurarAtualizacoes(false);
    EXPECT_TRUE(app.textoMensagem.empty());
    app.procurarAtualizacoes(true);
    EXPECT_EQ(app.textoMensagem, "Procurando atualizações...");
    EXPECT_FALSE(app.mensagemDeErro);
    // With no updater there is nothing to start, so even a request from the user leaves the
    // message empty.
    app.atualizador.reset();
    app.textoMensagem.clear();
    app.procurarAtualizacoes(true);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(TelaConfig, NoPrimeiroQuadroEscolheAAbaDaLinhaDeComando) {
    // The ImGui context has to outlive the App, hence the inner scope and the destruction after
    // it.
    criarImGuiSemJanela(ImVec2(1200.0f, 800.0f));
    {
        PastaDoApp pasta;
        tela::OpcoesDeInicio o = interativo(pasta);
        o.abaConfig = 1;
        tela::App app(o, {nullptr, nullptr});
        app.abasConfig = {};
        auto quadro = [&] {
            ImGui::NewFrame();
            ImGui::Begin("tela");
            app.telaConfig(ImVec2(800.0f, 600.0f));
            ImGui::End();
            ImGui::Render();
        };
        // Two frames, because ImGui may show a tab selected by code only in the frame after the
        // request.
        quadro();
        quadro();
        EXPECT_EQ(app.abasConfig.mostrada, 1);
        EXPECT_FALSE(app.abasConfig.primeiroQuadro);
        app.abaConfigPedida = 2;
        quadro();
        quadro();
        EXPECT_EQ(app.abasConfig.mostrada, 2);
        // The request is used once and goes back to -1; otherwise it would keep forcing the tab on
        // the user.
        EXPECT_EQ(app.abaConfigPedida, -1);
    }
    ImGui::DestroyContext();
}

}  // namespace
