#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Os itens de uma tela no ImGui sem janela pelo identificador: a janela (filha, pelo nome
// dado ao BeginChild, ou solta, pelo nome inteiro), os escopos de PushID até o item
// (número ou texto; uma tabela conta como o texto do nome dela) e o rótulo. Entre dois
// quadros, ativar um item faz no quadro seguinte o que um clique faria: a caixa vira, o
// botão aperta, o combo abre, o campo de texto começa a edição.
namespace item_por_id {

using Escopo = std::variant<int, std::string_view>;

// A janela filha de nome dado em qualquer lugar, ou a solta de nome inteiro; nula sem ela.
inline ImGuiWindow* janela(std::string_view nome) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    std::string filha(1, '/');
    filha.append(nome).append(1, '_');
    constexpr std::size_t kDigitosDoId = 8;
    for (ImGuiWindow* w : g.Windows) {
        const std::string_view n(w->Name);
        const std::size_t p = n.rfind(filha);
        if (n == nome || (p != std::string_view::npos && n.size() == p + filha.size() + kDigitosDoId)) return w;
    }
    return nullptr;
}

inline ImGuiID id(std::string_view nomeDaJanela, std::initializer_list<Escopo> escopos, std::string_view rotulo) {
    const ImGuiWindow* w = janela(nomeDaJanela);
    if (!w) return 0;
    ImGuiID semente = w->ID;
    for (const Escopo& e : escopos) {
        if (const int* n = std::get_if<int>(&e)) semente = ImHashData(n, sizeof(int), semente);
        else semente = ImHashStr(std::get<std::string_view>(e).data(), std::get<std::string_view>(e).size(), semente);
    }
    return ImHashStr(rotulo.data(), rotulo.size(), semente);
}

// Como pelo teclado: assim também o campo de texto começa a edição.
inline void ativar(ImGuiID item) {
    ImGui::ActivateItem(item);
    ImGui::GetCurrentContext()->NavInputSource = ImGuiInputSource_Keyboard;
}

// O item que está sendo editado (campo de texto ativo, combo apertado...).
inline bool ativo(ImGuiID item) { return ImGui::GetActiveID() == item; }

// Enquanto um campo está ativo: o texto entra no quadro seguinte.
inline void digitar(const char* texto) { ImGui::GetIO().AddInputCharactersUTF8(texto); }

// Termina a edição em curso, como um clique fora.
inline void soltar() { ImGui::ClearActiveID(); }

// Ativa o campo, digita o texto e o solta, com um quadro depois de cada passo.
template <class Quadro>
void digitarEm(ImGuiID campo, const char* texto, Quadro quadro) {
    ativar(campo);
    quadro();
    digitar(texto);
    quadro();
    soltar();
    quadro();
}

// O item de um combo aberto (a janela do combo aberto primeiro).
inline ImGuiID itemDoCombo(std::string_view rotulo) { return id("##Combo_00", {}, rotulo); }

}  // namespace item_por_id
