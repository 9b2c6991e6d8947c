/*
 * Holds the dark and light themes and copies the current one into the ImGui and plot styles. The
 * paletaGrafico pointer is also the theme flag: temaClaro just compares it with the light palette.
 * trocarTema therefore has to come before aplicarCoresDosCanais, which picks coresDosCanais by
 * theme, and before aplicarEstilo, which reads the current colours. Sizes are multiplied by
 * escalaDaInterface, so that scale must be set before the style is applied.
 */
#include "tela/osciloscopio/tema.h"

#include <algorithm>
#include <optional>

#include "grafico/grafico.h"

namespace tela {

namespace {

constexpr Cor hex(std::uint32_t rgb, float a = 1.0f) { return corRgb(rgb, a); }

constexpr std::array<Cor, 4> kCanaisEscuros = {hex(0x6FB3F2), hex(0xF3BD4E), hex(0x4FD0B5), hex(0xE986BD)};
constexpr std::array<Cor, 4> kCanaisClaros = {hex(0x1F6FC2), hex(0xB87500), hex(0x0D8A73), hex(0xC03D8A)};

// Entries are positional and must follow EntradaGrafico; the last four, from index 17, are the
// channel colours.
constexpr PaletaGrafico kGraficoEscuro = {{
    hex(0x0C0E10),       hex(0xFFFFFF, 0.13f), hex(0x343B42),       hex(0x9AA4AD),
    hex(0xE8EBED),       hex(0xC3CCD4),        hex(0x9AA4AD),       hex(0x0C0E10, 0.6f),
    hex(0xFFFFFF, 0.35f), hex(0xD5DCE2, 0.55f), hex(0xC9A2F2),       hex(0x14181B),
    hex(0x6FB3F2),       hex(0xF3BD4E),        hex(0xFF7A66),       hex(0x7FCF7A),
    hex(0xB79BFF),       kCanaisEscuros[0],    kCanaisEscuros[1],   kCanaisEscuros[2],
    kCanaisEscuros[3],
}};

// Same order as the dark palette, because one EntradaGrafico index is used on whichever palette is
// current.
constexpr PaletaGrafico kGraficoClaro = {{
    hex(0xFBFCFD),       hex(0x000000, 0.12f), hex(0xC5CDD4),       hex(0x56626C),
    hex(0x1D252B),       hex(0x3D4852),        hex(0x6B7680),       hex(0xFFFFFF, 0.8f),
    hex(0x000000, 0.4f), hex(0x5D6872, 0.5f),  hex(0x7D4FC0),       hex(0xFFFFFF),
    hex(0x1F6FC2),       hex(0xB06F00),        hex(0xCF3A26),       hex(0x2B8F35),
    hex(0x6D48D6),       kCanaisClaros[0],     kCanaisClaros[1],    kCanaisClaros[2],
    kCanaisClaros[3],
}};

ImVec4 transparente() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

// Sets the colours that both themes replace. Only the dimming behind modal windows depends on
// claro here; the others differ through the interface colours that trocarTema has already
// switched.
void coresDosDoisTemas(ImVec4* c, bool claro) {
    c[ImGuiCol_Text] = corImGui(corTexto);
    c[ImGuiCol_TextDisabled] = corImGui(corTextoFraco);
    c[ImGuiCol_WindowBg] = corImGui(corFundo);
    c[ImGuiCol_ChildBg] = transparente();
    c[ImGuiCol_PopupBg] = corImGui(corFundoCampo);
    c[ImGuiCol_Border] = corImGui(corBorda);
    c[ImGuiCol_Separator] = corImGui(corBorda);
    // Relies on the ImGui enum placing the Hovered and Active variants right after each base
    // colour.
    for (const ImGuiCol base : {ImGuiCol_FrameBg, ImGuiCol_Button}) {
        c[base] = corImGui(corFundoCampo);
        c[base + 1] = corImGui(corCampoSobre);
        c[base + 2] = corImGui(corCampoAtivo);
    }
    c[ImGuiCol_Header] = corImGui(corCampoSobre);
    c[ImGuiCol_HeaderHovered] = corImGui(corCampoSobre);
    c[ImGuiCol_HeaderActive] = corImGui(corCampoAtivo);
    c[ImGuiCol_TitleBg] = corImGui(corCampoSobre);
    c[ImGuiCol_TitleBgActive] = corImGui(corCampoSobre);
    c[ImGuiCol_TitleBgCollapsed] = corImGui(corCampoSobre);
    c[ImGuiCol_CheckMark] = corImGui(corDestaque);
    c[ImGuiCol_SliderGrab] = corImGui(corDestaque);
    c[ImGuiCol_SliderGrabActive] = corImGui(corDestaque);
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, claro ? 0.25f : 0.45f);
}

// No tema escuro estas ficam as da biblioteca.
void coresDoTemaClaro(ImVec4* c) {
    const ImVec4 azul = corImGui(corDestaque);
    c[ImGuiCol_ScrollbarBg] = transparente();
    c[ImGuiCol_ScrollbarGrab] = corImGui(corBorda);
    c[ImGuiCol_ScrollbarGrabHovered] = corImGui(corBordaForte);
    c[ImGuiCol_ScrollbarGrabActive] = corImGui(corTextoFraco);
    c[ImGuiCol_SeparatorHovered] = azul;
    c[ImGuiCol_SeparatorActive] = azul;
    c[ImGuiCol_ResizeGrip] = corImGui(corBorda, 0.6f);
    c[ImGuiCol_ResizeGripHovered] = azul;
    c[ImGuiCol_ResizeGripActive] = azul;
    c[ImGuiCol_Tab] = corImGui(corFundoBarra);
    c[ImGuiCol_TabHovered] = corImGui(corCampoSobre);
    c[ImGuiCol_TabActive] = corImGui(corCampoAtivo);
    c[ImGuiCol_TabUnfocused] = corImGui(corFundoBarra);
    c[ImGuiCol_TabUnfocusedActive] = corImGui(corCampoAtivo);
    c[ImGuiCol_PlotLines] = azul;
    c[ImGuiCol_PlotHistogram] = azul;
    c[ImGuiCol_TableHeaderBg] = corImGui(corFundoBarra);
    c[ImGuiCol_TableBorderStrong] = corImGui(corBorda);
    c[ImGuiCol_TableBorderLight] = corImGui(corBorda);
    c[ImGuiCol_TableRowBg] = transparente();
    c[ImGuiCol_TableRowBgAlt] = corImGui(corVeu);
    c[ImGuiCol_TextSelectedBg] = corImGui(corDestaque, 0.3f);
    c[ImGuiCol_DragDropTarget] = azul;
    c[ImGuiCol_NavHighlight] = azul;
}

// Reads the grid colour through paletaGrafico, so the palette must already be the right one. The
// margins follow the scale s, while the minimum plot size stays fixed in pixels.
void estiloDosGraficos(float s) {
    grafico::Estilo& e = grafico::estilo();
    e.tamanhoMinimo = ImVec2(100.0f, 40.0f);
    e.margemGrafico = ImVec2(6.0f * s, 5.0f * s);
    e.margemRotulo = ImVec2(6.0f * s, 4.0f * s);
    e.cores[grafico::CorFundoQuadro] = transparente();
    e.cores[grafico::CorFundoGrafico] = corImGui(corFundoGrafico);
    e.cores[grafico::CorBorda] = corImGui(corBorda);
    e.cores[grafico::CorTextoEixo] = corImGui(corTextoFraco);
    e.cores[grafico::CorGrade] = corImGui(corDoGrafico(graficoGrade));
    e.taxaZoom = 0.2;
}

}  // namespace

