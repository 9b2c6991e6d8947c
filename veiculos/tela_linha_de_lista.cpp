/*
 * Draws one clickable list row: a button without a visible label takes the click and paints the
 * background, and the texts are painted over it through the draw list. The button's ID is the same
 * for each row, so a caller that draws several in one window must wrap them in PushID.
 */
#include "veiculos/tela_linha_de_lista.h"

#include <cfloat>

#include <imgui.h>

#include "tela/osciloscopio/tema.h"

namespace tela {

bool desenharLinhaDeLista(const std::string& titulo, const std::string& subtitulo, const Cor& corDoSubtitulo,
                          const std::string& etiqueta, const Cor& corDaEtiqueta, bool destacada, ImFont* negrito) {
    const float u = escalaDaInterface();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    const float altura = 56.0f * u;
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(destacada ? corMiniaturaSobre : corFundoMiniatura));
    const bool clicou = ImGui::Button("##linha", ImVec2(w, altura));
    ImGui::PopStyleColor();

    ImDrawList* d = ImGui::GetWindowDrawList();
    ImFont* regular = ImGui::GetFont();
    float reservada = 0.0f;
    // The tag is measured first because its width limits the title. With u = 1, a row 400 wide and
    // a tag 40 wide, the tag starts at 346 and the title is cut at 338.
    if (!etiqueta.empty()) {
        reservada = 14.0f * u + regular->CalcTextSizeA(14.0f * u, FLT_MAX, 0.0f, etiqueta.c_str()).x;
        d->AddText(regular, 14.0f * u, ImVec2(p.x + w - reservada, p.y + 9.0f * u), corImGui32(corDaEtiqueta),
                   etiqueta.c_str());
    }
    const ImVec4 recorteDoTitulo(p.x, p.y, p.x + w - reservada - 8.0f * u, p.y + altura);
    d->AddText(negrito ? negrito : regular, 16.0f * u, ImVec2(p.x + 14.0f * u, p.y + 7.0f * u), corImGui32(corTexto),
               titulo.c_str(), nullptr, 0.0f, &recorteDoTitulo);
    // The tag stands only beside the title, so the subtitle may run almost to the right edge; the
    // clip keeps a long one inside the row.
    const ImVec4 recorteDoSubtitulo(p.x, p.y, p.x + w - 8.0f * u, p.y + altura);
    d->AddText(regular, 14.0f * u, ImVec2(p.x + 14.0f * u, p.y + 31.0f * u), corImGui32(corDoSubtitulo),
               subtitulo.c_str(), nullptr, 0.0f, &recorteDoSubtitulo);
    return clicou;
}

}  // namespace tela
