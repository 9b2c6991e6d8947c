/*
 * Supplies small pieces for the vehicle screens: the colour of a line, a wrapped title, a button
 * that flows to the next line, a labelled value and a wide coloured button. They draw at ImGui's
 * current cursor and keep no state.
 */
#include "veiculos/tela_partes_dos_veiculos.h"

#include <cfloat>

#include <imgui.h>

#include "tela/osciloscopio/tema.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

const Cor& corDoTom(nucleo::TomDaLinha tom) {
    switch (tom) {
    case nucleo::TomDaLinha::bom: return corBom;
    case nucleo::TomDaLinha::ruim: return corRuim;
    case nucleo::TomDaLinha::aviso: return corAviso;
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    case nucleo::TomDaLinha::fraco: break;
    }
    return corTextoFraco;
}

void tituloQuebrado(ImFont* fonte, float tamanho, const char* texto) {
    ImFont* f = fonte ? fonte : ImGui::GetFont();
    const float px = tamanho * escalaDaInterface();
    const float largura = ImGui::GetContentRegionAvail().x;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddText(f, px, p, corImGui32(corTexto), texto, nullptr, largura);
    // Measured with the same size and wrap width as the drawing, so what follows starts below the
    // last wrapped line.
    ImGui::Dummy(f->CalcTextSizeA(px, FLT_MAX, largura, texto));
}

// Pass the very label of the button that follows, as its width is worked out from it. A text of 90
// with padding 8 needs 106; with 100 left, NewLine undoes the SameLine.
void aoLadoSeCouber(const char* rotulo) {
    const float largura = ImGui::CalcTextSize(rotulo).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x < largura) ImGui::NewLine();
}

void linhaDaFicha(const char* rotulo, const std::string& valor) {
    if (valor.empty()) return;
    textoColorido(corTextoFraco, rotulo);
    ImGui::SameLine(105.0f * escalaDaInterface());
    // A wrap position of 0 means the right edge of the window's content, so long values continue
    // under their own column.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(valor.c_str(), valor.c_str() + valor.size());
    ImGui::PopTextWrapPos();
}

bool botaoDestaque(const char* rotulo, const Cor& cor) {
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(cor));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, corImGui(cor, 0.85f));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, corImGui(cor, 0.7f));
    const bool clicou = ImGui::Button(rotulo, ImVec2(ImGui::GetContentRegionAvail().x, 38.0f * escalaDaInterface()));
    // The count must match the three colours pushed above.
    ImGui::PopStyleColor(3);
    return clicou;
}

}  // namespace tela
