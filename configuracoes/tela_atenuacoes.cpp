/*
 * Draws the attenuations tab: a table with fixed program rows and editable user rows, then the
 * form for a new entry. Edits go straight into the caller's list through gravarValor and
 * trocarTipo, which refuse unacceptable numbers, and a true result tells the caller that the list
 * changed. Removal is only requested here, through AcoesDasPontas. The form's contents live in the
 * caller's NovaAtenuacao, so they last between frames.
 */
#include <imgui.h>

#include <cfloat>

#include "configuracoes/tela_pontas.h"
#include "configuracoes/tela_textos_config.h"
#include "imgui_stdlib.h"
#include "tela/seletor_ponta.h"

namespace tela {

namespace {

// O combo dos dois tipos na largura já pedida; verdadeiro quando outro tipo foi escolhido.
bool escolherTipo(const char* id, bool atual, bool* corrente) {
    // EndCombo may only be called when BeginCombo returned true, hence the early return for a
    // closed combo.
    if (!ImGui::BeginCombo(id, textoDoTipo(atual))) return false;
    bool escolheu = false;
    for (const bool tipo : {false, true}) {
        // Clicking the type already in use closes the combo without counting as a choice.
        if (ImGui::Selectable(textoDoTipo(tipo), tipo == atual) && tipo != atual) {
            *corrente = tipo;
            escolheu = true;
        }
    }
    ImGui::EndCombo();
    return escolheu;
}

void linhaDoPrograma(const Atenuacao& a) {
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(a.rotulo.c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(textoDoTipo(a.corrente));
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(textoDoValor(a).c_str());
    ImGui::TableNextColumn();
    textoColorido(corTextoFraco, "do programa");
}

// Uma linha do usuário; verdadeiro quando ela mudou.
bool linhaDoUsuario(Atenuacao& a, int indice, const AcoesDasPontas& acoes) {
    bool mudou = false;
    ImGui::TableNextColumn();
    // The field edits a copy, so a blank name never reaches the list: clearing the field leaves
    // the last accepted name in a.rotulo.
    std::string nome = a.rotulo;
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::InputText("##nome", &nome) && temTexto(nome) && nome != a.rotulo) {
        a.rotulo = nome;
        mudou = true;
    }
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool corrente = a.corrente;
    // trocarTipo stands to the left of || so that it runs even when the name changed in the same
    // frame. If it refuses the number, the row keeps its old type.
    if (escolherTipo("##tipo", a.corrente, &corrente)) mudou = trocarTipo(a, corrente) || mudou;
    ImGui::TableNextColumn();
    // Read after the possible type change, so the field shows the number that belongs to the type
    // now in force.
    double valor = valorMostrado(a);
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Comparing with the current number keeps an edit that ends on the same value from being
    // reported as a change.
    if (entradaFinita("##valor", &valor, "%.6g") && valor != valorMostrado(a)) {
        mudou = gravarValor(a, valor) || mudou;
    }
    ImGui::TableNextColumn();
    if (ImGui::Button("Remover")) {
        // Nothing is erased here and mudou stays as it was: the row just hands over its index and
        // the text for the confirmation.
        acoes.pedirRemocao("Remover a atenuação", detalheDaRemocao(a.rotulo, "atenuações"), indice);
    }
    return mudou;
}

// O formulário da atenuação nova; verdadeiro quando ela foi acrescentada.
bool formulario(std::vector<Atenuacao>& lista, NovaAtenuacao& nova, const AcoesDasPontas& acoes, float s) {
    ImGui::Spacing();
    textoColorido(corDestaque, "Nova atenuação");
    ImGui::SetNextItemWidth(420.0f * s);
    ImGui::InputTextWithHint("##novoNome", "Nome, por exemplo: sonda de ignição da oficina", &nova.nome);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(160.0f * s);
    // The result is ignored because the choice is written straight into the form. The typed number
    // isn't converted: 100 stays 100 and passes from factor to mV/A.
    escolherTipo("##novoTipo", nova.corrente, &nova.corrente);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(120.0f * s);
    entradaFinita("##novoValor", &nova.valor, "%.6g");
    ImGui::SameLine();
    bool acrescentou = false;
    // This condition is the check that atenuacaoNova relies on, since that function converts the
    // value without testing it.
    ImGui::BeginDisabled(!podeAcrescentar(nova));
    if (ImGui::Button("Acrescentar")) {
        lista.push_back(atenuacaoNova(nova));
        // The message uses the name, so it has to come before the name is cleared.
        acoes.mensagem("Atenuação acrescentada: " + nova.nome + ". Ela já aparece no seletor da ponta dos canais",
                       false);
        // Only the name is cleared: type and value stay for a similar entry, and the blank name
        // disables the button from the next frame on.
        nova.nome.clear();
        acrescentou = true;
    }
    ImGui::EndDisabled();
    textoColoridoQuebrado(corTextoFraco, nova.corrente
                                             ? "Corrente: digite os mV por ampère da faixa da pinça (100 = 100 mV/A)."
                                             : "Tensão: digite o fator (10.000 para uma sonda 10.000:1).");
    return acrescentou;
}

}  // namespace

bool desenharTelaAtenuacoes(std::vector<Atenuacao>& lista, NovaAtenuacao& nova, const AcoesDasPontas& acoes,
                            ImFont* negrito, const ImVec2& tamanho) {
    const float s = escalaDaInterface();
    // Held in a named variable so that it lives until the function returns, around both the table
    // and the form.
    const RegiaoDaAba regiao(
        "atenuacoes", tamanho, negrito, "Configurações: atenuações",
        "Atenuações que aparecem no seletor da ponta, no cartão de cada canal. Tensão: quanto a sonda "
        "divide (x20 = o canal mostra 20 vezes o que chega no aparelho). Corrente: os mV por ampère "
        "da pinça. As do programa não mudam; acrescente as suas embaixo.");
    textoColoridoQuebrado(corAviso,
                          "Confira a atenuação na etiqueta ou no manual da sonda. A sonda HT25 é capacitiva: a Hantek "
                          "indica até 10.000:1, mas o valor real depende de como ela abraça o cabo. Use os kV para "
                          "comparar cilindros, não como valor exato.");
    bool mudou = false;
    if (ImGui::BeginTable("pontas", 4, kTabelaDaAba)) {
        ImGui::TableSetupColumn("Nome", ImGuiTableColumnFlags_WidthFixed, 420.0f * s);
        ImGui::TableSetupColumn("Tipo", ImGuiTableColumnFlags_WidthFixed, 160.0f * s);
        ImGui::TableSetupColumn("Valor", ImGuiTableColumnFlags_WidthFixed, 120.0f * s);
        ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 110.0f * s);
        ImGui::TableHeadersRow();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const int indice = static_cast<int>(i);
            // The rows reuse identifiers such as "##nome" and "Remover"; the index on the ID stack
            // keeps the widgets of different rows apart.
            ImGui::PushID(indice);
            ImGui::TableNextRow();
            // The call comes before || because it also draws the row; the other way round, rows
            // after a changed one would vanish for that frame.
            if (lista[i].doUsuario) mudou = linhaDoUsuario(lista[i], indice, acoes) || mudou;
            else linhaDoPrograma(lista[i]);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    // Same order as in the table: the form must be drawn even when a row has changed.
    mudou = formulario(lista, nova, acoes, s) || mudou;
    return mudou;
}

}  // namespace tela
