/*
 * Draws the outcome of a guided test from top to bottom: simulation warning, verdict, table of
 * measured values, ordered list of places to look, and the limit of the test. It measures nothing
 * and returns the buttons pressed in the frame. The verdict is read only after the view says it is
 * ready, and the repeat and save controls appear only when the view asks for them.
 */
#include <string>

#include <imgui.h>

#include "guia/tela_guia_partes.h"
#include "guia/textos_da_medicao.h"

namespace tela {

namespace {

void tabela(const std::vector<nucleo::LinhaResultado>& linhas) {
    const CoresDoGuia& c = coresDoGuia();
    // EndTable may be called only when BeginTable returned true, hence the return before any
    // column is set up.
    if (!ImGui::BeginTable("linhas", 3, ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingStretchProp)) return;
    ImGui::TableSetupColumn("Item", ImGuiTableColumnFlags_WidthStretch, 1.15f);
    ImGui::TableSetupColumn("Medido", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableSetupColumn("Esperado ou nota", ImGuiTableColumnFlags_WidthStretch, 1.25f);
    ImGui::TableHeadersRow();
    for (const nucleo::LinhaResultado& l : linhas) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        textoNaCor(c.fraco, l.item.c_str());
        ImGui::TableNextColumn();
        // The measured value takes its color from the row's own nota, which can differ from the
        // color of the overall verdict.
        textoNaCor(corDaNotaDoGuia(l.nota), l.medido.c_str());
        ImGui::TableNextColumn();
        textoNaCor(c.fraco, l.esperado.c_str());
    }
    ImGui::EndTable();
}

}  // namespace

AcoesDoResultado desenharResultadoDoGuia(const VistaDoResultado& v) {
    const CoresDoGuia& c = coresDoGuia();
    AcoesDoResultado a;
    // Must come before the result is dereferenced: while the evaluation runs, only the waiting
    // text is drawn and no action is reported.
    if (!v.pronto) {
        textoNaCor(c.fraco, "Avaliando...");
        return a;
    }
    const nucleo::ResultadoGuia& r = *v.resultado;
    if (v.simulado) {
        textoNaCor(c.ambar, "SIMULAÇÃO: este resultado não é de um veículo.");
        // For a simulated signal that did not come from a file, the view offers either the button
        // that asks for the defect or the defect's text, never both in one frame.
        if (!v.doArquivo) {
            if (v.verDefeito)
                a.verDefeito = ImGui::Button("Ver qual era o defeito");
            else
                textoNaCor(c.fraco, v.defeito.c_str());
        }
    }
    textoGrande(v.fontes.negrito, 20.0f, corDaNotaDoGuia(r.nota), r.resultado.c_str());
    textoNaCor(c.texto, r.explicacao.c_str());
    if (!r.linhas.empty()) tabela(r.linhas);
    if (!r.procurar.empty()) {
        // The same list gets a different heading: places to search after a conclusive result,
        // things to check after an inconclusive one.
        textoGrande(v.fontes.negrito, 17.0f, c.texto, r.conclusivo ? "Onde procurar, em ordem" : "O que conferir, em ordem");
        for (std::size_t i = 0; i < r.procurar.size(); ++i)
            textoNaCor(c.texto, (std::to_string(i + 1) + ". " + r.procurar[i]).c_str());
    }
    textoNaCor(c.fraco, ("Limite: " + v.guia->limite).c_str());
    ImGui::Dummy(ImVec2(0.0f, unidades(4.0f)));
    // Leaving here also omits the destination of the capture and the closing advice, not just the
    // two buttons.
    if (!v.repetirESalvar) return a;
    a.repetir = botaoAlto("Repetir a medição", c.botaoIr);
    a.salvar = botaoAlto("Salvar a captura do teste", c.botaoSecundario);
    if (!v.veiculo.empty())
        textoNaCor(c.fraco, ("O sinal e este resultado vão para: " + v.veiculo).c_str());
    else
        textoNaCor(c.ambar, "Nenhum veículo em uso: vai para Sem veículo, em Veículos.");
    textoNaCor(c.ambar, nucleo::conselhoDeFechamento(*v.guia));
    return a;
}

}  // namespace tela
