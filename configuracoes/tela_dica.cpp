/*
 * Draws the tip window for one entry of a list and returns what the user asked for, leaving the
 * caller to act on it. The list holds indexes into the full set of tips, and mostrada is a
 * position in that list, not in the set. Position, open state and the start-up option belong to
 * the caller and are changed in place.
 */
#include "configuracoes/tela_dica.h"

#include <imgui.h>

#include <algorithm>

#include "configuracoes/tela_texto.h"
#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kLargura = 600.0f;
constexpr float kRecuoDoItem = 18.0f;

void corpoDaDica(const Dica& dica, float w, ImFont* fonte, ImFont* negrito) {
    const float s = escalaDaInterface();
    const ImU32 texto = corImGui32(kCorTextoDaAjuda);
    desenharTexto(dica.titulo, w, negrito, negrito, 20.0f * s, corImGui32(kCorAzulDaAjuda));
    ImGui::Dummy(ImVec2(0.0f, 2.0f * s));
    for (const ItemDeTexto& item : dica.itens) {
        // Items of type 2 get a marker, and their wrap width shrinks by the indent so that the
        // text still ends at the same right edge.
        if (item.tipo == 2) {
            marcaDeItem();
            desenharTexto(item.texto, w - kRecuoDoItem * s, fonte, negrito, 16.0f * s, texto);
        } else {
            desenharTexto(item.texto, w, fonte, negrito, 16.0f * s, texto);
            ImGui::Dummy(ImVec2(0.0f, 3.0f * s));
        }
    }
}

}  // namespace

// Wraps around in both directions. In C++ the remainder keeps the sign, so with n = 5 position -1
// gives (5 - 1) % 5 = 4, and 5 gives 0. An empty list gives 0.
int posicaoNaLista(int posicao, int n) { return n > 0 ? (n + posicao % n) % n : 0; }

PedidoDaDica desenharJanelaDica(const std::vector<Dica>& todas, const std::vector<int>& lista,
                                const std::string& perfil, int& mostrada, bool& aberta, bool& dicaAoAbrir,
                                ImFont* fonte, ImFont* negrito) {
    PedidoDaDica pedido;
    const int n = static_cast<int>(lista.size());
    // Leaves before any Push or Begin, so there is nothing to undo, and the wrap below can count
    // on n > 0.
    if (n == 0) {
        aberta = false;
        return pedido;
    }
    // The list may be shorter than when the position was stored, so it is wrapped before it is
    // used as an index.
    mostrada = posicaoNaLista(mostrada, n);
    const Dica& dica = todas[static_cast<std::size_t>(lista[static_cast<std::size_t>(mostrada)])];

    const float s = escalaDaInterface();
    const ImGuiViewport* v = ImGui::GetMainViewport();
    // The pivot (1, 1) anchors the bottom right corner, and the Appearing condition lets the user
    // move the window afterwards.
    ImGui::SetNextWindowPos(ImVec2(v->Pos.x + v->Size.x - 24.0f * s, v->Pos.y + v->Size.y - 100.0f * s),
                            ImGuiCond_Appearing, ImVec2(1.0f, 1.0f));
    // Equal minimum and maximum fix the width, while the height follows the text up to 80% of the
    // viewport.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kLargura * s, 0.0f), ImVec2(kLargura * s, 0.8f * v->Size.y));
    const CoresDaAjuda cores;
    ImGui::PushStyleColor(ImGuiCol_Border, corImGui(kCorAzulDaAjuda));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    // The part from "###" on is the window's identity, so changing the profile in the title
    // doesn't create another window.
    const std::string titulo = perfil.empty() ? "Dica de medição###dica" : "Dica para o perfil " + perfil + "###dica";
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(titulo.c_str(), &aberta, kFlags)) {
        textoColorido(kCorApagadaDaAjuda, (std::to_string(mostrada + 1) + " de " + std::to_string(n)).c_str());
        const float w = kLargura * s - 2.0f * ImGui::GetStyle().WindowPadding.x;
        const float inicio = ImGui::GetCursorPosX();
        corpoDaDica(dica, w, fonte, negrito);
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));

        ImGui::BeginDisabled(n < 2);
        // The tip was already drawn above, so the new position shows in the next frame.
        if (ImGui::Button("< Anterior")) mostrada = posicaoNaLista(mostrada - 1, n);
        ImGui::SameLine();
        if (ImGui::Button("Próxima >")) mostrada = posicaoNaLista(mostrada + 1, n);
        ImGui::EndDisabled();
        if (!dica.manual.empty()) {
            ImGui::SameLine();
            if (ImGui::Button("Ver no manual")) pedido.manual = dica.manual;
        }
        if (!perfil.empty()) {
            ImGui::SameLine();
            if (ImGui::Button("Todas as dicas")) pedido.todasAsDicas = true;
        }
        ImGui::SameLine();
        const float fechar = inicio + w - larguraDoBotao("Fechar");
        // Moves the button to the right edge only when there is room; otherwise it stays beside
        // the previous one instead of covering it.
        if (fechar > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(fechar);
        if (ImGui::Button("Fechar")) aberta = false;

        pedido.mudouDicaAoAbrir = ImGui::Checkbox("Mostrar uma dica ao abrir o programa", &dicaAoAbrir);
        // Escape counts only with the focus in this window, and the false argument ignores key
        // repeat while it is held.
        if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
            aberta = false;
        }
    }
    // End is needed whatever Begin returned, so it stays outside the if, followed by the two pops
    // that match the pushes above.
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return pedido;
}

}  // namespace tela
