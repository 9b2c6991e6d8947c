// A janela "Atualização do Ondaris" num quadro sem janela do sistema.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "configuracoes/tela_janela_atualizacao.h"
#include "configuracoes/textos.h"
#include "testes/configuracoes/clique_no_item.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

using tela::PedidoDaAtualizacao;

// Draws the update window in offscreen ImGui frames and checks its layout, the requests its
// buttons return and when it closes. Each frame derives the content from the current state and
// lock flag, then passes it to the window with the state, the parsed notes and the open flag.
// These values persist between frames, so tests drive the window by changing them and clicking by
// label. A request is kept only when it is not `nada`, which means a test must reset it before
// checking another click.
class JanelaAtualizacao : public testing::Test {
protected:
    JanelaAtualizacao() { criarImGuiSemJanela(ImVec2(1280.0f, 720.0f)); }
    ~JanelaAtualizacao() override { ImGui::DestroyContext(); }

    void desenhar() {
        ImGui::NewFrame();
        const tela::ConteudoDaAtualizacao c = tela::conteudoDaAtualizacao(estado, tela::kVersaoDoPrograma, bloqueada);
        const PedidoDaAtualizacao p = tela::desenharJanelaAtualizacao(estado, c, lidas, aberta, nullptr, nullptr);
        if (p != PedidoDaAtualizacao::nada) pedido = p;
        ImGui::Render();
    }
    bool clicar(const char* rotulo) {
        return clicarNoItem("###atualizacao", rotulo, [this] { desenhar(); });
    }

    tela::EstadoAtualizacao estado;
    tela::NovidadesDaAtualizacao lidas;
    bool bloqueada = false;
    bool aberta = true;
    PedidoDaAtualizacao pedido = PedidoDaAtualizacao::nada;
};

TEST_F(JanelaAtualizacao, CentradaComAlturaLimitadaEAsNovidadesLidasUmaVez) {
    estado.estado = tela::atualizacao::haVersaoNova;
    estado.versaoRemota = "1.26.0";
    estado.total = 48'200'000;
    estado.novidades = "## 1.26.0 (01/01/2027)\n- Novo\n## 1.25.1 (10/12/2026)\n- Velho\n";
    desenhar();
    desenhar();
    // ImGui takes the window identity from `###` onwards, so the lookup works whatever title is
    // shown before it.
    const ImGuiWindow* w = ImGui::FindWindowByName("###atualizacao");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->Name, "Atualização do Ondaris###atualizacao");
    EXPECT_FLOAT_EQ(w->Size.x, 720.0f);
    EXPECT_FLOAT_EQ(w->Size.y, 600.0f);
    // The centre of the window must fall at half of the 1280-pixel width: 280 + 720 / 2 = 640.
    EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x / 2.0f, 640.0f);
    // Só a seção acima da versão em uso, lida uma vez só.
    ASSERT_EQ(lidas.secoes.size(), 2u);
    // Compares addresses rather than contents: asking twice with the same text must give back the
    // same vector.
    const std::vector<tela::Secao>* antes = &lidas.de(estado.novidades);
    EXPECT_EQ(&lidas.de(estado.novidades), antes);
    EXPECT_EQ(lidas.texto, estado.novidades);
}

TEST_F(JanelaAtualizacao, BaixarCancelarEFecharSemCancelar) {
    estado.estado = tela::atualizacao::haVersaoNova;
    estado.versaoRemota = "1.26.0";
    ASSERT_TRUE(clicar("Baixar a atualização"));
    EXPECT_EQ(pedido, PedidoDaAtualizacao::baixar);

    estado.estado = tela::atualizacao::baixando;
    // Clears the earlier `baixar`, so that the next expectation depends on this click alone.
    pedido = PedidoDaAtualizacao::nada;
    ASSERT_TRUE(clicar("Cancelar o download"));
    EXPECT_EQ(pedido, PedidoDaAtualizacao::cancelar);
    EXPECT_TRUE(aberta);

    estado.estado = tela::atualizacao::falhou;
    estado.erro = "cancelado";
    pedido = PedidoDaAtualizacao::nada;
    // Dismissing after a failure closes the window and must not produce a request.
    ASSERT_TRUE(clicar("Agora não"));
    EXPECT_FALSE(aberta);
    EXPECT_EQ(pedido, PedidoDaAtualizacao::nada);
}

TEST_F(JanelaAtualizacao, InstalarSoSemGravacao) {
    estado.estado = tela::atualizacao::instaladorPronto;
    estado.versaoRemota = "1.26.0";
    bloqueada = true;
    // The result is left unchecked here because what matters while blocked is that no request
    // comes out, whether or not the item could be clicked.
    clicar("Instalar agora");
    EXPECT_EQ(pedido, PedidoDaAtualizacao::nada);
    bloqueada = false;
    ASSERT_TRUE(clicar("Instalar agora"));
    EXPECT_EQ(pedido, PedidoDaAtualizacao::instalar);
    ASSERT_TRUE(clicar("Depois"));
    EXPECT_FALSE(aberta);
}

}  // namespace
