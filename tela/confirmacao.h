#pragma once
#include <functional>
#include <string>

namespace tela {

// O único pedido de confirmação pendente.
struct Confirmacao {
    std::string pergunta;
    std::string detalhe;
    std::string botao1;
    std::string botao2;  // vazio: uma ação só
    std::function<void()> acao1;
    std::function<void()> acao2;
    bool aberto = false;
};

}  // namespace tela
