/*
 * Draws a clickable group header by hand on the window's draw list, with one invisible button as
 * its only ImGui item. The click is handled first, so the arrow and the returned value already
 * show the new state in the same frame.
 */
#include "tela/osciloscopio/cabecalho_de_grupo.h"

#include <string>
#include <string_view>

#include <imgui.h>

#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kAltura = 34.0f;
constexpr float kTamanhoDoTitulo = 16.0f;
constexpr float kTamanhoDoResumo = 15.0f;

// The value t is half the arrow's width across its base. Open points down and closed points right;
// with t = 4 the tip lies 3.2 pixels past the centre and the base 2.4 before it.
void seta(ImDrawList& lista, float cx, float cy, float t, bool aberto) {
    const ImU32 cor = corImGui32(corTextoFraco);
    if (aberto) {
        lista.AddTriangleFilled(ImVec2(cx - t, cy - 0.6f * t), ImVec2(cx + t, cy - 0.6f * t), ImVec2(cx, cy + 0.8f * t),
                                cor);
    } else {
        lista.AddTriangleFilled(ImVec2(cx - 0.6f * t, cy - t), ImVec2(cx + 0.8f * t, cy), ImVec2(cx - 0.6f * t, cy + t),
                                cor);
    }
}

}  // namespace

bool desenharCabecalhoDeGrupo(bool* aberto, const char* titulo, const ResumoDoGrupo& resumo, ImFont* fonte,
                              ImFont* fonteNegrito) {
    const float s = escalaDaInterface();
    // Read before the button is created, because the button moves the cursor on to the next line.
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    const float h = kAltura * s;
    ImDrawList& lista = *ImGui::GetWindowDrawList();
    lista.AddLine(canto, ImVec2(canto.x + w, canto.y), corImGui32(corBorda), 1.0f);

    // The title is also the ImGui id, so two headers in the same id scope need different titles.
    if (ImGui::InvisibleButton(titulo, ImVec2(w, h))) *aberto = !*aberto;
    const bool sobre = ImGui::IsItemHovered();
    if (sobre) {
        // Starts one pixel lower to leave the border line visible, and is drawn before the arrow
        // and texts so that they stay on top.
        lista.AddRectFilled(ImVec2(canto.x, canto.y + 1.0f), ImVec2(canto.x + w, canto.y + h),
                            corImGui32(corCampoSobre), 3.0f * s);
    }
    const float cy = canto.y + h * 0.5f;
    seta(lista, canto.x + 8.0f * s, cy, 4.0f * s, *aberto);

    ImFont* negrito = fonteNegrito ? fonteNegrito : ImGui::GetFont();
    ImFont* regular = fonte ? fonte : ImGui::GetFont();
    const float tamanhoDoTitulo = kTamanhoDoTitulo * s;
    lista.AddText(negrito, tamanhoDoTitulo, ImVec2(canto.x + 20.0f * s, cy - tamanhoDoTitulo * 0.5f),
                  corImGui32(corTexto), titulo);

    if (!resumo.texto.empty()) {
        // The 40 x S covers the title's indent of 20, the right margin of 4 and a gap of 16. With
        // S = 1, a width of 300 and a title of 100, the summary may take 160.
        const float espaco = w - tamanhoNaFonte(fonteNegrito, kTamanhoDoTitulo, titulo).x - 40.0f * s;
        const auto largura = [&](std::string_view t) {
            return tamanhoNaFonte(fonte, kTamanhoDoResumo, std::string(t).c_str()).x;
        };
        bool cortado = false;
        const std::string mostrado = encurtarResumo(resumo.texto, espaco, largura, cortado);
        const float tamanhoDoResumo = kTamanhoDoResumo * s;
        const float x = canto.x + w - largura(mostrado) - 4.0f * s;
        lista.AddText(regular, tamanhoDoResumo, ImVec2(x, cy - tamanhoDoResumo * 0.5f), corImGui32(resumo.cor),
                      mostrado.c_str());
        // The hover state was saved right after the button, so the whole header brings up the full
        // text, but only when it was cut.
        if (cortado && sobre) ImGui::SetTooltip("%s", resumo.texto.c_str());
    }
    return *aberto;
}

}  // namespace tela
