#include "tela/osciloscopio/estado_editor_motor.h"

#include <gtest/gtest.h>

#include <cmath>

#include <imgui.h>

#include "nucleo/perfil.h"
#include "tela/osciloscopio/editor_motor.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

using nucleo::MotorPerfil;
using tela::EstadoEditorMotor;

TEST(EditorMotor, TextosSeguemMudancasDeFora) {
    EstadoEditorMotor e;
    MotorPerfil m{4, {1, 3, 4, 2}, {}};
    tela::sincronizarEditorMotor(e, m);
    EXPECT_EQ(e.textoOrdem, "1-3-4-2");
    EXPECT_EQ(e.textoAngulos, "");

    // Um texto recusado fica com o motivo; o motor não muda e o próximo quadro não o apaga.
    e.textoOrdem = "1-3";
    EXPECT_FALSE(tela::editarOrdemDoMotor(e, m));
    EXPECT_EQ(m.ordem, (std::vector<int>{1, 3, 4, 2}));
    EXPECT_FALSE(e.erroOrdem.empty());
    tela::fecharQuadroDoEditorMotor(e, m);
    tela::sincronizarEditorMotor(e, m);
    EXPECT_EQ(e.textoOrdem, "1-3");
    EXPECT_FALSE(e.erroOrdem.empty());

    // Aceito: o erro some e o motor toma a ordem; vazio volta a 1..n.
    e.textoOrdem = "1-2-4-3";
    EXPECT_TRUE(tela::editarOrdemDoMotor(e, m));
    EXPECT_TRUE(e.erroOrdem.empty());
    EXPECT_EQ(m.ordem, (std::vector<int>{1, 2, 4, 3}));
    e.textoOrdem.clear();
    EXPECT_TRUE(tela::editarOrdemDoMotor(e, m));
    EXPECT_TRUE(m.ordem.empty());

    // Mudança de fora (outro perfil): os textos e os erros saem dos dados novos.
    e.textoAngulos = "0-x";
    EXPECT_FALSE(tela::editarAngulosDoMotor(e, m));
    EXPECT_FALSE(e.erroAngulos.empty());
    tela::fecharQuadroDoEditorMotor(e, m);
    m = MotorPerfil{2, {1, 2}, {0.0, 270.0}};
    tela::sincronizarEditorMotor(e, m);
    EXPECT_EQ(e.textoOrdem, "1-2");
    EXPECT_EQ(e.textoAngulos, "0-270");
    EXPECT_TRUE(e.erroAngulos.empty());
}

TEST(EditorMotor, CilindrosEModelos) {
    MotorPerfil m{4, {1, 3, 4, 2}, {}};
    const std::pair<int, int> casos[] = {{0, 1}, {20, 12}, {6, 6}};
    for (const auto& [digitado, fica] : casos) {
        m = MotorPerfil{4, {1, 3, 4, 2}, {}};
        EXPECT_TRUE(tela::mudarCilindrosDoMotor(m, digitado));
        EXPECT_EQ(m.cilindros, fica);
        EXPECT_TRUE(m.ordem.empty() && m.angulos.empty());
    }
    m = MotorPerfil{4, {1, 3, 4, 2}, {}};
    EXPECT_FALSE(tela::mudarCilindrosDoMotor(m, 4));
    EXPECT_EQ(m.ordem.size(), 4u);

    EXPECT_EQ(tela::nomeDoModeloDoMotor(m), "4 em linha, carros (1-3-4-2)");
    EXPECT_EQ(tela::nomeDoModeloDoMotor(MotorPerfil{4, {}, {}}), "Outro (preencha abaixo)");
    // Dois modelos com os mesmos dados: vale o último da tabela.
    EXPECT_EQ(tela::nomeDoModeloDoMotor(MotorPerfil{2, {1, 2}, {0.0, 270.0}}), "V2 a 90° (Ducati e outras)");

    const nucleo::ModeloMotor& v8 = nucleo::modelosDeMotor().back();
    EXPECT_TRUE(tela::escolherModeloDoMotor(m, v8));
    EXPECT_EQ(m.cilindros, 8);
    EXPECT_FALSE(tela::escolherModeloDoMotor(m, v8));

    MotorPerfil nan{2, {1, 2}, {0.0, std::nan("")}};
    EXPECT_FALSE(nan == nan);
}



constexpr int kFocoNaOrdem = 4;  // combo, cilindros e os botões de passo vêm antes

// O editor desenhado numa janela sem tela; o foco do teclado pode ir para o campo dado.
struct EditorSemJanela : testing::Test {
    EditorSemJanela() {
        criarImGuiSemJanela(ImVec2(1200.0f, 800.0f));
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~EditorSemJanela() override { ImGui::DestroyContext(); }

    // Um quadro com dois editores; `focar` é o deslocamento do foco do teclado a partir do
    // primeiro (kFocoNaOrdem cai no campo da ordem de ignição).
    bool quadro(EstadoEditorMotor& a, MotorPerfil& ma, EstadoEditorMotor& b, MotorPerfil& mb, int focar = -1) {
        ImGui::NewFrame();
        ImGui::Begin("motor");
        if (focar >= 0) ImGui::SetKeyboardFocusHere(focar);
        const bool mudou = tela::editorMotor("a", a, ma);
        tela::editorMotor("b", b, mb);
        ImGui::End();
        ImGui::Render();
        return mudou;
    }
};

TEST_F(EditorSemJanela, OrdemRecusadaFicaSoNoSeuEditor) {
    EstadoEditorMotor a, b;
    MotorPerfil ma{4, {1, 3, 4, 2}, {}}, mb = ma;
    quadro(a, ma, b, mb, kFocoNaOrdem);
    quadro(a, ma, b, mb);
    ImGui::GetIO().AddInputCharactersUTF8("1-3");
    EXPECT_FALSE(quadro(a, ma, b, mb));
    EXPECT_EQ(a.textoOrdem, "1-3");
    EXPECT_FALSE(a.erroOrdem.empty());
    EXPECT_EQ(ma.ordem, (std::vector<int>{1, 3, 4, 2}));
    EXPECT_TRUE(b.erroOrdem.empty());
    EXPECT_EQ(b.textoOrdem, "1-3-4-2");

    ImGui::GetIO().AddInputCharactersUTF8("-2-4");
    EXPECT_TRUE(quadro(a, ma, b, mb));
    EXPECT_TRUE(a.erroOrdem.empty());
    EXPECT_EQ(ma.ordem, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_FALSE(quadro(a, ma, b, mb));
    EXPECT_EQ(a.textoOrdem, "1-3-2-4");
}

}  // namespace
