/*
 * Keeps one question at a time in `confirmacao`: both request methods overwrite it whole, so a
 * newer request replaces one still waiting, and janelaConfirmacao hands it to desenharConfirmacao.
 */
#include "tela/app.h"
#include "tela/osciloscopio/dialogo_de_confirmacao.h"

namespace tela {

void App::pedirConfirmacao(std::string pergunta, std::string detalhe, std::string botao,
                           std::function<void()> acao) {
    // The second button text and second action stay empty here; pedirEscolha fills both.
    confirmacao = Confirmacao{std::move(pergunta), std::move(detalhe), std::move(botao), {}, std::move(acao), {},
                              false};
}

void App::pedirEscolha(std::string pergunta, std::string detalhe, std::string botao1, std::string botao2,
                       std::function<void()> acao1, std::function<void()> acao2) {
    confirmacao = Confirmacao{std::move(pergunta), std::move(detalhe), std::move(botao1), std::move(botao2),
                              std::move(acao1),    std::move(acao2),   false};
}

void App::janelaConfirmacao() { desenharConfirmacao(confirmacao, fonteNegrito); }

}  // namespace tela
