/*
 * Supplies the palette and the small widgets that the guided-test screens are built from. Sizes
 * are given in interface units and multiplied by the current scale at draw time, and every style
 * pushed here is popped before returning, so callers' styles are untouched.
 */
#include "guia/tela_guia_partes.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include <imgui.h>

#include "tela/osciloscopio/tema.h"

namespace tela {

const CoresDoGuia& coresDoGuia() {
    // The values are matched to the fields of CoresDoGuia by position, and all share one type, so
    // reordering the fields would swap colours without a compile error.
    static const CoresDoGuia cores{corDeRgb(0x1D2125), corDeRgb(0x22272C), corDeRgb(0xE8EBED), corDeRgb(0x9AA4AD),
                                   corDeRgb(0x7FCF7A), corDeRgb(0xF3BD4E), corDeRgb(0xFF7A66), corDeRgb(0x6FB3F2),
                                   corDeRgb(0x2F6B3A), corDeRgb(0x7A3B32), corDeRgb(0x2F3A45)};
    return cores;
}

Cor corDaNotaDoGuia(std::int32_t nota) {
    const CoresDoGuia& c = coresDoGuia();
    switch (nota) {
        case 1: return c.verde;
        case 2: return c.ambar;
        case 3: return c.vermelho;
        default: return c.texto;
    }
}

float unidades(float u) { return u * escalaDaInterface(); }

void textoNaCor(const Cor& cor, const char* texto) {
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(cor));
    // The text goes through "%s" so that a percent sign in it is shown rather than read as a
    // format.
    ImGui::TextWrapped("%s", texto);
    ImGui::PopStyleColor();
}

void textoGrande(ImFont* fonte, float pixels, const Cor& cor, const char* texto) {
    ImFont* f = fonte ? fonte : ImGui::GetFont();
    const float tamanho = pixels * escalaDaInterface();
    const float largura = ImGui::GetContentRegionAvail().x;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddText(f, tamanho, p, ImGui::GetColorU32(corImGui(cor)), texto, nullptr, largura);
    const ImVec2 medida = f->CalcTextSizeA(tamanho, FLT_MAX, largura, texto);
    // Drawing straight to the draw list does not move the layout cursor. This reserves the
    // measured size, wrapped at the same width as the drawing, so that the next item lands below
    // the text.
    ImGui::Dummy(ImVec2(medida.x, medida.y));
}

bool botaoAltoDesligado(const char* rotulo, const Cor& cor, bool desligado) {
    if (desligado) ImGui::BeginDisabled();
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(cor));
    Cor sobre = cor;
    // Hover and press use the colour 20% brighter, capped at full intensity: 0.5 becomes 0.6,
    // while 0.9 would give 1.08 and stays at 1.
    sobre.r = std::min(1.0f, sobre.r * 1.2f);
    sobre.g = std::min(1.0f, sobre.g * 1.2f);
    sobre.b = std::min(1.0f, sobre.b * 1.2f);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, corImGui(sobre));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, corImGui(sobre));
    // A width of -FLT_MIN tells ImGui to stretch the button to the right edge of the available
    // space.
    const bool clicado = ImGui::Button(rotulo, ImVec2(-FLT_MIN, unidades(42.0f)));
    ImGui::PopStyleColor(3);
    if (desligado) ImGui::EndDisabled();
    return clicado && !desligado;
}

bool botaoAlto(const char* rotulo, const Cor& cor) { return botaoAltoDesligado(rotulo, cor, false); }

std::string nomeDoCanal(std::int32_t canal) { return "CH" + std::to_string(canal + 1); }

Cor corDoCanal(std::int32_t canal) {
    // The range check guards the array index; a channel outside 0..3 falls back to the plain text
    // colour.
    return canal >= 0 && canal < 4 ? coresDosCanais[static_cast<std::size_t>(canal)] : coresDoGuia().texto;
}

}  // namespace tela
