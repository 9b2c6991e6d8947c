/*
 * Draws the transducer tab: an editable table of the stored transducers, then a form that adds a
 * new one. desenharTelaTransdutores opens the region and runs lista, which calls linha for each
 * entry, and then formulario; each returns true when it changed the vector, and the results are
 * merged for the caller. The half-filled form lives in the caller's NovoTransdutor, so it lasts
 * from frame to frame.
 */
#include <imgui.h>

#include <cfloat>
#include <cmath>

#include "configuracoes/tela_pontas.h"
#include "configuracoes/tela_textos_config.h"
#include "imgui_stdlib.h"
#include "tela/seletor_ponta.h"

namespace tela {

namespace {

// Uma linha da lista; verdadeiro quando ela mudou.
bool linha(Transdutor& t, int indice, const AcoesDasPontas& acoes) {
    bool mudou = false;
    ImGui::TableNextColumn();
    // The field edits a copy, so text refused by temTexto never reaches t.nome, which keeps the
    // last accepted name while the user clears the field to type another.
    std::string nome = t.nome;
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::InputText("##nome", &nome) && temTexto(nome) && nome != t.nome) {
        t.nome = nome;
        mudou = true;
    }
    ImGui::TableNextColumn();
    // The call stands before "|| mudou" on purpose: the other way round, an earlier change would
    // short-circuit it and the widget would not be drawn in that frame.
    mudou = seletorUnidade(t.unidade, -FLT_MIN) || mudou;
    ImGui::TableNextColumn();
    double porUnidade = t.voltsPorUnidade;
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Edited through a copy because this number is the divisor in value = (volts - volts at zero)
    // / volts per unit; zero is refused and the old one stays.
    if (entradaFinita("##vpu", &porUnidade, "%.5g") && porUnidade != 0.0 && std::isfinite(porUnidade) &&
        porUnidade != t.voltsPorUnidade) {
        t.voltsPorUnidade = porUnidade;
        mudou = true;
    }
    ImGui::TableNextColumn();
    const double noZero = t.voltsNoZero;
    ImGui::SetNextItemWidth(-FLT_MIN);
    // entradaFinita writes straight into t here, so the value saved before the call is what tells
    // a real change from a confirmed equal one. Zero is valid for this field.
    mudou = (entradaFinita("##v0", &t.voltsNoZero, "%.4g") && t.voltsNoZero != noZero) || mudou;
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-FLT_MIN);
    mudou = seletorCabo("##cabo", &t.ponta) || mudou;
    ImGui::TableNextColumn();
    if (ImGui::Button("Remover")) {
        // The row does not erase itself; it passes its index to the callback and leaves mudou
        // alone, so a click here is not reported as a change.
        acoes.pedirRemocao("Remover o transdutor", detalheDaRemocao(t.nome, "transdutores"), indice);
    }
    return mudou;
}

bool lista(std::vector<Transdutor>& transdutores, const AcoesDasPontas& acoes, float s) {
    if (transdutores.empty()) {
        textoColoridoQuebrado(corTextoFraco,
                              "Nenhum transdutor guardado ainda. Acrescente embaixo, ou use \"Guardar na lista\" na "
                              "janela do transdutor, no cartão do canal.");
        return false;
    }
    // The 6 must match the columns set up below and the cells linha fills. When BeginTable returns
    // false, EndTable must not be called, hence the early return.
    if (!ImGui::BeginTable("listaTransd", 6, kTabelaDaAba)) return false;
    ImGui::TableSetupColumn("Nome", ImGuiTableColumnFlags_WidthFixed, 360.0f * s);
    ImGui::TableSetupColumn("Unidade", ImGuiTableColumnFlags_WidthFixed, 100.0f * s);
    ImGui::TableSetupColumn("Volts por unidade", ImGuiTableColumnFlags_WidthFixed, 150.0f * s);
    ImGui::TableSetupColumn("Volts no zero", ImGuiTableColumnFlags_WidthFixed, 130.0f * s);
    ImGui::TableSetupColumn("Cabo", ImGuiTableColumnFlags_WidthFixed, 170.0f * s);
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 110.0f * s);
    ImGui::TableHeadersRow();
    bool mudou = false;
    for (std::size_t i = 0; i < transdutores.size(); ++i) {
        const int indice = static_cast<int>(i);
        // The rows reuse the same labels, such as "##nome"; the index on the ID stack keeps their
        // widgets apart.
        ImGui::PushID(indice);
        ImGui::TableNextRow();
        mudou = linha(transdutores[i], indice, acoes) || mudou;
        ImGui::PopID();
    }
    ImGui::EndTable();
    return mudou;
}

