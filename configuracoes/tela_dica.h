#pragma once
#include <string>
#include <vector>

#include "configuracoes/textos.h"

struct ImFont;

// A janela "###dica": uma dica por vez, com o contador, os botões de andar e a caixa da
// dica ao abrir.
namespace tela {

// O que a janela mudou ou pediu no quadro.
struct PedidoDaDica {
    std::string manual;                 // seção do manual a abrir ("Ver no manual"); vazia: nada
    bool todasAsDicas = false;          // sair das dicas do perfil para todas
    bool mudouDicaAoAbrir = false;      // a caixa mudou a preferência
};

// A posição dentro de uma lista de n dicas: a volta por baixo de 0 e por cima do fim.
int posicaoNaLista(int posicao, int n);

// Desenha a janela com as dicas `lista` (posições em `todas`); `perfil` vazio: todas as
// dicas. Acerta `mostrada` na lista, anda com os botões e fecha `aberta` por "Fechar",
// pelo botão do título ou por Escape com o foco nela. Lista vazia: fecha sem desenhar.
PedidoDaDica desenharJanelaDica(const std::vector<Dica>& todas, const std::vector<int>& lista,
                                const std::string& perfil, int& mostrada, bool& aberta, bool& dicaAoAbrir,
                                ImFont* fonte, ImFont* negrito);

}  // namespace tela