// These are writable copies of the constants, since aplicarCoresDosCanais overwrites their channel
// entries.
PaletaGrafico paletaGraficoEscura = kGraficoEscuro;
PaletaGrafico paletaGraficoClara = kGraficoClaro;
PaletaGrafico* paletaGrafico = &paletaGraficoEscura;
std::array<Cor, 4> coresDosCanais = kCanaisEscuros;

// Derives a colour that stands out on a light background by raising saturation and capping
// brightness. Saturation 0.5 and value 0.95 become 0.755 and 0.74; hue and alpha stay the same.
Cor varianteClara(const Cor& escura) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    ImGui::ColorConvertRGBtoHSV(escura.r, escura.g, escura.b, h, s, v);
    // The fixed 0.08 is added only above 0.05 saturation. A pure grey has hue 0, so adding it
    // there would tint the grey red.
    s = std::min(1.0f, s > 0.05f ? 1.35f * s + 0.08f : 1.35f * s);
    v = std::min(v, 0.74f);
    Cor clara{0.0f, 0.0f, 0.0f, escura.a};
    ImGui::ColorConvertHSVtoRGB(h, s, v, clara.r, clara.g, clara.b);
    return clara;
}

Cor corDeRgb(std::uint32_t rgb) { return hex(rgb); }

