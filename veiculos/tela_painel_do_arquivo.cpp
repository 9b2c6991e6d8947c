// O painel embaixo do arquivo escolhido: a anotação, que se salva sozinha, e o que fazer com ele.
#include <cfloat>

#include <imgui.h>

#include "imgui_stdlib.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/linhas_dos_veiculos.h"
#include "veiculos/tela_partes_dos_veiculos.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

namespace {

// Edits the annotation in place and tells whether something changed in this frame; it saves
// nothing itself.
bool campos(nucleo::Anotacao& nota) {
    const float u = escalaDaInterface();
    bool mudou = false;
    ImGui::SetNextItemWidth(190.0f * u);
    // A moment outside 0 to 2 is shown as the first label but not corrected. With 7 stored, no
    // item is marked in the list, and picking the first counts as a change because 0 differs from
    // 7.
    if (ImGui::BeginCombo("##momento", nucleo::kMomentos[nota.momento >= 0 && nota.momento <= 2 ? nota.momento : 0])) {
        for (std::int32_t m = 0; m < static_cast<std::int32_t>(nucleo::kMomentos.size()); ++m) {
            if (ImGui::Selectable(nucleo::kMomentos[static_cast<std::size_t>(m)], m == nota.momento) &&
                m != nota.momento) {
                nota.momento = m;
                mudou = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    // A tiny negative width makes ImGui stretch the field to the right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    mudou |= ImGui::InputTextWithHint("##km", "Km nesse dia", &nota.km);
    textoColorido(corTextoFraco, "Anotação (é salva sozinha)");
    mudou |= ImGui::InputTextMultiline("##nota", &nota.anotacao, ImVec2(-FLT_MIN, 78.0f * u));
    return mudou;
}

// O popup "mudar": os veículos, menos o da ficha, e "Sem veículo" só na ficha de um veículo.
void mudarDeVeiculo(const VistaDosVeiculos& vista, PedidosDosVeiculos& pedidos) {
    // EndPopup may be called only after BeginPopup returns true, hence the early return while the
    // popup is closed.
    if (!ImGui::BeginPopup("mudar")) return;
    const std::vector<nucleo::Veiculo>& veiculos = *vista.veiculos;
    textoColorido(corTextoFraco,
                  veiculos.empty() ? "Crie o veículo primeiro, em Todos os veículos" : "Levar este arquivo para");
    for (std::size_t i = 0; i < veiculos.size(); ++i) {
        // The folder identifies the vehicle, since names can repeat. With no vehicle shown, the
        // whole list is offered.
        if (vista.mostrado && veiculos[i].pasta == vista.mostrado->pasta) continue;
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::MenuItem(veiculos[i].nome.c_str())) pedidos.moverPara = veiculos[i].pasta;
        ImGui::PopID();
    }
    // The move needs a real destination, so this gives the captures folder, unlike the empty path
    // that stands for "Sem veículo" when a row of the list is chosen.
    if (vista.mostrado && ImGui::MenuItem("Sem veículo")) pedidos.moverPara = *vista.pastaDeCapturas;
    ImGui::EndPopup();
}

}  // namespace

// Edits the annotation directly in the caller's file and turns the other actions into requests. It
// only sets fields of `pedidos` and clears none, so the caller must hand over a fresh one each
// frame.
void painelDoArquivo(const VistaDosVeiculos& vista, nucleo::ArquivoSalvo& arquivo, bool captura,
                     PedidosDosVeiculos& pedidos) {
    const float recuo = 14.0f * escalaDaInterface();
    ImGui::Indent(recuo);
    nucleo::Anotacao& nota = arquivo.anotacao;
    // The guide's results are listed only for a file whose annotation names a test.
    if (!nota.teste.empty()) {
        for (const nucleo::LinhaResultado& l : nota.resultadoGuia.linhas) {
            textoColoridoQuebrado(corTextoFraco, (l.item + ": " + l.medido).c_str());
        }
    }
    if (campos(nota)) pedidos.anotacaoAlterada = true;
    if (captura) {
        if (ImGui::Button("Usar como referência")) pedidos.usarComoReferencia = true;
        dicaDoItem("Fica em cinza. Depois, clique em outra captura para comparar as duas");
    } else if (ImGui::Button("Abrir no sistema")) {
        pedidos.abrirNoSistema = true;
    }
    aoLadoSeCouber("Mudar de veículo");
    // The popup is opened here and drawn by mudarDeVeiculo below, both at the same ID level; a
    // PushID around only one of them would break the match.
    if (ImGui::Button("Mudar de veículo")) ImGui::OpenPopup("mudar");
    aoLadoSeCouber("Ver na pasta");
    if (ImGui::Button("Ver na pasta")) pedidos.verNaPasta = true;
    // Runs on each frame, outside the button's test, because the click lasts one frame and the
    // popup has to be drawn for as long as it is open.
    mudarDeVeiculo(vista, pedidos);
    ImGui::Unindent(recuo);
    ImGui::Dummy(ImVec2(0.0f, 4.0f * escalaDaInterface()));
}

}  // namespace tela
