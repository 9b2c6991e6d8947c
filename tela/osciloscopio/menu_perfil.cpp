/*
 * Fills the profile popup, switching between two views according to the search text. An empty
 * search shows ready-made profiles, grouped by category, followed by the user's own; any text
 * replaces them with a flat list of matches. Either view returns the pick made in this frame, or
 * nothing. The result points at a profile instead of holding a copy, so it should be used before
 * the lists change.
 */
#include "tela/osciloscopio/menu_perfil.h"

#include <imgui.h>
#include "imgui_stdlib.h"

#include "tela/osciloscopio/tema.h"
#include "nucleo/paleta.h"

namespace tela {

namespace {

std::optional<PerfilAchado> achados(const std::string& busca, bool enter, const ListasDoMenuPerfil& listas) {
    const std::vector<PerfilAchado> lista = perfisAchados(busca, listas.prontos, listas.doUsuario);
    std::optional<PerfilAchado> escolhido;
    // Enter takes the first match; a click handled in the loop below overrides it.
    if (enter && !lista.empty()) escolhido = lista.front();
    const float s = escalaDaInterface();
    ImGui::BeginChild("achados", ImVec2(420.0f * s, 0.0f), false, ImGuiWindowFlags_AlwaysAutoResize);
    if (lista.empty()) ImGui::TextColored(corImGui(corTextoFraco), "%s", textoSemAchados(busca).c_str());
    for (const PerfilAchado& a : lista) {
        // The address of the name serves as ID, so two profiles with the same name remain separate
        // items.
        ImGui::PushID(&a.perfil->nome);
        if (ImGui::Selectable(a.perfil->nome.c_str(), a.perfil->nome == listas.emUso.nome)) escolhido = a;
        ImGui::SameLine();
        ImGui::TextColored(corImGui(corTextoFraco), "%s", a.pronto ? a.perfil->categoria.c_str() : "Meus perfis");
        ImGui::PopID();
    }
    ImGui::EndChild();
    return escolhido;
}

bool itemDoPerfil(const nucleo::Perfil& p, const nucleo::Perfil& emUso) {
    ImGui::PushID(&p);
    const bool escolheu = ImGui::MenuItem(p.nome.c_str(), nullptr, p.nome == emUso.nome);
    ImGui::PopID();
    return escolheu;
}

std::optional<PerfilAchado> listasPorCategoria(const ListasDoMenuPerfil& listas) {
    std::optional<PerfilAchado> escolhido;
    ImGui::TextColored(corImGui(corTextoFraco), "Prontos");
    for (const nucleo::Perfil& p : listas.prontos) {
        // Profiles without a category sit directly in the popup, ahead of the submenus.
        if (p.categoria.empty() && itemDoPerfil(p, listas.emUso)) escolhido = PerfilAchado{&p, true};
    }
    for (const std::string& categoria : categoriasEmOrdem(listas.prontos)) {
        const std::string rotulo =
            categoria + (categoriaDoPerfilEmUso(categoria, listas.emUso, listas.prontos) ? "  •" : "");
        // EndMenu may be called only when BeginMenu returned true, so a closed submenu skips
        // straight to the next category.
        if (!ImGui::BeginMenu(rotulo.c_str())) continue;
        for (const nucleo::Perfil& p : listas.prontos) {
            if (p.categoria == categoria && itemDoPerfil(p, listas.emUso)) escolhido = PerfilAchado{&p, true};
        }
        ImGui::EndMenu();
    }
    ImGui::Separator();
    ImGui::TextColored(corImGui(corTextoFraco), "Meus perfis");
    for (const nucleo::Perfil& p : listas.doUsuario) {
        if (itemDoPerfil(p, listas.emUso)) escolhido = PerfilAchado{&p, false};
    }
    return escolhido;
}

}  // namespace

std::optional<PerfilAchado> desenharMenuPerfil(std::string* busca, bool abriuAgora, const ListasDoMenuPerfil& listas,
                                               const std::function<void()>& rodape) {
    // O foco vai ao campo a partir do segundo quadro: no primeiro o popup ainda se mede, escondido.
    if (abriuAgora) busca->clear();
    else if (busca->empty() && !ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(360.0f * escalaDaInterface());
    // With this flag the call returns true on Enter, not on each edit; the text itself is still
    // updated while typing.
    const bool enter = ImGui::InputTextWithHint("##busca", "Buscar perfil (nome, categoria ou canal)", busca,
                                                ImGuiInputTextFlags_EnterReturnsTrue);
    // Chosen after the field has run, so a character typed in this frame already switches the
    // view. Enter on an empty field picks nothing, as `enter` is passed on only to the search.
    const std::optional<PerfilAchado> escolhido = busca->empty() ? listasPorCategoria(listas)
                                                                 : achados(*busca, enter, listas);
    // The footer is hidden during a search, and an empty std::function is skipped because calling
    // it would throw.
    if (busca->empty() && rodape) rodape();
    return escolhido;
}

}  // namespace tela
