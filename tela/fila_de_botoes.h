#pragma once
#include <span>

// Fila de botões encostada na borda direita: mede-se cada botão, soma-se a fila e o
// cursor vai para onde ela termina na borda, antes dos botões de tamanho automático.
namespace tela {

// Texto visível do rótulo (sem o "##...") mais o recuo do quadro dos dois lados.
float larguraDoBotao(const char* rotulo);
// Soma das larguras mais o espaço entre itens vizinhos.
float larguraDaFila(std::span<const float> larguras);
// Põe o cursor para que um item dessa largura termine na borda direita do conteúdo,
// nunca à esquerda de onde já está; devolve o x do cursor.
float alinharADireita(float largura);

}  // namespace tela
