/*
 * Draws the profiles tab: a searchable list on the left, and on the right the form with its
 * buttons. On each frame desenharTelaPerfis settles the edited index, compares the working copy
 * with the saved profile and puts the result in a Quadro that the right column reads. A click on
 * another row switches at once only when nothing is unsaved; otherwise it waits in trocaPendente
 * until the user decides. Saving, applying, creating and deleting go through the callbacks in
 * AcoesDosPerfis.
 */
#include <imgui.h>

#include <vector>

#include "configuracoes/perfis.h"
#include "configuracoes/tela_perfis.h"
#include "configuracoes/tela_perfis_partes.h"
#include "configuracoes/tela_textos_config.h"
#include "imgui_stdlib.h"

namespace tela {

namespace {

constexpr float kLarguraDaLista = 280.0f;
constexpr float kLarguraDoSalvar = 110.0f;

// O que vale o quadro inteiro: o perfil editado, o tipo dele e se há mudanças não salvas.
struct Quadro {
    // A reference, not a copy: the profile it points to must stay in place for as long as the
    // Quadro is read.
    const nucleo::Perfil& guardado;
    bool pronto = false;
    bool mudancas = false;
    bool alterado = false;  // um pronto diferente do original
};

// Um clique numa linha que não é a editada: com mudanças não salvas a troca fica pendente.
void clicar(int indice, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes, bool mudancas) {
    // Clicking the row being edited does nothing, so a switch already pending stays pending.
    if (indice == edicao.indice) return;
    if (mudancas) edicao.trocaPendente = indice;
    else acoes.editar(indice);
}

void linhasDePerfis(const std::vector<LinhaDaLista>& linhas, int escopo, EdicaoDosPerfis& edicao,
                    const AcoesDosPerfis& acoes, bool mudancas) {
    for (const LinhaDaLista& l : linhas) {
        // Category headings are plain text, so they cannot be selected.
        if (l.categoria) {
            textoColorido(corTextoFraco, l.texto.c_str());
            continue;
        }
        // The id is the index minus escopo. With 5 ready-made profiles the user's escopo is 5 -
        // 1000 = -995, so index 7 becomes 1002, the user's third. The two lists cannot collide
        // while there are fewer than 1000 ready-made ones.
        ImGui::PushID(l.indice - escopo);
        if (ImGui::Selectable(l.texto.c_str(), l.indice == edicao.indice)) clicar(l.indice, edicao, acoes, mudancas);
        ImGui::PopID();
    }
}

void colunaDaLista(const ListasDosPerfis& listas, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes,
                   bool mudancas, float s) {
    ImGui::BeginGroup();
    ImGui::SetNextItemWidth(kLarguraDaLista * s);
    ImGui::InputTextWithHint("##buscaCfg", "Buscar perfil...", &edicao.busca);
    ImGui::BeginChild("lista", ImVec2(kLarguraDaLista * s, 0.0f), true);
    // Rebuilt on every frame, after the search box, so the list follows the text typed in this
    // same frame.
    const LinhasDaLista linhas = linhasDaLista(listas.prontos, listas.doUsuario, listas.originais, edicao.busca);
    textoColorido(corTextoFraco, "Prontos");
    linhasDePerfis(linhas.prontos, 0, edicao, acoes, mudancas);
    if (linhas.nenhumPronto) textoColorido(corTextoFraco, "Nenhum");
    ImGui::Spacing();
    textoColorido(corTextoFraco, "Meus perfis");
    if (linhas.semPerfisDoUsuario) textoColoridoQuebrado(corTextoFraco, "Nenhum ainda. Use \"Novo a partir deste\".");
    // Os do usuário ficam nos escopos 1000 + j.
    linhasDePerfis(linhas.doUsuario, static_cast<int>(listas.prontos.size()) - 1000, edicao, acoes, mudancas);
    if (linhas.nenhumDoUsuario) textoColorido(corTextoFraco, "Nenhum");
    ImGui::EndChild();
    ImGui::EndGroup();
}

void trocaPendente(const Quadro& q, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes) {
    if (edicao.trocaPendente < 0) return;
    // Copied because edicao.trocaPendente refers to the owner's variable, which an action may
    // change.
    const int pendente = edicao.trocaPendente;
    textoQuebradoNoVisivel(corAviso, ("Há mudanças não salvas em " + q.guardado.nome + ".").c_str());
    // The switch happens only if salvar returns true; after a failure the working copy is not
    // replaced here.
    if (ImGui::Button("Salvar e continuar") && acoes.salvar()) acoes.editar(pendente);
    ImGui::SameLine();
    // editar copies the chosen profile over the working copy, and that is what discards the
    // changes.
    if (ImGui::Button("Descartar as mudanças")) acoes.editar(pendente);
    ImGui::SameLine();
    if (ImGui::Button("Continuar editando")) edicao.trocaPendente = -1;
    ImGui::Separator();
}

// A fila de botões, encostada na direita quando cabe. "Novo a partir deste" cresce a lista
// do usuário: ele age por último, depois de tudo o que lê o perfil guardado.
void botoes(const Quadro& q, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes, float s) {
    const char* usar = q.mudancas ? "Salvar e usar agora" : "Usar agora";
    // The row's width must be known before drawing, so this list has to match the buttons below,
    // under the same conditions. An unaltered ready-made profile has four; an altered one or a
    // user's profile has five.
    std::vector<float> larguras{kLarguraDoSalvar * s, larguraDoBotao("Desfazer mudanças"), larguraDoBotao(usar),
                                larguraDoBotao("Novo a partir deste")};
    const bool voltar = q.pronto && q.alterado;
    if (voltar) larguras.push_back(larguraDoBotao("Voltar ao original"));
    if (!q.pronto) larguras.push_back(larguraDoBotao("Apagar"));
    alinharADireita(larguraDaFila(larguras));

    ImGui::BeginDisabled(!q.mudancas);
    if (ImGui::Button("Salvar", ImVec2(kLarguraDoSalvar * s, 0.0f))) acoes.salvar();
    ImGui::SameLine();
    // Only the working copy goes back to the saved profile. q.mudancas keeps its value until the
    // next frame.
    if (ImGui::Button("Desfazer mudanças")) edicao.emEdicao = q.guardado;
    ImGui::EndDisabled();
    ImGui::SameLine();
    // With nothing unsaved, salvar is not called. Otherwise it runs first, and usar is skipped if
    // it returns false, since usar applies the saved profile.
    if (ImGui::Button(usar) && (!q.mudancas || acoes.salvar())) acoes.usar();
    ImGui::SameLine();
    const bool novo = ImGui::Button("Novo a partir deste");
    if (voltar) {
        ImGui::SameLine();
        if (ImGui::Button("Voltar ao original")) acoes.voltarAoOriginal();
        dicaDoItem("Desfaz todas as mudanças salvas neste perfil pronto");
    }
    if (!q.pronto) {
        ImGui::SameLine();
        if (ImGui::Button("Apagar")) acoes.apagar();
    }
    if (novo) acoes.novo();
}

void colunaDoEditor(const Quadro& q, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes, float s) {
    ImGui::BeginChild("editor", ImVec2(0.0f, 0.0f), true);
    const ImGuiStyle& estilo = ImGui::GetStyle();
    // Height kept for the separator and buttons. With a frame height of 20, s = 1 and spacing of 4
    // it is 20 + 8 + 12 + 1 = 41. Passed as a negative height, it makes the body stop that far
    // from the bottom, so the buttons stay in view while the form scrolls.
    const float rodape = ImGui::GetFrameHeight() + 8.0f * s + 3.0f * estilo.ItemSpacing.y + 1.0f;
    ImGui::BeginChild("editorCorpo", ImVec2(0.0f, -rodape), false, ImGuiWindowFlags_HorizontalScrollbar);
    trocaPendente(q, edicao, acoes);
    // The form changes the working copy after q was computed, so a first edit enables "Salvar" in
    // the next frame.
    acoes.editor();
    if (q.pronto) {
        textoQuebradoNoVisivel(corTextoFraco, "Mudanças em um perfil pronto ficam guardadas neste computador. "
                                              "\"Voltar ao original\" desfaz tudo.");
    }
    ImGui::EndChild();
    separadorComEspaco();
    botoes(q, edicao, acoes, s);
    ImGui::EndChild();
}

}  // namespace

void textoQuebradoNoVisivel(const Cor& cor, const char* texto) {
    const ImGuiStyle& estilo = ImGui::GetStyle();
    // The wrap position counts from the start of the content, so the horizontal scroll is added to
    // keep the text in view. With scroll 200, width 600, scrollbar 14 and spacing 8, lines break
    // at 778.
    ImGui::PushTextWrapPos(ImGui::GetScrollX() + ImGui::GetWindowWidth() - estilo.ScrollbarSize - estilo.ItemSpacing.x);
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(cor));
    ImGui::TextUnformatted(texto);
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

void desenharTelaPerfis(const ListasDosPerfis& listas, EdicaoDosPerfis& edicao, const AcoesDosPerfis& acoes,
                        ImFont* negrito, const ImVec2& tamanho) {
    const int total = totalDePerfis(listas.prontos, listas.doUsuario);
    if (total == 0) return;
    // Covers the initial -1 and an index left past the end when the list shrinks, such as 7 when
    // only 7 profiles remain.
    if (edicao.indice < 0 || edicao.indice >= total) {
        // editar has to update edicao.indice before returning, because the next lines look up the
        // profile with it.
        acoes.editar(primeiraSelecao(listas.prontos, listas.doUsuario, listas.nomeEmVigor));
    }
    const nucleo::Perfil& guardado = perfilPorIndice(listas.prontos, listas.doUsuario, edicao.indice);
    // One index runs over both lists, ready-made first: with 5 ready-made and 3 of the user's, 0
    // to 4 are ready-made and 5 to 7 are the user's.
    const bool pronto = static_cast<std::size_t>(edicao.indice) < listas.prontos.size();
    // Two separate comparisons: working copy against saved gives mudancas, saved against original
    // gives alterado. Unsaved edits alone therefore do not offer "Voltar ao original". The size
    // check covers a ready-made profile with no original at its index.
    const Quadro q{guardado, pronto, !perfisIguais(edicao.emEdicao, guardado),
                   pronto && static_cast<std::size_t>(edicao.indice) < listas.originais.size() &&
                       !perfisIguais(guardado, listas.originais[static_cast<std::size_t>(edicao.indice)])};

    const float s = escalaDaInterface();
    // Needs a name: a temporary would be destroyed at the end of this statement, before the two
    // columns are drawn.
    const RegiaoDaAba regiao("config", tamanho, negrito, "Configurações: perfis",
                             "Um perfil guarda os ajustes que entram ao escolhê-lo: canais, filtro de cada canal, "
                             "disparo, tempo na tela e a faixa de tensão esperada. Os testes guiados usam os perfis "
                             "prontos de mesmo nome.");
    colunaDaLista(listas, edicao, acoes, q.mudancas, s);
    ImGui::SameLine();
    colunaDoEditor(q, edicao, acoes, s);
}

}  // namespace tela
