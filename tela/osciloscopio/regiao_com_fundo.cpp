/*
 * Wraps an ImGui child in a pushed background colour; each start needs its end, which closes the
 * child before popping the colour.
 */
#include "tela/osciloscopio/regiao_com_fundo.h"

#include "tela/osciloscopio/tema.h"

namespace tela {

void iniciarRegiaoComFundo(const char* id, const ImVec2& tamanho, const Cor& fundo) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(fundo));
    ImGui::BeginChild(id, tamanho, false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
}

void terminarRegiaoComFundo() {
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

}  // namespace tela