// Os dois pontos da folha, numa linha; a unidade é o rótulo dos campos das unidades.
void doisPontos(NovoTransdutor& novo, float s) {
    textoColorido(corTextoFraco, "Dois pontos da folha do transdutor:");
    const std::string& unidade = novo.transdutor.unidade;
    ImGui::PushItemWidth(80.0f * s);
    entradaFinita("V =##a", &novo.voltsA, "%.4g");
    ImGui::SameLine();
    // ImGui shows only what precedes "##" but builds the ID from the whole label, so both unit
    // fields can read "bar" and still be distinct ("bar##b" and "bar##d").
    entradaFinita((unidade + "##b").c_str(), &novo.unidadesA, "%.4g");
    ImGui::SameLine(0.0f, 30.0f * s);
    entradaFinita("V =##c", &novo.voltsB, "%.4g");
    ImGui::SameLine();
    entradaFinita((unidade + "##d").c_str(), &novo.unidadesB, "%.4g");
    ImGui::PopItemWidth();
}

// O formulário do transdutor novo; verdadeiro quando ele foi acrescentado.
bool formulario(std::vector<Transdutor>& transdutores, NovoTransdutor& novo, const AcoesDasPontas& acoes, float s) {
    Transdutor& t = novo.transdutor;
    ImGui::Spacing();
    textoColorido(corDestaque, "Novo transdutor");
    ImGui::SetNextItemWidth(360.0f * s);
    ImGui::InputTextWithHint("##novoNome", "Nome, por exemplo: pressão de combustível 0 a 10 bar", &t.nome);
    ImGui::SameLine();
    // seletorUnidade takes no label of its own, so this scope gives the form's selector its own
    // ID.
    ImGui::PushID("novo");
    seletorUnidade(t.unidade, 100.0f * s);
    ImGui::PopID();
    ImGui::SameLine();
    ImGui::SetNextItemWidth(170.0f * s);
    seletorCabo("##novoCabo", &t.ponta);
    doisPontos(novo, s);

    // Recalculated on each frame from the two points. With 0.5 V at 0 bar and 4.5 V at 10 bar:
    // (4.5 - 0.5) / 10 = 0.4 V per bar and 0.5 V at zero. Without a result, t keeps the
    // calibration it already had.
    const std::optional<Calibracao> calibracao = calibrar(novo);
    if (calibracao) {
        t.voltsPorUnidade = calibracao->voltsPorUnidade;
        t.voltsNoZero = calibracao->voltsNoZero;
        textoColorido(corTextoFraco, textoDaCalibracao(*calibracao, t.unidade).c_str());
    }
    bool acrescentou = false;
    ImGui::BeginDisabled(!podeAcrescentar(novo));
    if (ImGui::Button("Acrescentar transdutor")) {
        // The vector gets a copy, and only the name is cleared, after the message has used it;
        // unit, cable and points stay ready for a similar transducer.
        transdutores.push_back(t);
        acoes.mensagem("Transdutor acrescentado: " + t.nome + ". Ele já aparece no seletor da ponta dos canais", false);
        t.nome.clear();
        acrescentou = true;
    }
    ImGui::EndDisabled();
    textoColoridoQuebrado(corTextoFraco,
                          "Exemplo: 0,5 V a 4,5 V para 0 a 10 bar = 0,4 V por bar e 0,5 V no zero. Sem a folha, deixe "
                          "1 V por unidade e 0 V no zero: as análises comparam os cilindros entre si, sem precisar do "
                          "valor certo.");
    return acrescentou;
}

}  // namespace

bool desenharTelaTransdutores(std::vector<Transdutor>& transdutores, NovoTransdutor& novo, const AcoesDasPontas& acoes,
                              ImFont* negrito, const ImVec2& tamanho) {
    const float s = escalaDaInterface();
    const RegiaoDaAba regiao(
        "transdutores", tamanho, negrito, "Configurações: transdutores",
        "Seus transdutores (pressão, vácuo...) com a calibração de cada um. No cartão do canal, "
        "escolha \"Transdutor: nome\" no seletor da ponta: a unidade, a calibração e o cabo já vêm "
        "preenchidos, e a janela do transdutor abre para ajustar se precisar. Valor = (volts na saída "
        "- volts no zero) / volts por unidade.");
    // The list is drawn before the form, so a transducer added now gets its row in the next frame.
    bool mudou = lista(transdutores, acoes, s);
    mudou = formulario(transdutores, novo, acoes, s) || mudou;
    return mudou;
}

}  // namespace tela
