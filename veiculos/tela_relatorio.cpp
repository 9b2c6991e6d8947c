/*
 * Draws the modal dialog that chooses what goes into a report. The caller's vector is both the
 * data and the switch: while it has entries the popup is opened and drawn, and the checkboxes
 * write straight into it. Once an action is returned the caller must empty the vector, or the next
 * frame opens the dialog again.
 */
#include "veiculos/tela_relatorio.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr const char* kTitulo = "Criar relatório";

// With soSimuladas false it asks whether something is marked at all, which enables the create
// button; with true, whether a marked entry is simulated, which brings up the warning. An empty
// list gives false.
bool algumaMarcada(const std::vector<EntradaRelatorio>& entradas, bool soSimuladas) {
    return std::any_of(entradas.begin(), entradas.end(), [&](const EntradaRelatorio& e) {
        return e.marcada && (!soSimuladas || e.arquivo.simulado);
    });
}

void marcarTodas(std::vector<EntradaRelatorio>& entradas, bool marcada) {
    for (EntradaRelatorio& e : entradas) e.marcada = marcada;
}

}  // namespace

AcaoDoRelatorio desenharJanelaRelatorio(std::vector<EntradaRelatorio>& entradas, bool ocupado) {
    if (entradas.empty()) return AcaoDoRelatorio::nenhuma;
    // The visible title is also the popup's ID, so OpenPopup and BeginPopupModal must get the same
    // constant.
    if (!ImGui::IsPopupOpen(kTitulo)) ImGui::OpenPopup(kTitulo);
    const float s = escalaDaInterface();
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Equal minimum and maximum fix the width at 620 units, while the height stays free for the
    // automatic resize.
    ImGui::SetNextWindowSizeConstraints(ImVec2(620.0f * s, 0.0f), ImVec2(620.0f * s, FLT_MAX));
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kTitulo, nullptr, kFlags)) return AcaoDoRelatorio::nenhuma;

    textoColoridoQuebrado(corTexto,
                          "Escolha o que entra. Os dados da ficha vão no começo, e as capturas, da mais antiga para "
                          "a mais nova.");
    if (ImGui::Button("Marcar tudo")) marcarTodas(entradas, true);
    ImGui::SameLine();
    if (ImGui::Button("Desmarcar tudo")) marcarTodas(entradas, false);

    // Counts 34 units per entry plus 8, up to 360: 5 entries give 178, 10 give 348, and 11 would
    // give 382, so they stop at 360 and the list scrolls.
    const float altura = std::min(static_cast<float>(entradas.size()) * 34.0f + 8.0f, 360.0f) * s;
    ImGui::BeginChild("escolha", ImVec2(0.0f, altura));
    for (std::size_t i = 0; i < entradas.size(); ++i)
        ImGui::Checkbox(rotuloDaEntrada(entradas[i], i).c_str(), &entradas[i].marcada);
    ImGui::EndChild();

    if (algumaMarcada(entradas, true))
        textoColoridoQuebrado(corAviso, "Há simulação escolhida. O relatório vai avisar em destaque.");
    separadorComEspaco();

    const float larguras[] = {140.0f * s, 120.0f * s};
    alinharADireita(larguraDaFila(larguras));
    AcaoDoRelatorio acao = AcaoDoRelatorio::nenhuma;
    // Tested after the checkboxes, so a change of mark counts in the same frame. Only the create
    // button is disabled; cancelling still works while a task runs.
    ImGui::BeginDisabled(ocupado || !algumaMarcada(entradas, false));
    if (ImGui::Button("Criar e abrir", ImVec2(larguras[0], 0.0f))) acao = AcaoDoRelatorio::criar;
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Cancelar", ImVec2(larguras[1], 0.0f))) acao = AcaoDoRelatorio::cancelar;
    // Comes after the buttons so that Escape overrides a create click made in the same frame.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) acao = AcaoDoRelatorio::cancelar;
    // Has to run between BeginPopupModal and EndPopup, because it closes the popup being drawn.
    if (acao != AcaoDoRelatorio::nenhuma) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return acao;
}

}  // namespace tela
