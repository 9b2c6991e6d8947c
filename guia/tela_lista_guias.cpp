/*
 * Draws the test list and the header shown above a chosen test. Both are immediate-mode: they keep
 * no state between frames, read what to show from their arguments and return what was clicked in
 * this frame, leaving the caller to apply it. The list filters the catalogue by vehicle type and
 * draws each remaining entry as a clickable card.
 */
#include <string>

#include <imgui.h>

#include "guia/tela_guia_partes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kAlturaDoCartao = 62.0f;

// O cartão de uma entrada; verdadeiro quando clicado.
bool cartao(const nucleo::Guia& g, int posicao, const FontesDoGuia& fontes) {
    const CoresDoGuia& c = coresDoGuia();
    // All cards share the label "##guia", so the catalogue position is what gives each button its
    // own ImGui identity; without it, clicks would be ambiguous.
    ImGui::PushID(posicao);
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(c.cartao));
    // The corner and width are read before the button is submitted, because the button moves the
    // cursor and the texts are later painted over it from this corner.
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    const float largura = ImGui::GetContentRegionAvail().x;
    const bool clicado = ImGui::Button("##guia", ImVec2(largura, unidades(kAlturaDoCartao)));
    ImGui::PopStyleColor();
    ImGui::PopID();
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float s = escalaDaInterface();
    // Left, top, right and bottom of the clip for both texts. The wrap width passed below is 0, so
    // a long name or question stays on one line and is cut 8 units before the card's right edge.
    const ImVec4 corte(canto.x, canto.y, canto.x + largura - 8.0f * s, canto.y + kAlturaDoCartao * s);
    ImFont* negrito = fontes.negrito ? fontes.negrito : ImGui::GetFont();
    ImFont* regular = fontes.regular ? fontes.regular : ImGui::GetFont();
    d->AddText(negrito, 17.0f * s, ImVec2(canto.x + 14.0f * s, canto.y + 9.0f * s), ImGui::GetColorU32(corImGui(c.texto)),
               g.nome.c_str(), nullptr, 0.0f, &corte);
    d->AddText(regular, 15.0f * s, ImVec2(canto.x + 14.0f * s, canto.y + 34.0f * s),
               ImGui::GetColorU32(corImGui(c.fraco)), g.pergunta.c_str(), nullptr, 0.0f, &corte);
    return clicado;
}

}  // namespace

AcoesDaLista desenharListaDeGuias(const VistaDaLista& vista) {
    const CoresDoGuia& c = coresDoGuia();
    AcoesDaLista acoes;
    textoGrande(vista.fontes.negrito, 22.0f, c.texto, "Testes guiados");
    textoNaCor(c.fraco, "Escolha o teste. A tela mostra os cuidados, a ligação, os ajustes e o resultado.");

    ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(vista.tipo == 0 ? c.ambar : c.texto));
    ImGui::TextUnformatted(vista.comVeiculo ? "Este veículo é:" : "O veículo é:");
    ImGui::PopStyleColor();
    ImGui::SameLine(0.0f, unidades(16.0f));
    // A request is reported only when the type changes: clicking the option already selected
    // leaves acoes.tipo at 0, meaning nothing was asked. The new type shows once the caller passes
    // it back in vista.tipo.
    if (ImGui::RadioButton("Moto", vista.tipo == nucleo::varianteMoto) && vista.tipo != nucleo::varianteMoto)
        acoes.tipo = nucleo::varianteMoto;
    ImGui::SameLine(0.0f, unidades(16.0f));
    if (ImGui::RadioButton("Carro", vista.tipo == nucleo::varianteCarro) && vista.tipo != nucleo::varianteCarro)
        acoes.tipo = nucleo::varianteCarro;
    if (vista.tipo == 0)
        textoNaCor(c.ambar, "Escolha moto ou carro para ver os testes de bico, bobina, bomba e carga. Os cuidados são "
                            "diferentes.");
    if (vista.tipo == nucleo::varianteCarro) textoNaCor(c.ambar, "Híbrido ou elétrico: não faça nenhum destes testes.");

    ImGui::Dummy(ImVec2(0.0f, unidades(6.0f)));
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        const nucleo::Guia& g = catalogo[i];
        // Entries for any vehicle always pass; the others need a matching type. With no type
        // chosen, moto and carro entries stay hidden, which is why the amber notice above asks for
        // a choice.
        if (g.variante != nucleo::varianteQualquer && g.variante != vista.tipo) continue;
        // Returns the index in the full catalogue, not the row on screen: if entry 0 is filtered
        // out, clicking the first visible card gives 1.
        if (cartao(g, static_cast<int>(i), vista.fontes)) acoes.escolhido = static_cast<std::int32_t>(i);
    }
    ImGui::Dummy(ImVec2(0.0f, unidades(6.0f)));
    textoNaCor(c.fraco, "Os valores esperados são típicos de peças semelhantes, não do fabricante. A melhor comparação "
                        "é com um veículo igual em bom estado.");
    return acoes;
}

bool desenharCabecalhoDoGuia(const nucleo::Guia& guia, std::int32_t etapa, bool gravando, const FontesDoGuia& fontes) {
    const CoresDoGuia& c = coresDoGuia();
    // Leaving the test is blocked while it records. The same flag is tested again in the return
    // value, so the answer stays false whatever the button reports.
    if (gravando) ImGui::BeginDisabled();
    const bool outros = ImGui::Button("< Outros testes");
    if (gravando) ImGui::EndDisabled();
    textoGrande(fontes.negrito, 22.0f, c.texto, guia.nome.c_str());
    static constexpr const char* kEtapas[] = {"1 Segurança", "2 Ligação", "3 Medição", "4 Resultado"};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) ImGui::SameLine(0.0f, unidades(14.0f));
        // Only the current stage is highlighted; a value outside 0..3 leaves all four in the faint
        // colour.
        ImGui::PushStyleColor(ImGuiCol_Text, corImGui(i == etapa ? c.azul : c.fraco));
        ImGui::TextUnformatted(kEtapas[i]);
        ImGui::PopStyleColor();
    }
    ImGui::Separator();
    return outros && !gravando;
}

}  // namespace tela
