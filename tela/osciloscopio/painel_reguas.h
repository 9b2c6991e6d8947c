#pragma once
#include <string>
#include <vector>

#include "nucleo/formatacao.h"
#include "nucleo/paleta.h"

struct ImFont;

namespace nucleo {
struct Perfil;
}

// Peças do corpo do grupo "Réguas": a linha de valor, a escolha do canal das réguas de
// tensão, a tabela dos valores nas réguas e os controles da linha de limite.
namespace tela {

// Rótulo na cor dada à esquerda e o valor em negrito 19 com a borda direita em `direita`
// (coordenada x da tela).
void linhaDeValor(const char* rotulo, const Cor& cor, const nucleo::ValorComUnidade& valor, ImFont* negrito,
                  float direita);

// O combo "##canalRegua": os canais ligados e, com a diferença ligada, o canal diferença (4).
// Verdadeiro quando um item foi escolhido.
bool escolhaDoCanalDaRegua(int* canal, const nucleo::Perfil& perfil, bool diferencaLigada);

// Uma linha da tabela "nasReguas": o canal e os textos em T1, em T2 e de T2 - T1.
struct LinhaNasReguas {
    int canal = 0;
    std::string emT1;
    std::string emT2;
    std::string diferenca;
};
void tabelaNasReguas(const std::vector<LinhaNasReguas>& linhas);

// O que o usuário pediu nos controles do limite neste quadro.
struct PedidoDoLimite {
    bool ligou = false;        // a caixa "Limite" foi marcada
    bool trocouCanal = false;  // um canal foi escolhido no combo
    int direcao = 0;           // -1 "< Anterior", 1 "Próximo >", 0 nada
};

// Caixa "Limite", o combo "##canalLimite" dos canais ligados, o nível em âmbar, a dica e
// os dois botões; com o limite desligado, só a caixa.
PedidoDoLimite controlesDoLimite(bool* ligado, int* canal, const nucleo::Perfil& perfil, const std::string& nivel);

}  // namespace tela
