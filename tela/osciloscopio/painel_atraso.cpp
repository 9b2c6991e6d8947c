/*
 * Draws the controls and the result of the delay between two channels, writing straight into the
 * profile. The checkbox comes first and, while it is off, nothing else is drawn. Two rows then
 * choose channel and edge for each end of the pair, and a change in either empties the stored
 * result. Only after that is the situation evaluated, so the text at the bottom already matches
 * this frame's choices.
 */
#include "tela/osciloscopio/painel_atraso.h"

#include <string>

#include <imgui.h>

#include "tela/osciloscopio/atraso_entre_canais.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/painel_reguas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Uma linha do par: o canal entre os ligados e a borda, a 40 x S da margem `x0`;
// verdadeiro quando mudou.
bool linhaDoPar(const char* id, const char* rotulo, const nucleo::Perfil& p, int* canal, bool* sobe, float largura,
                float x0) {
    const float s = escalaDaInterface();
    bool mudou = false;
    // Both rows use the ids "##canal" and "##borda"; the pushed id tells them apart.
    ImGui::PushID(id);
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, rotulo);
    ImGui::SameLine(x0 + 40.0f * s);
    ImGui::SetNextItemWidth(0.36f * largura);
    if (ImGui::BeginCombo("##canal", nucleo::textoCH(*canal).c_str())) {
        const int antes = *canal;
        // Picking the channel already selected is not a change, so the current result survives.
        if (itensDosCanaisLigados(canal, p) && *canal != antes) mudou = true;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (escolhaDaBorda("##borda", sobe)) mudou = true;
    ImGui::PopID();
    return mudou;
}

void resultadoDoAtraso(const nucleo::MedidasAtraso& r, ImFont* fonteNegrito, float direita) {
    linhaDeValor(rotuloDoAtraso(r), corTexto, valorDoAtraso(r), fonteNegrito, direita);
    const std::string faixa = faixaDoAtraso(r);
    if (!faixa.empty()) textoColorido(corTextoFraco, faixa.c_str());
}

}  // namespace

void painelAtraso(nucleo::Perfil* perfil, nucleo::MedidasAtraso* resultado, ImFont* fonteNegrito) {
    nucleo::Perfil& p = *perfil;
    const float largura = ImGui::GetContentRegionAvail().x;
    const float x0 = ImGui::GetCursorPosX();
    const float direita = ImGui::GetCursorScreenPos().x + largura;
    // Only switching on picks a pair and empties the result, so an old measurement is not shown as
    // if it were new.
    if (ImGui::Checkbox("Atraso entre canais", &p.atraso.ligado) && p.atraso.ligado) {
        escolherParDoAtraso(p);
        *resultado = {};
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tempo da borda de um canal até a borda seguinte do outro");
    if (!p.atraso.ligado) return;
    nucleo::AtrasoPerfil& a = p.atraso;
    // Each row is called on its own line: inside a single || the second would not be drawn in a
    // frame where the first changed.
    const bool mudouDe = linhaDoPar("de", "De", p, &a.a, &a.a_sobe, largura, x0);
    const bool mudouAte = linhaDoPar("ate", "Até", p, &a.b, &a.b_sobe, largura, x0);
    if (mudouDe || mudouAte) *resultado = {};
    switch (situacaoDoAtraso(p, *resultado)) {
        case SituacaoDoAtraso::canaisIguais: textoColorido(corAviso, "Escolha dois canais diferentes"); break;
        case SituacaoDoAtraso::canalDesligado: textoColorido(corAviso, "Falta ligar um dos canais"); break;
        case SituacaoDoAtraso::medido: resultadoDoAtraso(*resultado, fonteNegrito, direita); break;
        case SituacaoDoAtraso::semPares:
            textoColoridoQuebrado(corTextoFraco, "Nenhum par de bordas na janela. Aumente o tempo na tela.");
            break;
    }
}

}  // namespace tela
