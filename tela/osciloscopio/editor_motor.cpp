/*
 * Draws the engine data controls and reports whether the engine changed in this frame. The widgets
 * edit local copies or the text kept in the editor state, and the functions that change the engine
 * decide what is accepted and whether it counts as a change. Synchronizing comes before the first
 * control and closing the frame comes after the last, so the text and the engine must be handed in
 * together every frame.
 */
#include "tela/osciloscopio/editor_motor.h"

#include <string>

#include <imgui.h>

#include "imgui_stdlib.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kColunaDosCampos = 120.0f;

// Rótulo alinhado ao texto do campo e o cursor na coluna dos campos, com a largura restante.
void rotulo(const char* texto) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(texto);
    ImGui::SameLine(kColunaDosCampos * escalaDaInterface());
    // A negative width reaches to the right edge of the window. It applies to the next item alone,
    // so each field needs its own call to this function.
    ImGui::SetNextItemWidth(-1.0f);
}

void erroSeHouver(const std::string& erro) {
    if (!erro.empty()) textoColoridoQuebrado(corAviso, erro.c_str());
}

bool modelo(nucleo::MotorPerfil& motor) {
    bool mudou = false;
    rotulo("Motor");
    // The name is taken before the list is drawn, and the same text serves as preview and as the
    // mark of the selected model.
    const std::string previa = nomeDoModeloDoMotor(motor);
    if (ImGui::BeginCombo("##conhecido", previa.c_str(), ImGuiComboFlags_HeightLarge)) {
        for (const nucleo::ModeloMotor& m : nucleo::modelosDeMotor()) {
            if (ImGui::Selectable(m.nome.c_str(), m.nome == previa)) mudou = escolherModeloDoMotor(motor, m);
        }
        ImGui::EndCombo();
    }
    return mudou;
}

}  // namespace

bool editorMotor(const char* id, EstadoEditorMotor& estado, nucleo::MotorPerfil& motor) {
    ImGui::PushID(id);
    sincronizarEditorMotor(estado, motor);
    bool mudou = modelo(motor);

    rotulo("Cilindros");
    // The widget writes to a copy, so a number out of range never reaches the engine directly.
    int cilindros = motor.cilindros;
    if (ImGui::InputInt("##cil", &cilindros, 1, 100)) mudou |= mudarCilindrosDoMotor(motor, cilindros);

    rotulo("Ordem de ignição");
    // While the field is empty, the hint shows the order in effect.
    const std::string dicaDaOrdem = nucleo::textoDaOrdem(motor.ordemEfetiva());
    if (ImGui::InputTextWithHint("##ordem", dicaDaOrdem.c_str(), &estado.textoOrdem)) {
        // Typed text stays in the state even when it isn't a valid order yet, so the user can
        // finish it; the error appears below the field meanwhile.
        mudou |= editarOrdemDoMotor(estado, motor);
    }
    erroSeHouver(estado.erroOrdem);

    // With a single cylinder there is no angle between explosions to enter. The count is read
    // after the field above, so a change there already decides this row.
    if (motor.cilindros > 1) {
        rotulo("Ângulos");
        if (ImGui::InputTextWithHint("##angulos", "vazio = explosões iguais", &estado.textoAngulos)) {
            mudou |= editarAngulosDoMotor(estado, motor);
        }
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip(
                "Ângulo de cada explosão no ciclo de 720°, na ordem de ignição, a primeira em 0.\nSó para motores "
                "de explosões desiguais, como o V2 de 45° (0-315) ou a bicilíndrica de 270° (0-270).");
        }
        erroSeHouver(estado.erroAngulos);
    }
    fecharQuadroDoEditorMotor(estado, motor);
    ImGui::PopID();
    return mudou;
}

bool escolherCanalSinc(const char* id, int& canal, int excluido) {
    ImGui::PushID(id);
    const int antes = canal;
    rotulo("Faísca do cilindro 1");
    // An index outside the channels is shown as none, without being changed.
    const std::string previa = canal >= 0 && canal < nucleo::kCanais ? nucleo::textoCH(canal) : "nenhum";
    if (ImGui::BeginCombo("##sinc", previa.c_str())) {
        if (ImGui::Selectable("nenhum (sem os números dos cilindros)", canal < 0)) canal = -1;
        for (int c = 0; c < nucleo::kCanais; ++c) {
            // The excluded channel just isn't offered. If it is already the chosen one, it stays
            // until the user picks another.
            if (c == excluido) continue;
            const std::string item = nucleo::textoCH(c);
            if (ImGui::Selectable(item.c_str(), canal == c)) canal = c;
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip(
            "Canal com a sonda na bobina (COP) ou no cabo de vela do cilindro 1.\nCom ele, cada compressão ganha o "
            "número do cilindro, pela ordem de ignição.");
    }
    ImGui::PopID();
    // Picking the item already selected returns false, as the comparison is with the value on
    // entry.
    return canal != antes;
}

}  // namespace tela
