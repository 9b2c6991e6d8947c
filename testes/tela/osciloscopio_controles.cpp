// Controles pequenos: o número opcional (texto e campo), a fila de botões à direita, o
// texto da ponta, o diálogo de confirmação e o selo do vigia.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analise/medidas/vigia.h"
#include "plataforma/relogio.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/numero_opcional.h"
#include "tela/seletor_ponta.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

// Checks the small controls at two levels. The functions that read and write numbers and probe
// text get literal values and need no ImGui. Those that depend on focus, cursor or style run in a
// bare ImGui context that the fixture creates and destroys around each test. The last tests send
// keys and mouse clicks through whole App frames; an input takes effect over successive frames
// there, so the number and order of quadro() calls matter.
TEST(NumeroOpcional, TextoDigitado) {
    // Comma and point read alike, trailing text is dropped, and finite values are held within
    // ±100000, so 250000 gives 100000. Text without a number gives nullopt, and so do nan, inf and
    // the overflowing -1e999, which is not clamped.
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"1,5", 1.5},           {"1.5", 1.5},          {"250000", 100000.0}, {"-1e9", -100000.0},
        {"12abc", 12.0},        {" -0,25 V", -0.25},   {"abc", std::nullopt}, {"", std::nullopt},
        {",", std::nullopt},    {"nan", std::nullopt}, {"inf", std::nullopt}, {"-1e999", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(tela::lerNumeroOpcional(texto), esperado) << texto;
}

TEST(NumeroOpcional, TextoMostradoSemZeros) {
    EXPECT_EQ(tela::numeroSemZeros(12.5, 4), "12,5");
    EXPECT_EQ(tela::numeroSemZeros(3.0, 4), "3");
    EXPECT_EQ(tela::numeroSemZeros(0.0, 4), "0");
    EXPECT_EQ(tela::numeroSemZeros(0.00004, 4), "0");
    // A negative value that rounds to zero must lose its sign too: the text is "0", not "-0".
    EXPECT_EQ(tela::numeroSemZeros(-0.00004, 3), "0");
    EXPECT_EQ(tela::numeroSemZeros(-2.1256, 3), "-2,126");
    // With no decimals the zeros belong to the integer part, so 100 must not shrink to 1.
    EXPECT_EQ(tela::numeroSemZeros(100.0, 0), "100");
}

TEST(TextoDaPonta, PincaETensaoForaDaLista) {
    // For a clamp the text is the inverse of the factor, in millivolts: 1000 / 4 = 250.
    EXPECT_EQ(tela::textoPonta(4.0, true), "250 mV/A");
    EXPECT_EQ(tela::textoPonta(0.3, true), "3333 mV/A");
    EXPECT_EQ(tela::textoPonta(30.0, true), "33,333 mV/A");
    EXPECT_EQ(tela::textoPonta(20.0, true), "50 mV/A");
    EXPECT_EQ(tela::textoPonta(50.0, false), "x50");
    EXPECT_EQ(tela::textoPonta(2000.0, false), "x2000");
    EXPECT_EQ(tela::textoPonta(12.5, false), "x12,5");
}