CoresDoCanal coresDoCanal(int canal, std::int32_t preferencia) {
    // Out-of-range channels use the nearest valid one: 7 is treated as 3.
    const auto c = static_cast<std::size_t>(std::clamp(canal, 0, 3));
    if (preferencia < 0) return {kCanaisEscuros[c], kCanaisClaros[c]};
    const Cor escura = hex(static_cast<std::uint32_t>(preferencia));
    return {escura, varianteClara(escura)};
}

bool temaClaro() { return paletaGrafico == &paletaGraficoClara; }

// Changes the interface colours and the plot palette together. coresDosCanais keeps the former
// theme's colours until aplicarCoresDosCanais runs again.
void trocarTema(bool claro) {
    aplicarPaleta(claro);
    paletaGrafico = claro ? &paletaGraficoClara : &paletaGraficoEscura;
}

// Fills both palettes whatever the current theme, so a later pointer switch already finds the
// right channel colours in the plots.
void aplicarCoresDosCanais(const std::array<std::int32_t, 4>& preferencias) {
    for (std::size_t n = 0; n < preferencias.size(); ++n) {
        const CoresDoCanal cores = coresDoCanal(static_cast<int>(n), preferencias[n]);
        paletaGraficoEscura[graficoCanal + n] = cores.escura;
        paletaGraficoClara[graficoCanal + n] = cores.clara;
        coresDosCanais[n] = temaClaro() ? cores.clara : cores.escura;
    }
}

// Can be called repeatedly: colours restart from the saved table and sizes are assigned from
// constants rather than multiplied in place, so nothing accumulates. At scale 1.5 the frame
// padding is 15 by 7.5 each time.
void aplicarEstilo() {
    ImGuiStyle& estilo = ImGui::GetStyle();
    // Cada quadro parte da mesma tabela de cores da biblioteca.
    static std::optional<std::array<ImVec4, ImGuiCol_COUNT>> original;
    // The first call saves the table as it stands, so colours changed before it become part of the
    // base. An ImGui context must exist by then.
    if (!original) {
        original.emplace();
        std::copy(std::begin(estilo.Colors), std::end(estilo.Colors), original->begin());
    }
    // Restoring first removes the light-only colours after a return to the dark theme, which does
    // not set them itself.
    std::copy(original->begin(), original->end(), std::begin(estilo.Colors));
    const bool claro = temaClaro();
    coresDosDoisTemas(estilo.Colors, claro);
    // Runs after the shared colours and only adds to them, leaving entries such as scrollbars and
    // tabs with the library's values in the dark theme.
    if (claro) coresDoTemaClaro(estilo.Colors);

    const float s = escalaDaInterface();
    estilo.WindowBorderSize = 0.0f;
    estilo.FrameBorderSize = 1.0f;
    estilo.ChildRounding = 4.0f * s;
    estilo.PopupRounding = 4.0f * s;
    estilo.FrameRounding = 4.0f * s;
    estilo.GrabRounding = 4.0f * s;
    estilo.FramePadding = ImVec2(10.0f * s, 5.0f * s);
    estilo.ItemSpacing = espacoEntreItens();
    estiloDosGraficos(s);
}

// The scale lives in ImGui's global font scale, so changing that value resizes text and spacing
// together.
float escalaDaInterface() { return ImGui::GetIO().FontGlobalScale; }

ImVec2 espacoEntreItens() {
    const float s = escalaDaInterface();
    return ImVec2(8.0f * s, 6.0f * s);
}

// TextUnformatted does no printf formatting, so a percent sign in the text is shown as it is.
void textoColorido(const Cor& cor, const char* texto) {
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(cor));
    ImGui::TextUnformatted(texto);
    ImGui::PopStyleColor();
}

void textoColoridoQuebrado(const Cor& cor, const char* texto) {
    ImGui::PushTextWrapPos(0.0f);
    textoColorido(cor, texto);
    ImGui::PopTextWrapPos();
}

}  // namespace tela
