// As anotações do gráfico: só com o sinal parado ou um arquivo aberto, e a vista posta.
#include <imgui.h>

#include "tela/app.h"
#include "tela/osciloscopio/anotacoes_na_tela.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

bool App::anotacoesMostradas() const {
    const bool parado = historicoDoArquivo != nullptr || (!rodando && !aguardandoDisparoUnico);
    return parado && vistaPosicionada && historicoEmUso().trechoDe(amostraDaVista) != nullptr;
}

int App::anotacoesNoGrafico(const ImVec2& canto, const ImVec2& tamanho, bool reageAoMouse) {
    mouseNasAnotacoes = false;
    if (!anotacoesMostradas()) {
        anotacaoSelecionada = -1;
        return -1;
    }
    const int sobre = desenharAnotacoes(anotacoes, {canto.x, canto.y, tamanho.x, tamanho.y}, fonteNegrito, reageAoMouse);
    mouseNasAnotacoes = sobre >= 0;
    if (sobre >= 0 && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        anotacaoSelecionada = anotacaoEmEdicao = sobre;
        abrirEdicaoAnotacao = true;
    }
    return sobre;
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
                             anotacaoSelecionada = anotacaoEmEdicao = -1;
                         });
    }
}

void App::adicionarAnotacao(TipoAnotacao tipo, const std::array<float, 2>& ponto, const ImVec2& tamanho) {
    if (anotacoes.size() >= static_cast<std::size_t>(kMaxAnotacoes)) {
        mensagem("Limite de 64 anotações na tela", true);
        return;
    }
    anotacoes.push_back(
        anotacaoPadrao(tipo, ponto[0], ponto[1], anot_cor, tamanho.x, tamanho.y, escalaDaInterface()));
    anotacaoSelecionada = static_cast<int>(anotacoes.size()) - 1;
    if (tipo == TipoAnotacao::texto) {
        anotacaoEmEdicao = anotacaoSelecionada;
        abrirEdicaoAnotacao = true;
    }
}

void App::editarAnotacao() {
    const bool abrir = abrirEdicaoAnotacao;
    abrirEdicaoAnotacao = false;
    if (anotacaoEmEdicao < 0 || anotacaoEmEdicao >= static_cast<int>(anotacoes.size())) {
        anotacaoEmEdicao = -1;
        return;
    }
    const auto i = static_cast<std::size_t>(anotacaoEmEdicao);
    if (!editorDaAnotacao(anotacoes[i], abrir)) return;
    lembrarCor(anot_recentes, empacotarCor(anotacoes[i].cor));
    if (anotacoes[i].tipo == TipoAnotacao::texto && textoVazio(anotacoes[i].texto)) {
        anotacoes.erase(anotacoes.begin() + anotacaoEmEdicao);
        anotacaoSelecionada = -1;
    }
    anotacaoEmEdicao = -1;
}

}  // namespace tela
