/*
 * Holds a single click back until the double-click time has run out, so the two gestures can be
 * told apart. apertoNoCartao records the click and cliqueVencido, polled later, hands it out once.
 */
#include "tela/osciloscopio/estado_dos_cartoes.h"

namespace tela {

void apertoNoCartao(EstadoDosCartoes& estado, int cartao, bool duplo, double agora) {
    if (duplo) {
        estado.cartaoClicado = kNenhumCartao;
        if (cartao != kCartaoDaDiferenca) estado.cartaoPedido = cartao;
        return;
    }
    estado.cartaoClicado = cartao;
    estado.momentoDoCliqueNoCartao = agora;
}

int cliqueVencido(EstadoDosCartoes& estado, double agora, double tempoDoDuploClique) {
    // An elapsed time equal to the limit still counts as waiting.
    if (estado.cartaoClicado < 0 || agora - estado.momentoDoCliqueNoCartao <= tempoDoDuploClique) return kNenhumCartao;
    const int cartao = estado.cartaoClicado;
    estado.cartaoClicado = kNenhumCartao;
    return cartao;
}

}  // namespace tela
