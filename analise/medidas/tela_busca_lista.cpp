// A navegação e a lista das falhas do painel da busca, com a rolagem até a escolhida.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "analise/medidas/regras_da_busca.h"
#include "analise/medidas/tela_busca.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kLarguraDoBotao = 110.0f;
constexpr float kAlturaDaLinha = 30.0f;
constexpr float kColunaDoTempo = 6.0f;
constexpr float kColunaDoTexto = 96.0f;

// Only fills in the request; moving the selection is left to the caller. The position is shown
// from 1: index 0 in a list of 12 reads "1 de 12", and a negative index shows the hint instead.
void navegacao(const ListaDaBusca& l, int escolhida, PedidosDaBusca& pedidos) {
    const float s = escalaDaInterface();
    const bool vazia = l.falhas->empty();
    ImGui::BeginDisabled(vazia);
    if (ImGui::Button("< Anterior", ImVec2(kLarguraDoBotao * s, 0.0f))) pedidos.vizinha = -1;
    // The flag keeps the shortcut tip available while the empty list has the button disabled.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("Page Up");
    ImGui::SameLine();
    if (ImGui::Button("Próximo >", ImVec2(kLarguraDoBotao * s, 0.0f))) pedidos.vizinha = 1;
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("Page Down");
    ImGui::EndDisabled();
    ImGui::SameLine(0.0f, 16.0f * s);
    const std::string onde = escolhida < 0 ? std::string("Clique para ver a onda")
                                           : std::to_string(escolhida + 1) + " de " + std::to_string(l.falhas->size());
    textoColorido(corTextoFraco, onde.c_str());
}

// An unlabelled Selectable takes the click over the whole row, and the texts go over it through
// the draw list. Those do not move the layout cursor, so the row keeps its exact height. The
// position is read first because the Selectable advances it.
void linha(const ListaDaBusca& l, int i, bool escolhida, PedidosDaBusca& pedidos) {
    const float s = escalaDaInterface();
    const nucleo::Falha& f = *(*l.falhas)[static_cast<std::size_t>(i)];
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float largura = ImGui::GetContentRegionAvail().x;
    const float altura = kAlturaDaLinha * s;
    ImGui::PushID(i);
    // The request holds a copy of the falha, so it does not depend on the list's pointers after
    // the frame.
    if (ImGui::Selectable("##falha", escolhida, 0, ImVec2(largura, altura))) pedidos.irPara = f;
    ImGui::PopID();
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float y = p.y + (altura - ImGui::GetFontSize()) / 2.0f;
    d->AddText(ImVec2(p.x + kColunaDoTempo * s, y), corImGui32(corTextoFraco), tempoDaLinha(f.tempo).c_str());
    d->AddText(ImVec2(p.x + kColunaDoTexto * s, y), corImGui32(corTexto),
               nucleo::descreverFalha(f, l.unidade).c_str());
    d->AddLine(ImVec2(p.x, p.y + altura - 1.0f), ImVec2(p.x + largura, p.y + altura - 1.0f), corImGui32(corBorda));
}

// Segue o fim ao vivo (menos com o mouse em cima); senão centra a escolhida que mudou
// e saiu da parte visível.
void rolar(const ListaDaBusca& l, const EstadoDaBusca& e, int escolhida) {
    // The previous selection is updated on both paths below, so one made while following does not
    // cause a jump once following ends.
    const float altura = kAlturaDaLinha * escalaDaInterface();
    if (l.seguindo) {
        if (!ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
            ImGui::SetScrollY(ImGui::GetScrollMaxY());
    } else if (*e.falhaSelecionada != *e.falhaSelecionadaAntes && escolhida >= 0) {
        // The position comes from the index, because the clipper may not have submitted the chosen
        // row. With 30 px rows, row 10 starts at 300; in a 200 px window the scroll becomes 300 -
        // 100 = 200.
        const float topo = static_cast<float>(escolhida) * altura;
        const float visivel = ImGui::GetWindowHeight();
        const float rolagem = ImGui::GetScrollY();
        if (topo < rolagem || topo + altura > rolagem + visivel)
            ImGui::SetScrollY(std::max(0.0f, topo - visivel / 2.0f));
    }
    *e.falhaSelecionadaAntes = *e.falhaSelecionada;
}

}  // namespace

void listaDeFalhas(const ListaDaBusca& l, const EstadoDaBusca& e, PedidosDaBusca& pedidos) {
    const int escolhida = linhaEscolhida(*l.falhas, *e.falhaSelecionada);
    navegacao(l, escolhida, pedidos);
    // Without spacing, rows repeat at exactly kAlturaDaLinha, the step that both the clipper and
    // rolar count on.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::BeginChild("lista", ImVec2(0.0f, 0.0f));
    ImGuiListClipper recorte;
    // With a fixed row height only the rows in view are submitted, so a long list costs little per
    // frame.
    recorte.Begin(static_cast<int>(l.falhas->size()), kAlturaDaLinha * escalaDaInterface());
    while (recorte.Step())
        for (int i = recorte.DisplayStart; i < recorte.DisplayEnd; ++i) linha(l, i, i == escolhida, pedidos);
    // Must run before EndChild, since the scroll calls act on the current window.
    rolar(l, e, escolhida);
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

}  // namespace tela
