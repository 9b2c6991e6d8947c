// A parte do vigia no painel da busca: armar ou parar, som, trechos e o que ele viu.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "analise/medidas/tela_busca.h"
#include "analise/medidas/vigia.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kLarguraDoBotao = 170.0f;
constexpr float kAlturaDoBotao = 32.0f;
constexpr float kEntreOsControles = 14.0f;

// The disabled state and the colour are undone in reverse order, and the button stays ImGui's last
// item, so the caller can still ask whether it is hovered.
bool botao(const char* texto, const Cor& cor, bool habilitado) {
    const float s = escalaDaInterface();
    ImGui::BeginDisabled(!habilitado);
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(cor));
    const bool clicado = ImGui::Button(texto, ImVec2(kLarguraDoBotao * s, kAlturaDoBotao * s));
    ImGui::PopStyleColor();
    ImGui::EndDisabled();
    return clicado;
}

void situacao(const Vigia& v, double agora) {
    textoColoridoQuebrado(corAviso, textoVigiando(v, agora).c_str());
    if (v.esperandoRoda) textoColoridoQuebrado(corTextoFraco, "Esperando reconhecer a roda fônica. Gire o motor.");
    // Tested before the count of zero, so missing pulses don't read as a good result.
    if (v.semPulsos) {
        textoColoridoQuebrado(corRuim, "Sem pulsos para comparar: nenhuma falha será apontada. Confira o V/div e a "
                                       "ligação.");
    } else if (v.falhas == 0) {
        textoColoridoQuebrado(corBom, "Nenhuma falha até agora");
    }
    // Separate from the chain above: failures already counted stay on screen even after the pulses
    // vanish.
    if (v.falhas > 0) {
        textoColorido(corRuim, textoDasFalhasDoVigia(v).c_str());
        // Both times must come from the same clock, in seconds; a difference of 12.9 shows as 12
        // and a negative one as 0.
        const auto ha = static_cast<long long>(std::max(0.0, agora - v.ultimaFalhaEm));
        textoColoridoQuebrado(corTextoFraco,
                              ("Última, há " + std::to_string(ha) + " s: " + v.ultimaFalha).c_str());
    }
}

}  // namespace

// Clicks become requests in pedidos, and nothing is armed or stopped here. Fields whose branch
// doesn't run keep the value they came with, so pedidos has to arrive cleared.
void desenharSecaoDoVigia(const SecaoDoVigia& secao, PedidosDoVigia& pedidos) {
    const float s = escalaDaInterface();
    if (!secao.vigia) {
        pedidos.armar = botao("Vigiar este canal", corBotaoBom, secao.podeArmar);
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
            ImGui::SetTooltip("Avisa as próximas falhas enquanto você mexe no chicote.\nContinua em qualquer tela.");
        }
    } else {
        pedidos.parar = botao("Parar o vigia", corBotaoRuim, true);
    }
    ImGui::SameLine(0.0f, kEntreOsControles * s);
    // Checkbox has already written the new value when the second test reads it, so only ticking
    // asks for the sound.
    if (ImGui::Checkbox("Som", secao.som) && *secao.som) pedidos.tocar = true;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ao marcar, toca uma vez para você conferir o volume");
    ImGui::SameLine(0.0f, kEntreOsControles * s);
    ImGui::Checkbox("Salvar trecho", secao.salvar);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Salva o sinal de antes e de depois de cada falha, até %d por vez", Vigia::kMaximoDeTrechos);
    }
    // Without a vigia the section ends at its controls, which can be set before arming.
    if (!secao.vigia) return;
    situacao(*secao.vigia, secao.agora);
    if (vigiaDiferenteDoPainel(*secao.vigia, secao.canalDaBusca, *secao.busca)) {
        textoColoridoQuebrado(corTextoFraco, "O vigia segue com o canal e os limites de quando começou. Para mudar, "
                                             "pare e comece de novo.");
    }
}

}  // namespace tela
