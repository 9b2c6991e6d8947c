// As anotações do gráfico: só com o sinal parado ou um arquivo aberto, e a vista posta.
#include <imgui.h>

#include "nucleo/texto.h"
#include "tela/app.h"
#include "tela/osciloscopio/anotacoes_na_tela.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

bool App::anotacoesMostradas() const {
    // Waiting for a single shot does not count as stopped, even with rodando false. An open file
    // counts as stopped whatever those two flags say.
    const bool parado = historicoDoArquivo != nullptr || (!rodando && !aguardandoDisparoUnico);
    return parado && vistaPosicionada && historicoEmUso().trechoDe(amostraDaVista) != nullptr;
}

int App::anotacoesNoGrafico(const ImVec2& canto, const ImVec2& tamanho, bool reageAoMouse) {
    mouseNasAnotacoes = false;
    if (!anotacoesMostradas()) {
        // Hiding the annotations drops selection, editing and drag so that none of them resumes
        // when they come back. The list itself is kept.
        anotacaoSelecionada = anotacaoEmEdicao = -1;
        arrasteDaAnotacao = kSemArraste;
        return -1;
    }
    // The braces bind references to App's own fields, so selection, drag and positions can be
    // changed directly by the call. The last argument leaves the selection out while an image
    // capture is pending.
    const PedidosDasAnotacoes pedidos = tratarAnotacoes(
        {anotacoes, anotacaoSelecionada, arrasteDaAnotacao, deslocamentoDaAnotacao, tamanhoNoArraste},
        {canto.x, canto.y, tamanho.x, tamanho.y}, fonteNegrito, reageAoMouse, !capturaParaImagemPendente);
    mouseNasAnotacoes = pedidos.tratada;
    // The target is taken only when the right button is released with no popup open, so clicks
    // made while a menu is up do not switch it to another annotation. Releasing over empty graph
    // stores -1, which menuDaAnotacao rejects.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Right) &&
        !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
        anotacaoDoMenu = pedidos.sobre;
    if (pedidos.editar >= 0) {
        anotacaoEmEdicao = pedidos.editar;
        abrirEdicaoAnotacao = true;
    }
    // This only asks for confirmation; the erase sits in the action handed to pedirConfirmacao.
    if (pedidos.remover >= 0) removerAnotacao(pedidos.remover);
    return pedidos.sobre;
}

void App::menuNovaAnotacao(const std::array<float, 2>& ponto, const ImVec2& tamanho) {
    if (const std::optional<TipoAnotacao> tipo = itensDeNovaAnotacao(anotacoesMostradas()))
        adicionarAnotacao(*tipo, ponto, tamanho);
    if (anotacoes.empty()) return;
    if (ImGui::MenuItem("Remover todas as anotações")) {
        pedirConfirmacao("Remover todas as anotações",
                         "Os " + std::to_string(anotacoes.size()) + " textos e desenhos desta tela serão apagados.",
                         "Remover todas", [this] {
                             anotacoes.clear();
                             // With the list empty any stored index would point past the end, so
                             // both go back to -1.
                             anotacaoSelecionada = anotacaoEmEdicao = -1;
                         });
    }
}

void App::adicionarAnotacao(TipoAnotacao tipo, const std::array<float, 2>& ponto, const ImVec2& tamanho) {
    if (anotacoes.size() >= static_cast<std::size_t>(kMaxAnotacoes)) {
        mensagem("Limite de " + std::to_string(kMaxAnotacoes) + " anotações na tela", true);
        return;
    }
    anotacoes.push_back(
        anotacaoPadrao(tipo, ponto[0], ponto[1], anot_cor, tamanho.x, tamanho.y, escalaDaInterface()));
    // The new item is last: with three annotations already there, it gets index 3.
    anotacaoSelecionada = static_cast<int>(anotacoes.size()) - 1;
    if (tipo == TipoAnotacao::texto) {
        anotacaoEmEdicao = anotacaoSelecionada;
        abrirEdicaoAnotacao = true;
    }
}

