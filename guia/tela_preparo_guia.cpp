/*
 * Draws two steps of a guided test with ImGui, the safety checklist and then the wiring
 * instructions. Each function redraws its whole screen from the view it gets and returns the
 * buttons pressed in that frame, so acting on them is left to the caller. The state changed
 * directly here is the vector of checklist marks, which belongs to the caller and must outlive the
 * frame. Wiring can ask for a return to safety.
 */
#include <cfloat>
#include <string>

#include <imgui.h>

#include "guia/tela_guia_partes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Stops at the first zero. An empty list gives true, so a guide without checklist items enables
// the continue button at once.
bool todosMarcados(const std::vector<std::uint8_t>& marcados) {
    for (const std::uint8_t m : marcados)
        if (!m) return false;
    return true;
}

}  // namespace

AcoesDaSeguranca desenharSegurancaDoGuia(const VistaDaSeguranca& vista) {
    const CoresDoGuia& c = coresDoGuia();
    const nucleo::Guia& g = *vista.guia;
    AcoesDaSeguranca acoes;
    // This branch does not depend on the checklist: evaluating an open capture needs no probe
    // connected, so its button works with no item marked.
    if (vista.arquivoAberto) {
        textoNaCor(c.fraco,
                   "Há uma captura aberta. Você pode avaliá-la sem ligar nada, se os canais forem os deste teste:");
        for (const nucleo::PontoGuia& p : g.pontos)
            textoNaCor(corDoCanal(p.canal), (nomeDoCanal(p.canal) + ": " + p.onde).c_str());
        acoes.avaliarArquivo = botaoAlto("Avaliar a captura aberta", c.botaoSecundario);
        ImGui::Separator();
    }
    textoNaCor(c.ambar, "Confira e marque cada item antes de ligar as pontas:");
    std::vector<std::uint8_t>& marcados = *vista.marcados;
    // Fits the marks to this guide before they are indexed. Marks already there keep their value
    // and added ones start at 0.
    marcados.resize(g.checklist.size(), 0);
    for (std::size_t i = 0; i < g.checklist.size(); ++i) {
        // The checkboxes share the label "##m", so the index in the ID stack is what tells them
        // apart.
        ImGui::PushID(static_cast<int>(i));
        bool marcado = marcados[i] != 0;
        if (ImGui::Checkbox("##m", &marcado)) marcados[i] = marcado;
        ImGui::SameLine();
        ImGui::BeginGroup();
        textoNaCor(marcados[i] ? c.fraco : c.texto, g.checklist[i].c_str());
        ImGui::EndGroup();
        // The group turns the text into one item, so a click on the words toggles the mark just as
        // the box does.
        if (ImGui::IsItemClicked()) marcados[i] = !marcados[i];
        ImGui::PopID();
    }
    ImGui::Dummy(ImVec2(0.0f, unidades(4.0f)));
    const bool todos = todosMarcados(marcados);
    // ImGui takes the ID from the part after "###", so the button keeps its identity when the
    // visible text changes with the last mark.
    acoes.continuar =
        botaoAltoDesligado(todos ? "Continuar###cont" : "Marque todos os itens###cont", c.botaoIr, !todos);
    return acoes;
}

AcoesDaLigacao desenharLigacaoDoGuia(const VistaDaLigacao& vista) {
    const CoresDoGuia& c = coresDoGuia();
    const nucleo::Guia& g = *vista.guia;
    AcoesDaLigacao acoes;
    for (const nucleo::PontoGuia& p : g.pontos) {
        const float x = ImGui::GetCursorPosX();
        textoGrande(vista.fontes.negrito, 17.0f, corDoCanal(p.canal), nomeDoCanal(p.canal).c_str());
        ImGui::SameLine(x + unidades(58.0f));
        textoNaCor(c.texto, p.onde.c_str());
    }
    textoNaCor(c.fraco,
               ("Garra: uma só, no " + g.garra + ". As outras pontas ficam sem garra. Pontas: x10.").c_str());
    textoNaCor(c.texto, std::string(nucleo::conselhoDoAtenuador(g)).c_str());
    ImGui::Separator();
    for (const std::string& d : g.dicas) {
        ImGui::Bullet();
        ImGui::SameLine();
        textoNaCor(c.texto, d.c_str());
    }
    // The editor is optional. Without one, motorMudou keeps its initial value.
    if (vista.editorDoMotor) {
        ImGui::Dummy(ImVec2(0.0f, unidades(4.0f)));
        acoes.motorMudou = vista.editorDoMotor();
    }
    ImGui::Dummy(ImVec2(0.0f, unidades(4.0f)));
    textoNaCor(c.fraco, "Ao continuar, canais, disparo e tempo são ajustados para este teste.");
    acoes.continuar = botaoAlto("Tudo ligado, continuar", c.botaoIr);
    // A width of -FLT_MIN makes ImGui stretch the button to the right edge of the available area.
    acoes.voltar = ImGui::Button("Voltar à segurança", ImVec2(-FLT_MIN, unidades(42.0f)));
    return acoes;
}

}  // namespace tela
