// A faixa de miniaturas num ImGui sem janela: quantas aparecem, os botões e os pedidos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/itens_por_id.h"
#include "veiculos/tela_faixa_de_imagens.h"

namespace {

// Owns the ImGui context: the constructor creates it and the destructor destroys it, so a copy
// would destroy it twice and copying is deleted.
struct FaixaSemJanela {
    FaixaSemJanela() { criarImGuiSemJanela(ImVec2(320.0f, 2000.0f)); }
    ~FaixaSemJanela() { ImGui::DestroyContext(); }
    FaixaSemJanela(const FaixaSemJanela&) = delete;
    FaixaSemJanela& operator=(const FaixaSemJanela&) = delete;

    // Draws one frame with the mouse outside the window and returns what the strip asked for. The
    // callback stands in for loading a preview: it marks the image as tried and counts the
    // request, without reading a file.
    tela::AcaoDaFaixa quadro(std::vector<tela::ImagemComPrevia>& itens, bool comBotaoDaTela) {
        tela::AcaoDaFaixa acao;
        quadroNaJanela(ImVec2(320.0f, 2000.0f), ImVec2(-100.0f, -100.0f), false, [&] {
            acao = tela::desenharFaixaDeImagens(itens, comBotaoDaTela, [&](tela::ImagemComPrevia& i) {
                i.tentada = true;
                ++pedidas;
            });
        });
        return acao;
    }
    // Aperta o item no quadro seguinte.
    tela::AcaoDaFaixa apertar(std::vector<tela::ImagemComPrevia>& itens, bool comBotaoDaTela,
                              std::initializer_list<item_por_id::Escopo> escopos, std::string_view rotulo) {
        // The activation is by id and is consumed by the frame drawn right after, so it has to
        // come before quadro. Scopes and label must match the ones used in drawing, or nothing
        // reacts.
        item_por_id::ativar(item_por_id::id("teste", escopos, rotulo));
        return quadro(itens, comBotaoDaTela);
    }
    int pedidas = 0;
};

std::vector<tela::ImagemComPrevia> imagens(int n) {
    std::vector<tela::ImagemComPrevia> itens(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) itens[static_cast<std::size_t>(i)].arquivo = std::to_string(i) + ".png";
    return itens;
}

TEST(FaixaDeImagens, OitoImagensMostramSeisEVerTodasAbreAPrimeira) {
    FaixaSemJanela f;
    std::vector<tela::ImagemComPrevia> itens = imagens(8);
    f.quadro(itens, false);
    EXPECT_EQ(f.pedidas, 6);  // só as miniaturas desenhadas pedem prévia
    // The label carries the total of 8, not the 6 shown, and the button opens index 0.
    EXPECT_EQ(f.apertar(itens, false, {}, "Ver todas (8)").abrir, 0);
    EXPECT_EQ(f.apertar(itens, false, {5}, "mini").abrir, 5);
    // Index 6 is the seventh image, which has no thumbnail; activating its id does nothing and
    // abrir stays at -1.
    EXPECT_EQ(f.apertar(itens, false, {6}, "mini").abrir, -1);
}

TEST(FaixaDeImagens, BotoesConformeOCaso) {
    FaixaSemJanela f;
    std::vector<tela::ImagemComPrevia> nenhuma;
    f.quadro(nenhuma, true);
    EXPECT_EQ(f.apertar(nenhuma, true, {}, "Ver todas (0)").abrir, -1);  // sem imagens, sem o botão
    EXPECT_TRUE(f.apertar(nenhuma, true, {}, "Carregar...").carregar);
    EXPECT_TRUE(f.apertar(nenhuma, true, {}, "Do banco...").doBanco);
    EXPECT_TRUE(f.apertar(nenhuma, true, {}, "Usar a tela atual").usarTela);
    // The same id as above, but with the flag off the button is not drawn, so the activation is
    // lost.
    EXPECT_FALSE(f.apertar(nenhuma, false, {}, "Usar a tela atual").usarTela);
}

}  // namespace
