#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "tela/pedidos_da_janela.h"

namespace nucleo {
struct TrechoHist;
}

namespace tela {

// O que uma tela pode pedir à App (App::acoesDaTela), sem vê-la: a mensagem no pé da
// janela, a confirmação pendente, ir a uma amostra e os pedidos à função de entrada.
struct AcoesDaTela {
    std::function<void(std::string texto, bool erro)> mensagem;
    std::function<void(std::string pergunta, std::string detalhe, std::string botao, std::function<void()> acao)>
        pedirConfirmacao;
    std::function<void(std::uint64_t amostra, bool procurarDisparo)> irParaAmostra;
    // O osciloscópio no momento tempo (s desde o início do trecho), com largura s à vista.
    std::function<void(const nucleo::TrechoHist& trecho, double tempo, double largura)> irParaMomento;
    PedidosDaJanela* pedidos = nullptr;
};

}  // namespace tela
