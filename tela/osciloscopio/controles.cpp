/*
 * Small ImGui controls and text helpers built on the immediate-mode pattern: the caller owns the
 * value, passes it in on each frame and learns from the returned bool whether the user acted. The
 * two number fields share one routine that converts between text and optional value, and the
 * channel combo wraps the item list that can also be used inside another combo. Sizes are
 * multiplied by the interface scale, and the text helpers measure and draw with the same font
 * rule.
 */
#include "tela/osciloscopio/controles.h"

#include <cfloat>
#include <string>

#include <imgui_internal.h>

#include "imgui_stdlib.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/numero_opcional.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

bool campoDeNumero(const char* id, const char* dica, std::optional<double>* valor, float largura, unsigned casas) {
    // Enquanto o campo é editado ele mostra o que foi digitado: o texto dele volta igual e
    // só uma edição de verdade conta; fora dele, o texto sai do valor.
    const ImGuiID campo = ImGui::GetID(id);
    // The id computed here must equal the one InputText will use, so both need the same window and
    // id stack. The internal state is read only while this field is the active item.
    const ImGuiInputTextState* digitado = ImGui::GetActiveID() == campo ? ImGui::GetInputTextState(campo) : nullptr;
    std::string texto = digitado ? std::string(digitado->TextA.Data ? digitado->TextA.Data : "")
                        : *valor  ? numeroSemZeros(**valor, casas)
                                  : std::string();
    ImGui::SetNextItemWidth(largura);
    if (!ImGui::InputTextWithHint(id, dica, &texto, ImGuiInputTextFlags_AutoSelectAll)) return false;
    *valor = lerNumeroOpcional(texto);
    return true;
}

// A null font means the current ImGui font, for measuring and drawing alike.
ImFont* ouAPadrao(ImFont* fonte) { return fonte ? fonte : ImGui::GetFont(); }

}  // namespace

bool entradaNumeroOpcional(const char* id, const char* dica, std::optional<double>* valor) {
    return campoDeNumero(id, dica, valor, 100.0f * escalaDaInterface(), 4);
}

bool entradaNumeroOpcionalComLargura(const char* id, const char* dica, std::optional<double>* valor, float largura) {
    return campoDeNumero(id, dica, valor, largura, 3);
}

bool itensDosCanaisLigados(int* canal, const nucleo::Perfil& perfil) {
    bool escolheu = false;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (!perfil.canalLigado(c)) continue;
        // The channel number as id keeps apart two channels with the same label.
        ImGui::PushID(c);
        if (ImGui::Selectable(nucleo::rotuloDoCanal(perfil, c).c_str(), *canal == c)) {
            *canal = c;
            escolheu = true;
        }
        ImGui::PopID();
    }
    return escolheu;
}

bool escolhaDaBorda(const char* id, bool* subida) {
    static constexpr const char* kBordas[] = {"Subida", "Descida"};
    ImGui::SetNextItemWidth(-FLT_MIN);
    int item = *subida ? 0 : 1;
    // Choosing the edge already in force counts as no change: with *subida true and item 0, both
    // sides are true and the result is false.
    if (!ImGui::Combo(id, &item, kBordas, IM_ARRAYSIZE(kBordas)) || (item == 0) == *subida) return false;
    *subida = item == 0;
    return true;
}

// Unlike a tip that allows disabled items, this one stays hidden over greyed controls.
void dicaDoItem(const char* texto) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", texto);
}

bool comboDeCanaisLigados(const char* id, const nucleo::Perfil& perfil, int atual, int* escolhido) {
    if (!ImGui::BeginCombo(id, nucleo::rotuloDoCanal(perfil, atual).c_str())) return false;
    // The list works on a copy, so *escolhido is untouched unless an item was chosen. EndCombo is
    // called only because BeginCombo returned true.
    int canal = atual;
    const bool escolheu = itensDosCanaisLigados(&canal, perfil);
    ImGui::EndCombo();
    if (escolheu) *escolhido = canal;
    return escolheu;
}

void separadorComEspaco() {
    const float s = escalaDaInterface();
    ImGui::Dummy(ImVec2(0.0f, 2.0f * s));
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
}

ImVec2 tamanhoNaFonte(ImFont* fonte, float tamanho, const char* texto) {
    // FLT_MAX and a wrap width of 0 measure the text without cutting or wrapping it.
    return ouAPadrao(fonte)->CalcTextSizeA(tamanho * escalaDaInterface(), FLT_MAX, 0.0f, texto);
}

void textoNaFonte(ImFont* fonte, float tamanho, const Cor& cor, const char* texto) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddText(ouAPadrao(fonte), tamanho * escalaDaInterface(), p, corImGui32(cor), texto);
    // Drawing through the draw list does not move the cursor, so an empty item of the measured
    // size reserves the space; without it the next control would overlap the text.
    ImGui::Dummy(tamanhoNaFonte(fonte, tamanho, texto));
}

}  // namespace tela