void App::editarAnotacao() {
    const bool abrir = abrirEdicaoAnotacao;
    // The flag is consumed before the index check, so a request for an annotation that no longer
    // exists is not left over for a later one. The editor receives abrir as true for one call per
    // request.
    abrirEdicaoAnotacao = false;
    if (anotacaoEmEdicao < 0 || anotacaoEmEdicao >= static_cast<int>(anotacoes.size())) {
        anotacaoEmEdicao = -1;
        return;
    }
    const auto i = static_cast<std::size_t>(anotacaoEmEdicao);
    // Until the editor reports that it closed, anotacaoEmEdicao stays set and the same item is
    // edited again on the next frame.
    if (!editorDaAnotacao(anotacoes[i], abrir, anot_recentes)) return;
    // A text left with nothing but blanks would be an item with nothing to see, so closing the
    // editor erases it. Drawings are exempt because their text is not what they show.
    if (anotacoes[i].tipo == TipoAnotacao::texto && nucleo::aparar(anotacoes[i].texto).empty()) {
        anotacoes.erase(anotacoes.begin() + anotacaoEmEdicao);
        anotacaoSelecionada = -1;
    }
    anotacaoEmEdicao = -1;
}

// The return value says whether the index named an annotation, not whether something was chosen:
// an open menu with no choice still gives true.
bool App::menuDaAnotacao(int indice) {
    if (indice < 0 || indice >= static_cast<int>(anotacoes.size())) return false;
    switch (menuDeUmaAnotacao(anotacoes[static_cast<std::size_t>(indice)], anot_recentes)) {
        case PedidoDoMenuDaAnotacao::editar:
            anotacaoSelecionada = anotacaoEmEdicao = indice;
            abrirEdicaoAnotacao = true;
            break;
        case PedidoDoMenuDaAnotacao::duplicar:
            // The selection moves to the last item, where the copy is, only if duplication
            // succeeded. Otherwise it stays where it was.
            if (duplicarAnotacao(anotacoes, indice)) anotacaoSelecionada = static_cast<int>(anotacoes.size()) - 1;
            break;
        case PedidoDoMenuDaAnotacao::remover: removerAnotacao(indice); break;
        case PedidoDoMenuDaAnotacao::nada: break;
    }
    return true;
}

void App::removerAnotacao(int indice) {
    if (indice < 0 || indice >= static_cast<int>(anotacoes.size())) return;
    // This reference serves only to build the question. The action captures the index instead,
    // because a change to the vector could leave a reference dangling.
    const AnotacaoNaTela& a = anotacoes[static_cast<std::size_t>(indice)];
    const bool texto = a.tipo == TipoAnotacao::texto;
    pedirConfirmacao(texto ? "Remover o texto" : "Remover o desenho",
                     texto ? "O texto \"" + a.texto + "\" será apagado da tela." : "Este desenho será apagado da tela.",
                     "Remover", [this, indice] {
                         // The list may shrink between the question and the answer, so the range
                         // is checked again here.
                         if (indice >= 0 && indice < static_cast<int>(anotacoes.size()))
                             anotacoes.erase(anotacoes.begin() + indice);
                         // Erasing shifts every later index down by one: after removing 1 from 0
                         // to 3, the old 2 becomes 1. Selection, editing and drag are dropped
                         // rather than corrected.
                         anotacaoSelecionada = anotacaoEmEdicao = -1;
                         arrasteDaAnotacao = kSemArraste;
                     });
}

bool App::seletorCorAnotacao(std::array<float, 4>& cor, float largura) {
    return seletorDeCor(cor, largura, anot_recentes);
}

void App::lembrarCorRecente(const std::array<float, 4>& cor) { lembrarCor(anot_recentes, empacotarCor(cor)); }

}  // namespace tela
