// As telas numa janela de notebook, com a fonte do programa: o que tem de caber inteiro
// na largura que sobra.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "plataforma/fonte.h"
#include "tela/app.h"
#include "tela/osciloscopio/tema.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Um ImGui sem janela com as fontes do programa e a App que as usa; sem a fonte DejaVu
// os textos não têm a largura da tela e o teste é pulado.
class TelaEstreita : public testing::Test {
protected:
    // O contexto nasce antes da App (que guarda as fontes) e morre depois dela.
    struct Contexto {
        explicit Contexto(plataforma::FontesDaInterface& fontes) {
            criarImGuiSemJanela(ImVec2(1600.0f, 1000.0f), &fontes);
        }
        ~Contexto() { ImGui::DestroyContext(); }
        Contexto(const Contexto&) = delete;
        Contexto& operator=(const Contexto&) = delete;
    };

    void SetUp() override {
        if (plataforma::arquivoDaFonte(false).empty()) GTEST_SKIP() << "sem a fonte DejaVu";
    }

    // Um quadro com `corpo` numa janela da largura dada; devolve até onde o conteúdo foi.
    template <class Corpo>
    float direitaDoConteudo(float largura, Corpo&& corpo) {
        ImGui::NewFrame();
        tela::aplicarEstilo();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(largura, 900.0f));
        ImGui::Begin("painel", nullptr, ImGuiWindowFlags_NoDecoration);
        corpo();
        ImGuiWindow* w = ImGui::GetCurrentWindow();
        const float direita = w->DC.CursorMaxPos.x - w->Pos.x;
        ImGui::End();
        ImGui::Render();
        return direita;
    }
    plataforma::FontesDaInterface fontes;
    Contexto contexto{fontes};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {fontes.regular, fontes.negrito}};
};

// "Ver tudo" inteiro no painel da direita de 1600 px e de 1366 px (e num mais estreito,
// onde V, dB e "Ver tudo" descem para a linha de baixo).
TEST_F(TelaEstreita, PainelDasFrequenciasInteiro) {
    app.perfil.espectro_ligado = true;
    for (const float largura : {330.0f, 300.0f, 240.0f}) {
        const float direita = direitaDoConteudo(largura, [&] { app.painelEspectro(); });
        EXPECT_LE(direita, largura - ImGui::GetStyle().WindowPadding.x + 0.5f) << largura;
    }
}

}  // namespace