class ControlesSemJanela : public testing::Test {
protected:
    ControlesSemJanela() {
        criarImGuiSemJanela(ImVec2(1200.0f, 800.0f));
        // Maps each ImGui key to its own index, so a test can write KeysDown[ImGuiKey_Backspace]
        // directly.
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~ControlesSemJanela() override { ImGui::DestroyContext(); }

    // Um quadro com o campo numa janela; `focar` põe o teclado nele antes.
    bool campo(std::optional<double>& valor, bool focar = false) {
        ImGui::NewFrame();
        ImGui::Begin("campos");
        // The focus request applies to the next widget submitted, so it has to come before the
        // field.
        if (focar) ImGui::SetKeyboardFocusHere();
        const bool editado = tela::entradaNumeroOpcional("##n", "valor", &valor);
        ImGui::End();
        ImGui::Render();
        return editado;
    }
};

TEST_F(ControlesSemJanela, CampoDeNumeroOpcional) {
    std::optional<double> valor = 3.0;
    EXPECT_FALSE(campo(valor, true));  // ganha o foco no quadro seguinte, com o texto todo escolhido
    EXPECT_FALSE(campo(valor));
    ImGui::GetIO().AddInputCharactersUTF8("12,75x");
    EXPECT_TRUE(campo(valor));
    EXPECT_EQ(valor, 12.75);
    EXPECT_FALSE(campo(valor));
    EXPECT_EQ(valor, 12.75);

    // Apagar tudo deixa o valor ausente, e o quadro diz que houve edição.
    ImGuiIO& io = ImGui::GetIO();
    // Each round presses in one frame and releases in the next, since a key left down would wait
    // for the repeat delay. Eight rounds are enough for the six characters typed above.
    for (int i = 0; i < 8; ++i) {
        io.KeysDown[ImGuiKey_Backspace] = true;
        campo(valor);
        io.KeysDown[ImGuiKey_Backspace] = false;
        campo(valor);
    }
    EXPECT_FALSE(valor);
}

TEST_F(ControlesSemJanela, AlinharADireitaNuncaVoltaParaAEsquerda) {
    ImGui::NewFrame();
    ImGui::SetNextWindowSize(ImVec2(400.0f, 200.0f));
    ImGui::Begin("fila");
    const float fim = ImGui::GetWindowContentRegionMax().x;
    EXPECT_FLOAT_EQ(tela::alinharADireita(100.0f), fim - 100.0f);
    // The new line starts at the left margin again, and that is the position the oversized request
    // must keep.
    ImGui::NewLine();
    const float antes = ImGui::GetCursorPosX();
    EXPECT_FLOAT_EQ(tela::alinharADireita(fim * 2.0f), antes);  // mais larga que o espaço: fica
    const float larguras[] = {10.0f, 20.0f, 30.0f};
    EXPECT_FLOAT_EQ(tela::larguraDaFila(larguras), 60.0f + 2.0f * ImGui::GetStyle().ItemSpacing.x);
    // ImGui does not draw "##" or what follows it, so the suffix must not widen the button.
    EXPECT_FLOAT_EQ(tela::larguraDoBotao("Ok##x"), tela::larguraDoBotao("Ok"));
    ImGui::End();
    ImGui::Render();
}

// O diálogo e o selo na App, em quadros inteiros.
using QuadrosDaApp = QuadroSemJanela;

TEST_F(QuadrosDaApp, EscapeCancelaODialogoDeDuasAcoes) {
    int rodou = 0;
    app.pedirEscolha("Trocar de perfil", "", "Manter o histórico", "Começar do zero", [&] { rodou = 1; },
                     [&] { rodou = 2; });
    // The dialog opens in this frame, so Escape goes in the next one.
    quadro();
    quadro(ImGuiKey_Escape);
    EXPECT_EQ(rodou, 0);
    EXPECT_FALSE(app.confirmacao);
}

TEST_F(QuadrosDaApp, PedidoNovoComODialogoAbertoDescartaOAnteriorSemRodar) {
    int rodou = 0;
    app.pedirConfirmacao("Primeiro", "", "Um", [&] { rodou = 1; });
    quadro();
    ASSERT_TRUE(app.confirmacao->aberto);
    app.pedirEscolha("Segundo", "", "Dois", "Três", [&] { rodou = 2; }, [&] { rodou = 3; });
    quadro();
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Segundo");
    quadro(ImGuiKey_Enter);
    EXPECT_EQ(rodou, 2);
}

// O selo fica no painel dos canais, logo abaixo do último mini cartão.
TEST_F(QuadrosDaApp, SeloDoVigiaNoPainelLevaABusca) {
    quadro();
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(40.0f, app.cartoes.topoDosCartoes[3] + 64.0f + 8.0f + 2.0f + 10.0f);
    const auto clique = [&] {
        // The first frame, with the button up, lets the item under the mouse become hovered; the
        // press and the release then complete the click.
        for (const bool apertado : {false, true, false}) {
            io.MouseDown[0] = apertado;
            quadro();
        }
    };
    clique();
    EXPECT_EQ(app.telaAtual, tela::kTelaOsciloscopio);  // sem vigia não há selo
    app.vigia = std::make_unique<tela::Vigia>();
    app.vigia->canal = 1;
    app.vigia->falhas = 2;
    clique();
    EXPECT_EQ(app.telaAtual, tela::kTelaBusca);
}

}  // namespace
