// A tela dos ciclos empilhados: os controles, o cabeçalho e a disposição das partes.
#include "analise/roda/tela_ciclos.h"

#include <algorithm>
#include <array>

#include <imgui.h>

#include "analise/roda/tela_ciclos_partes.h"
#include "analise/roda/tela_seletores.h"
#include "analise/roda/textos_dos_ciclos.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Seconds of signal per analysis; "Analisar" passes these choices and the owner's periodo pointer
// to escolherPeriodo.
constexpr std::array<double, 3> kPeriodos{4.0, 10.0, 30.0};

// An entry of the "Linha" combo: the number written to *e.graus and the text shown for it.
struct OpcaoDeGraus {
    std::int32_t graus;
    const char* nome;
};
// The order matters: controles takes index 1 for 360 and index 0 for the rest.
constexpr std::array<OpcaoDeGraus, 2> kOpcoesDeGraus{{{720, "2 voltas (720°)"}, {360, "1 volta (360°)"}}};

constexpr float kAlturaDosRotulos = 24.0f;

// Canal, virabrequim, voltas por linha e período, da esquerda para a direita.
void controles(const nucleo::Perfil& perfil, int canal, int virabrequim, const EscolhasDosCiclos& e,
               PedidosDaTelaCiclos& pedidos) {
    rotuloDeCampo("Mostrar", 0.0f);
    // Both channel pickers raise the same canalTrocado, so the caller learns that a channel
    // changed but not which one. By then the new choice has already been written through the
    // pointer.
    if (escolherCanal("##canalCiclo", perfil, canal, 190.0f, e.canalEscolhido)) pedidos.canalTrocado = true;
    rotuloDeCampo("Virabrequim", 16.0f);
    if (escolherCanal("##sensorCiclo", perfil, virabrequim, 190.0f, e.virabrequimEscolhido)) {
        pedidos.canalTrocado = true;
    }

    rotuloDeCampo("Linha", 16.0f);
    ImGui::SetNextItemWidth(150.0f * escalaDaInterface());
    // Any value other than 360 is shown as the two-turn option, so the combo has a valid preview
    // whatever the owner stored. This must stay a reference, because the loop below recognises the
    // current item by its address.
    const OpcaoDeGraus& atual = *e.graus == 360 ? kOpcoesDeGraus[1] : kOpcoesDeGraus[0];
    if (ImGui::BeginCombo("##grausCiclo", atual.nome)) {
        for (const OpcaoDeGraus& o : kOpcoesDeGraus) {
            if (ImGui::Selectable(o.nome, &o == &atual)) *e.graus = o.graus;
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Um ciclo de quatro tempos leva duas voltas");

    rotuloDeCampo("Analisar", 16.0f);
    escolherPeriodo("##periodoCiclo", kPeriodos, 80.0f, e.periodo);
}

// A contagem e o veredito, as falhas do virabrequim, os botões e a dica, numa linha.
void cabecalho(const nucleo::AnaliseCiclos& a, ImFont* negrito, PedidosDaTelaCiclos& pedidos) {
    const float s = escalaDaInterface();
    // The colour comes as a pointer, so cabecalhoDosCiclos must return one that points to a living
    // Cor.
    const TextoComCor t = cabecalhoDosCiclos(a);
    textoNaFonte(negrito, 20.0f, *t.cor, t.texto.c_str());
    if (a.falhas > 0) {
        ImGui::SameLine(0.0f, 14.0f * s);
        ImGui::AlignTextToFramePadding();
        textoColorido(corAviso, textoDasFalhas(a.falhas).c_str());
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("Nesses trechos não há ciclo completo, e os pulsos não foram conferidos.\n"
                              "Veja o sinal na tela Roda fônica.");
        }
    }
    ImGui::SameLine(0.0f, 18.0f * s);
    // With no different cycle both buttons are greyed out and cannot be clicked. Their tips vanish
    // too, because ImGui does not report a disabled item as hovered by default.
    ImGui::BeginDisabled(a.diferentes == 0);
    if (ImGui::Button("< Diferente")) pedidos.irParaDiferente = -1;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ciclo diferente anterior (Page Up)");
    ImGui::SameLine();
    if (ImGui::Button("Diferente >")) pedidos.irParaDiferente = 1;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Próximo ciclo diferente (Page Down)");
    ImGui::EndDisabled();
    ImGui::SameLine(0.0f, 18.0f * s);
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, dicaDosCiclos(a));
}

}  // namespace

PedidosDaTelaCiclos desenharTelaCiclos(const VistaDoSinal& vista, const nucleo::ResultadoCiclos& r, int canal,
                                       int virabrequim, const EscolhasDosCiclos& escolhas, ImFont* negrito,
                                       float largura, float altura) {
    PedidosDaTelaCiclos pedidos;
    const float s = escalaDaInterface();
    // The padding has to be pushed before BeginChild, which reads it when the child opens. Both
    // styles stay in force for the contents and are popped together after EndChild.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * s, 10.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * s, 6.0f * s));
    ImGui::BeginChild("ciclos", ImVec2(largura, altura), false,
                      ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                          ImGuiWindowFlags_NoScrollWithMouse);
    controles(*vista.perfil, canal, virabrequim, escolhas, pedidos);
    const nucleo::AnaliseCiclos& a = r.analise;
    if (!a.ciclos.empty()) {
        cabecalho(a, negrito, pedidos);
        // Leaves a 24 px strip, times the scale, for the degree labels. At scale 1, 400 px left
        // give a list of 376; 30 px left would give 6, so the floor of 24 applies. Without the
        // floor a zero or negative height would reach BeginChild, which ImGui reads as "fill the
        // rest".
        const float lista = std::max(ImGui::GetContentRegionAvail().y - kAlturaDosRotulos * s, kAlturaDosRotulos * s);
        // Filled in by listaDosCiclos and read by rotulosDosGraus, so the list must be drawn first
        // for the labels to line up with it.
        ColunaDoRetrato retrato;
        pedidos.cicloAberto = listaDosCiclos(vista, r, canal, escolhas.cicloSelecionado, lista, retrato);
        rotulosDosGraus(a, retrato);
    } else {
        ImGui::Dummy(ImVec2(0.0f, 20.0f * s));
        textoColoridoQuebrado(corAviso, textoSemCiclos(a.mensagem).c_str());
        textoColoridoQuebrado(corTextoFraco, "Esta tela precisa do sinal do virabrequim em um canal, com o motor "
                                             "girando por várias voltas.");
    }
    // ImGui requires EndChild even when BeginChild reports a hidden child, which is why its result
    // is not tested.
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    return pedidos;
}

}  // namespace tela
