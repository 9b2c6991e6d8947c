/*
 * Draws one window with two faces, the welcome text or the news by version, chosen by boasVindas
 * on each frame. The heading and the scrolling text depend on that flag and on desde, and a row of
 * buttons stays fixed below them. Closing acts directly on aberta, while the other buttons only
 * set flags in the returned request for the caller to carry out.
 */
#include "configuracoes/tela_novidades.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "configuracoes/tela_texto.h"
#include "configuracoes/textos.h"
#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// A comma ends each paragraph, and neighbouring literals without one are joined. Dropping a comma
// would merge two paragraphs.
constexpr const char* kBoasVindas[] = {
    "Osciloscópio automotivo para o Hantek 6074BE.",
    "**Para começar:** escolha um perfil no botão **Perfil**, na barra de cima. Ele ajusta os canais, a ponta, o "
    "disparo e o tempo na tela para o teste que você vai fazer.",
    "Cada canal tem um mini card à esquerda: um clique liga ou desliga o canal, dois cliques abrem todos os ajustes "
    "dele.",
    "**F1** mostra os atalhos do teclado. O manual completo, com as ligações de cada teste e os cuidados com alta "
    "tensão, fica em **Mais > Manual de uso**.",
    "Depois de cada atualização, esta janela mostra o que mudou. As novidades ficam também em **Mais > Novidades "
    "desta versão**.",
};

// The welcome flag wins over desde. Otherwise an empty desde gives the general heading, and a
// filled one announces the update to the running version.
std::string cabecalho(bool boasVindas, std::string_view desde) {
    const std::string versao(kVersaoDoPrograma);
    if (boasVindas) return "Ondaris " + versao;
    return desde.empty() ? "Novidades de cada versão" : "O Ondaris foi atualizado para a versão " + versao;
}

void texto(float w, bool boasVindas, std::string_view desde, ImFont* fonte, ImFont* negrito) {
    const float s = escalaDaInterface();
    if (boasVindas) {
        for (const char* paragrafo : kBoasVindas) {
            desenharTexto(paragrafo, w, fonte, negrito, 16.0f * s, corImGui32(kCorTextoDaAjuda));
            ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
        }
    } else if (desenharNovidades(novidades(), desde, kVersaoDoPrograma, w, fonte, negrito) == 0) {
        // Reached only when desenharNovidades returned 0, so the area is not left blank.
        desenharTexto("Nenhuma novidade registrada para esta versão.", w, fonte, negrito, 16.0f * s,
                      corImGui32(kCorCinzaDaAjuda));
    }
}

}  // namespace

PedidoDasNovidades desenharJanelaNovidades(bool boasVindas, std::string_view desde, bool& aberta, ImFont* fonte,
                                           ImFont* negrito) {
    PedidoDasNovidades pedido;
    const float s = escalaDaInterface();
    const ImGuiViewport* v = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(v->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // With s = 1 and a viewport 700 high the limit is 595: the welcome keeps its 420, and the news
    // shrinks from 680 to 595.
    const float altura = std::min(0.85f * v->Size.y, (boasVindas ? 420.0f : 680.0f) * s);
    ImGui::SetNextWindowSize(ImVec2(760.0f * s, altura), ImGuiCond_Appearing);
    const CoresDaAjuda cores;
    // ImGui takes the window's identity from what follows "###". Both titles therefore name the
    // same window, which keeps its place and size when the welcome gives way to the news.
    const char* titulo = boasVindas ? "Bem-vindo ao Ondaris###novidades" : "Novidades do Ondaris###novidades";
    if (ImGui::Begin(titulo, &aberta, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        desenharTexto(cabecalho(boasVindas, desde), ImGui::GetContentRegionAvail().x, negrito, negrito, 24.0f * s,
                      corImGui32(kCorTextoDaAjuda));
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        // Reserves the button row plus 14 scaled pixels, 6 of which go to the Dummy below the
        // text.
        const float regiao = ImGui::GetContentRegionAvail().y - (ImGui::GetFrameHeightWithSpacing() + 14.0f * s);
        if (ImGui::BeginChild("texto", ImVec2(0.0f, std::max(regiao, 1.0f)), false)) {
            texto(ImGui::GetContentRegionAvail().x - 8.0f * s, boasVindas, desde, fonte, negrito);
        }
        ImGui::EndChild();
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
        // With the news and an empty desde all versions are already listed, so there is nothing to
        // widen and the button is left out.
        if (boasVindas || !desde.empty()) {
            if (ImGui::Button(boasVindas ? "Ver as novidades das versões" : "Ver todas as versões"))
                pedido.todasAsVersoes = true;
            ImGui::SameLine();
        }
        if (ImGui::Button("Manual de uso")) pedido.abrirManual = true;
        ImGui::SameLine();
        // The width is measured from the same label the button uses; the two must change together.
        alinharADireita(larguraDoBotao("Fechar"));
        if (ImGui::Button("Fechar")) aberta = false;
        // Child windows count because a click in the scrolling text moves the focus there. The
        // final false ignores key repeat while Escape is held.
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
            aberta = false;
        }
    }
    ImGui::End();
    return pedido;
}

}  // namespace tela
