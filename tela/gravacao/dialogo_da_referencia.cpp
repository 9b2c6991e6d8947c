/*
 * Draws a modal dialog that asks for a name and answers, once per frame, with save, cancel or
 * nothing yet. The text lives in the caller's string and the open popup in ImGui, so nothing is
 * kept here between frames. The name is judged right after its field, and that verdict drives the
 * warnings, the save button and Enter alike. After an answer other than nenhuma the caller has to
 * stop calling, or the popup opens again.
 */
#include "tela/gravacao/dialogo_da_referencia.h"

#include <imgui.h>

#include "imgui_stdlib.h"
#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr const char* kTitulo = "Salvar como referência";

bool teclaApertada(ImGuiKey tecla) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(tecla), false); }

}  // namespace

// An empty string has no character to find either, so it is refused just like "   ".
bool nomeDeReferenciaValido(const std::string& nome) { return nome.find_first_not_of(' ') != std::string::npos; }

RespostaDoDialogo desenharDialogoDaReferencia(std::string* nome, bool simulado,
                                              const std::function<bool(const std::string&)>& existe) {
    if (!ImGui::IsPopupOpen(kTitulo)) ImGui::OpenPopup(kTitulo);
    const float s = escalaDaInterface();
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(430.0f * s, 0.0f), ImGuiCond_Always);
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kTitulo, nullptr, kFlags)) return RespostaDoDialogo::nenhuma;

    textoColoridoQuebrado(corTexto,
                          "O sinal da tela e os ajustes dos canais serão salvos. Dê um nome que diga o veículo e o "
                          "teste:");
    // Takes the focus on the first frame alone; doing it on each frame would keep pulling it back
    // from the buttons.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-1.0f);
    const bool enter = ImGui::InputTextWithHint("##nome", "Exemplo: G 310 boa, bico na partida", nome,
                                                ImGuiInputTextFlags_EnterReturnsTrue);
    const bool valido = nomeDeReferenciaValido(*nome);
    // existe is asked only about a name that passed the blank check.
    const bool jaExiste = valido && existe(*nome);
    // Enter com um nome que não serve não salva e deixa o campo com o foco.
    if (enter && (!valido || jaExiste)) ImGui::SetKeyboardFocusHere(-1);
    if (jaExiste) textoColoridoQuebrado(corAviso, "Já existe uma referência com esse nome. Escolha outro.");
    if (simulado) textoColoridoQuebrado(corAviso, "Sinal simulado: o nome do arquivo vai começar com SIMULACAO.");
    ImGui::Dummy(ImVec2(0.0f, 2.0f * s));
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0.0f, 6.0f * s));

    const float largura = 120.0f * s;
    const float larguras[] = {largura, largura};
    alinharADireita(larguraDaFila(larguras));
    ImGui::BeginDisabled(!valido || jaExiste);
    bool salvar = ImGui::Button("Salvar", ImVec2(largura, 0.0f));
    ImGui::EndDisabled();
    ImGui::SameLine();
    bool cancelar = ImGui::Button("Cancelar", ImVec2(largura, 0.0f)) || teclaApertada(ImGuiKey_Escape);
    // Enter does not go through the disabled button, so the name conditions are repeated for it.
    // Cancel wins when both happen in one frame.
    salvar = !cancelar && (salvar || (enter && valido && !jaExiste));
    if (salvar || cancelar) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (salvar) return RespostaDoDialogo::salvar;
    return cancelar ? RespostaDoDialogo::cancelar : RespostaDoDialogo::nenhuma;
}

}  // namespace tela
