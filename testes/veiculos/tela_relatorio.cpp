/*
 * Draws the report dialog in an ImGui context that has no window, clicks its buttons by label and
 * checks what comes back. Every test fills the entries, draws or clicks, and then looks at the
 * kept action, at the ticks in the entries or at the size of the dialog. The kept action survives
 * frames that return none, so a test expecting the same result twice has to reset it in between.
 */
#include "veiculos/tela_relatorio.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "testes/configuracoes/clique_no_item.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

constexpr const char* kJanela = "Criar relatório";

// Um ImGui sem janela enquanto vive; cada quadro desenha o diálogo e guarda a última ação.
struct DialogoSemJanela {
    std::vector<tela::EntradaRelatorio> entradas;
    bool ocupado = false;
    tela::AcaoDoRelatorio acao = tela::AcaoDoRelatorio::nenhuma;

    DialogoSemJanela() {
        criarImGuiSemJanela(ImVec2(1280.0f, 720.0f));
        // Each key maps to its own number, so a test can press a key by its ImGuiKey value.
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~DialogoSemJanela() { ImGui::DestroyContext(); }

    void quadro() {
        ImGui::NewFrame();
        const tela::AcaoDoRelatorio a = tela::desenharJanelaRelatorio(entradas, ocupado);
        // Only a real action is stored; otherwise a frame drawn after the click would erase it.
        if (a != tela::AcaoDoRelatorio::nenhuma) acao = a;
        ImGui::Render();
    }
    bool clicar(const char* rotulo) {
        return clicarNoItem(kJanela, rotulo, [this] { quadro(); });
    }
    float altura() {
        // ImGui fits a window to the content measured in the previous frame, so after a change the
        // height is only right on the second one.
        quadro();
        quadro();
        const ImGuiWindow* w = ImGui::FindWindowByName(kJanela);
        return w ? w->Size.y : 0.0f;
    }
};

tela::EntradaRelatorio entrada(const char* nome, bool simulado, bool marcada) {
    tela::EntradaRelatorio e;
    e.arquivo.caminho = nome;
    e.arquivo.titulo = nome;
    e.arquivo.simulado = simulado;
    e.marcada = marcada;
    return e;
}

TEST(JanelaRelatorio, CriarSoComAlgoMarcadoEForaDaTarefa) {
    DialogoSemJanela d;
    d.entradas = {entrada("a.vtl", false, false), entrada("a.vtl", false, false)};
    // True here only says the button was found: a disabled one is found too, and the action stays
    // at none.
    ASSERT_TRUE(d.clicar("Criar e abrir"));
    EXPECT_EQ(d.acao, tela::AcaoDoRelatorio::nenhuma) << "nada marcado: desligado";
    const ImGuiWindow* w = ImGui::FindWindowByName(kJanela);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->Size.x, 620.0f);

    ASSERT_TRUE(d.clicar("Marcar tudo"));
    EXPECT_TRUE(d.entradas[0].marcada && d.entradas[1].marcada);
    d.ocupado = true;
    ASSERT_TRUE(d.clicar("Criar e abrir"));
    EXPECT_EQ(d.acao, tela::AcaoDoRelatorio::nenhuma) << "tarefa pendente: desligado";
    d.ocupado = false;
    ASSERT_TRUE(d.clicar("Criar e abrir"));
    EXPECT_EQ(d.acao, tela::AcaoDoRelatorio::criar);

    ASSERT_TRUE(d.clicar("Desmarcar tudo"));
    EXPECT_FALSE(d.entradas[0].marcada || d.entradas[1].marcada);
}

TEST(JanelaRelatorio, CancelarEEscape) {
    DialogoSemJanela d;
    d.entradas = {entrada("a.vtl", false, true)};
    ASSERT_TRUE(d.clicar("Cancelar"));
    EXPECT_EQ(d.acao, tela::AcaoDoRelatorio::cancelar);
    // Without this reset the action left by the click would satisfy the Escape check on its own.
    d.acao = tela::AcaoDoRelatorio::nenhuma;
    d.quadro();
    quadroComTecla(ImGuiKey_Escape, [&] { d.quadro(); });
    EXPECT_EQ(d.acao, tela::AcaoDoRelatorio::cancelar);
}

TEST(JanelaRelatorio, AvisoDaSimulacaoSoComSimuladaMarcada) {
    DialogoSemJanela d;
    d.entradas = {entrada("real.vtl", false, true), entrada("sim.vtl", true, false)};
    const float sem = d.altura();
    d.entradas[1].marcada = true;
    const float com = d.altura();
    // The simulated entry is listed both times and only its tick changes, so the extra height
    // comes from the tick.
    EXPECT_GT(com, sem + 10.0f);
}

}  // namespace
