// O quadro e o diálogo de confirmação num contexto do ImGui sem janela.
#include <gtest/gtest.h>

#include <imgui.h>

#include "testes/tela/quadro_sem_janela.h"

namespace {

// Drives the app's message and its confirmation dialog frame by frame, with a key pressed in a
// chosen frame and a clock the test moves by hand. A request from pedirEscolha or pedirConfirmacao
// is only stored, and the next quadro() opens it, so the dialog tests draw one frame before they
// send a key.
TEST_F(QuadroSemJanela, MensagemSomeDepoisDoSeuTempo) {
    app.mensagem("Perfil salvo: X", false);
    quadro();
    EXPECT_EQ(app.textoMensagem, "Perfil salvo: X");
    relogio.ms = 55'999;  // 55 s ainda não passa de 55
    quadro();
    EXPECT_FALSE(app.textoMensagem.empty());
    relogio.ms = 56'000;
    quadro();
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST_F(QuadroSemJanela, DuasAcoesComEnterDoTecladoNumerico) {
    int rodou = 0;
    app.pedirEscolha("Pergunta", "Detalhe", "Um", "Dois", [&] { rodou = 1; }, [&] { rodou = 2; });
    quadro();
    ASSERT_TRUE(app.confirmacao);
    EXPECT_TRUE(app.confirmacao->aberto);
    quadro(ImGuiKey_KeyPadEnter);
    EXPECT_EQ(rodou, 1);
    EXPECT_FALSE(app.confirmacao);
}

TEST_F(QuadroSemJanela, UmaAcaoNaoRodaComEnterEEscapeCancela) {
    int rodou = 0;
    app.pedirConfirmacao("Apagar", "Tudo some", "Apagar e começar de novo", [&] { ++rodou; });
    quadro();
    quadro(ImGuiKey_Enter);
    quadro(ImGuiKey_KeyPadEnter);
    // With a single action neither Enter key may run it, so a stray key press cannot erase
    // anything; the dialog just stays open.
    EXPECT_EQ(rodou, 0);
    ASSERT_TRUE(app.confirmacao);
    quadro(ImGuiKey_Escape);
    EXPECT_EQ(rodou, 0);
    EXPECT_FALSE(app.confirmacao);
}

TEST_F(QuadroSemJanela, AcaoQuePedeOutraConfirmacaoAbreNoQuadroSeguinte) {
    int rodou = 0;
    app.pedirEscolha("Primeira", "", "Seguir", "Outra", [&] {
        app.pedirConfirmacao("Segunda", "", "Sim", [&] { rodou = 2; });
    }, [] {});
    quadro();
    quadro(ImGuiKey_Enter);
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Segunda");
    // The second request is made while the first dialog is being answered. It must survive that
    // closing and wait, still unopened, for the next frame.
    EXPECT_FALSE(app.confirmacao->aberto);
    quadro();
    EXPECT_TRUE(app.confirmacao->aberto);
    EXPECT_EQ(rodou, 0);
}

TEST_F(QuadroSemJanela, PedidoNovoNoMesmoQuadroDescartaOAnterior) {
    int rodou = 0;
    app.pedirEscolha("A", "", "Um", "Dois", [&] { rodou = 1; }, [&] { rodou = 2; });
    app.pedirEscolha("B", "", "Três", "Quatro", [&] { rodou = 3; }, [&] { rodou = 4; });
    quadro();
    quadro(ImGuiKey_Enter);
    EXPECT_EQ(rodou, 3);
}

}  // namespace
