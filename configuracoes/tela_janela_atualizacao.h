#pragma once
#include "configuracoes/conteudo_da_atualizacao.h"

struct ImFont;

// A janela "###atualizacao": as novidades da versão nova, o download com o progresso e
// "Instalar agora". Só desenha o conteúdo do estado e devolve o que foi pedido.
namespace tela {

enum class PedidoDaAtualizacao { nada, baixar, cancelar, instalar };

// Desenha a janela do estado `e` com o conteúdo `c`; "Agora não", "Depois" e o botão do
// título fecham `aberta` (fechar nunca cancela). `lidas` guarda as novidades já lidas.
PedidoDaAtualizacao desenharJanelaAtualizacao(const EstadoAtualizacao& e, const ConteudoDaAtualizacao& c,
                                              NovidadesDaAtualizacao& lidas, bool& aberta, ImFont* fonte,
                                              ImFont* negrito);

}  // namespace tela
