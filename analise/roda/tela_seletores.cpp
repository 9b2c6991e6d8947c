/*
 * Wraps Dear ImGui calls into three small controls and multiplies the caller's pixel measures by
 * the interface scale. Nothing is kept here: the chosen channel or period lives in the caller's
 * variable, and the boolean result tells it when to react.
 */
#include "analise/roda/tela_seletores.h"

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

bool escolherCanal(const char* id, const nucleo::Perfil& perfil, int atual, float largura, std::int32_t* escolhido) {
    ImGui::SetNextItemWidth(largura * escalaDaInterface());
    return comboDeCanaisLigados(id, perfil, atual, escolhido);
}

bool escolherPeriodo(const char* id, std::span<const double> periodos, float largura, double* periodo) {
    bool mudou = false;
    ImGui::SetNextItemWidth(largura * escalaDaInterface());
    if (ImGui::BeginCombo(id, nucleo::formatarCompacto(*periodo, "s").c_str())) {
        for (const double p : periodos) {
            if (ImGui::Selectable(nucleo::formatarCompacto(p, "s").c_str(), p == *periodo)) {
                // The comparison must come before the assignment; picking the period already in
                // use then reports no change.
                mudou = p != *periodo;
                *periodo = p;
            }
        }
        // ImGui wants EndCombo only when BeginCombo returned true.
        ImGui::EndCombo();
    }
    return mudou;
}

void rotuloDeCampo(const char* texto, float espaco) {
    if (espaco > 0.0f) ImGui::SameLine(0.0f, espaco * escalaDaInterface());
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, texto);
    ImGui::SameLine();
}

}  // namespace tela
