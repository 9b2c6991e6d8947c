// A galeria num ImGui sem janela: as setas, o campo ativo que as segura e o exemplo só de leitura.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/itens_por_id.h"
#include "veiculos/galeria.h"
#include "veiculos/tela_galeria.h"

namespace {

const ImVec2 kTela(1280.0f, 720.0f);

// Holds the gallery state across frames, as the screen would, over three images in memory: index 0
// is the built-in example, without a name, and 1 and 2 are ordinary ones.
struct GaleriaSemJanela {
    tela::EstadoGaleria galeria;
    std::vector<tela::ImagemComPrevia> itens;
    tela::CacheDeImagens cache;

    GaleriaSemJanela() {
        criarImGuiSemJanela(kTela);
        // Maps each ImGui key to its own number, so that quadro can use ImGuiKey values directly
        // as indexes into KeysDown.
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
        galeria.perfil = "Bico";
        for (int i = 0; i < 3; ++i) {
            tela::ImagemComPrevia imagem;
            imagem.arquivo = std::to_string(i) + ".png";
            imagem.nome = std::to_string(i);
            // Marked as already tried, so that no preview load is due for files that do not exist.
            imagem.tentada = true;
            itens.push_back(imagem);
        }
        itens[0].exemplo = true;
        itens[0].nome.clear();
    }
    ~GaleriaSemJanela() { ImGui::DestroyContext(); }
    GaleriaSemJanela(const GaleriaSemJanela&) = delete;
    GaleriaSemJanela& operator=(const GaleriaSemJanela&) = delete;

    tela::AcaoDaGaleria quadro(int tecla = -1) {
        ImGuiIO& io = ImGui::GetIO();
        // Clears the keys of the previous frame, so at most one is down; a call without an
        // argument therefore acts as a release.
        for (bool& t : io.KeysDown) t = false;
        if (tecla >= 0) io.KeysDown[tecla] = true;
        tela::GanchosDaGaleria g;
        g.acompanhar = [&] {
            tela::acompanharAtual(galeria, itens, cache, [](const nucleo::ImagemPerfil&) { return true; });
        };
        g.previa = [](tela::ImagemComPrevia&) {};
        g.sobrepostas = [] {};
        tela::AcaoDaGaleria acao;
        quadroNaJanela(kTela, ImVec2(-100.0f, -100.0f), false,
                       [&] { acao = tela::desenharGaleria(galeria, itens, nullptr, g); });
        return acao;
    }
    // Solta a tecla num quadro sem ela, para o próximo aperto contar.
    void tecla(int t) {
        // ImGui detects a press when a key goes from up to down. Without the second frame, the
        // next press of the same arrow would look like a key still held.
        quadro(t);
        quadro();
    }
};

TEST(GaleriaSemJanela, SetasAndamSemDarAVoltaENaoComCampoAtivo) {
    GaleriaSemJanela g;
    g.quadro();
    g.quadro();
    // Already at the first image: the left arrow must stay at 0 and not wrap round to 2.
    g.tecla(ImGuiKey_LeftArrow);
    EXPECT_EQ(g.galeria.atual, 0);
    g.tecla(ImGuiKey_RightArrow);
    EXPECT_EQ(g.galeria.atual, 1);
    // Moving to another image also loads that image's file into the edit state.
    EXPECT_EQ(g.galeria.caminhoEmEdicao, "1.png");

    // With the title field active the arrows belong to the text cursor, so the gallery must stay
    // on image 1.
    item_por_id::ativar(item_por_id::id("escolhida", {}, "##titulo"));
    g.quadro();
    ASSERT_TRUE(ImGui::IsAnyItemActive());
    g.tecla(ImGuiKey_RightArrow);
    EXPECT_EQ(g.galeria.atual, 1);

    item_por_id::soltar();
    g.tecla(ImGuiKey_RightArrow);
    // The first press goes from 1 to 2 and the second must stop there, at the last image.
    g.tecla(ImGuiKey_RightArrow);
    EXPECT_EQ(g.galeria.atual, 2);
}

TEST(GaleriaSemJanela, OExemploNaoTemRemoverEEscapeFecha) {
    GaleriaSemJanela g;
    g.quadro();
    // The example has no remove button, so activating its id has no effect.
    item_por_id::ativar(item_por_id::id("escolhida", {}, "Remover esta imagem"));
    EXPECT_FALSE(g.quadro().remover);
    g.galeria.atual = 1;
    // Draws image 1 once, so that its button exists before it is activated by the same id.
    g.quadro();
    item_por_id::ativar(item_por_id::id("escolhida", {}, "Remover esta imagem"));
    EXPECT_TRUE(g.quadro().remover);
    g.quadro();
    EXPECT_TRUE(g.quadro(ImGuiKey_Escape).fechar);
}

}  // namespace
