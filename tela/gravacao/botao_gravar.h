#pragma once
#include <string>

#include "tela/gravacao/gravador.h"
#include "tela/pedidos_da_janela.h"

// O que a barra de cima desenha da gravação longa: o botão de gravar e o popup "menuAbrir".
namespace tela {

// "Gravando m:ss" em vermelho forte enquanto `gravando` não é nulo, senão "Gravar";
// desabilitado com um arquivo aberto. Verdadeiro no clique.
bool desenharBotaoGravar(const EstadoGravacao* gravando, bool desabilitado);
// O rótulo desse botão, com o identificador.
std::string rotuloDoBotaoGravar(const EstadoGravacao* gravando);

// O popup "menuAbrir", quando aberto: "Captura (.vtl)" pede a escolha do arquivo e "Gravação
// longa" pede a janela das gravações no próximo quadro.
void desenharMenuAbrir(PedidosDaJanela* pedidos, bool* pedidoJanelaGravacoes);

}  // namespace tela
