/*
 * Draws the record button and the "menuAbrir" popup and reports what the user asked for, through a
 * return value and caller-owned flags, without starting, stopping or opening anything itself.
 */
#include "tela/gravacao/botao_gravar.h"

#include <string>

#include <imgui.h>

#include "tela/gravacao/textos_gravacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

std::string rotuloDoBotaoGravar(const EstadoGravacao* gravando) {
    // ImGui hashes only the part from "###" on, so the button keeps one identity while the text
    // counts up and a press held across a change of second still ends as a click.
    return gravando ? "Gravando " + textoDuracao(gravando->segundos) + "###gravar" : std::string("Gravar###gravar");
}

bool desenharBotaoGravar(const EstadoGravacao* gravando, bool desabilitado) {
    const float u = escalaDaInterface();
    const std::string rotulo = rotuloDoBotaoGravar(gravando);
    ImGui::BeginDisabled(desabilitado);
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(gravando ? corBotaoGravar : corFundoCampo));
    const bool clicou = ImGui::Button(rotulo.c_str(), ImVec2(0.0f, 36.0f * u));
    ImGui::PopStyleColor();
    ImGui::EndDisabled();
    // ImGui reports no hover for a disabled item unless this flag is given, and the tooltip must
    // show then too.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        if (gravando) {
            ImGui::SetTooltip("Clique para parar a gravação.\n%s no disco%s", textoEmDisco(gravando->bytes).c_str(),
                              textoInterrupcoes(gravando->interrupcoes).c_str());
        } else {
            ImGui::SetTooltip("Grava em disco até você parar (Ctrl+G)");
        }
    }
    return clicou;
}

void desenharMenuAbrir(PedidosDaJanela* pedidos, bool* pedidoJanelaGravacoes) {
    if (!ImGui::BeginPopup("menuAbrir")) return;
    if (ImGui::MenuItem("Captura (.vtl)", "Ctrl+O")) pedidos->escolherCaptura = true;
    if (ImGui::MenuItem("Gravação longa")) *pedidoJanelaGravacoes = true;
    ImGui::EndPopup();
}

}  // namespace tela
