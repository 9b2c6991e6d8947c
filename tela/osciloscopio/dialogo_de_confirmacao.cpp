/*
 * Shows the pending confirmation as a centred modal window and carries out the answer. It is
 * called every frame with the same optional: the first call opens the popup, the following ones
 * draw it, and an answer empties the optional. The action runs last, after the popup has been
 * closed and the pending confirmation discarded.
 */
#include "tela/osciloscopio/dialogo_de_confirmacao.h"

#include <cfloat>

#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// The false turns off key repeat, so a key held down answers once.
bool teclaApertada(ImGuiKey tecla) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(tecla), false); }

}  // namespace

void desenharConfirmacao(std::optional<Confirmacao>& confirmacao, ImFont* fonteNegrito) {
    if (!confirmacao) return;
    Confirmacao& c = *confirmacao;
    constexpr const char* kNome = "Confirmar###confirmacao";
    // The popup is opened once per confirmation; the flag lives in the confirmation itself, so a
    // new one opens again.
    if (!c.aberto) {
        ImGui::OpenPopup(kNome);
        c.aberto = true;
    }
    const float s = escalaDaInterface();
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(420.0f * s, 0.0f), ImVec2(620.0f * s, FLT_MAX));
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kNome, nullptr, kFlags)) {
        // The popup was closed from outside, which counts as a cancel. The reference c is invalid
        // after the reset, hence the immediate return.
        confirmacao.reset();
        return;
    }

    textoNaFonte(fonteNegrito, 18.0f, corTexto, c.pergunta.c_str());
    ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(corTexto));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 600.0f * s);
    ImGui::TextUnformatted(c.detalhe.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    separadorComEspaco();

    bool cancelar = teclaApertada(ImGuiKey_Escape);
    int escolhido = 0;
    if (!c.botao2.empty()) {
        const float larguras[] = {larguraDoBotao("Cancelar"), larguraDoBotao(c.botao2.c_str()),
                                  larguraDoBotao(c.botao1.c_str())};
        alinharADireita(larguraDaFila(larguras));
        if (ImGui::Button("Cancelar")) cancelar = true;
        ImGui::SameLine();
        if (ImGui::Button(c.botao2.c_str())) escolhido = 2;
        ImGui::SameLine();
        if (ImGui::Button(c.botao1.c_str())) escolhido = 1;
        // Enter stands for the first action in this layout alone; the one with a single action
        // gives it no shortcut.
        if (teclaApertada(ImGuiKey_Enter) || teclaApertada(ImGuiKey_KeyPadEnter)) escolhido = 1;
    } else {
        const float larguras[] = {larguraDoBotao(c.botao1.c_str()), larguraDoBotao("Cancelar")};
        alinharADireita(larguraDaFila(larguras));
        ImGui::PushStyleColor(ImGuiCol_Button, corImGui(corBotaoRuim));
        if (ImGui::Button(c.botao1.c_str())) escolhido = 1;
        ImGui::PopStyleColor();
        ImGui::SameLine();
        // Focus starts on Cancelar when the window appears, so that a hasty key press doesn't land
        // on the red button.
        if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
        if (ImGui::Button("Cancelar")) cancelar = true;
    }
    // Cancelling wins when both happen in the same frame, such as Escape together with Enter.
    if (cancelar) escolhido = 0;
    if (escolhido != 0 || cancelar) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();

    if (escolhido != 0) {
        // The action is moved out before the reset destroys its owner. Resetting first also lets
        // the action leave a new confirmation in the same optional without it being erased
        // afterwards.
        std::function<void()> acao = std::move(escolhido == 1 ? c.acao1 : c.acao2);
        confirmacao.reset();
        if (acao) acao();
    } else if (cancelar) {
        confirmacao.reset();
    }
}

}  // namespace tela
