#pragma once

namespace tela {

struct Vigia;

// O selo do vigia no cursor, na largura dada (à direita ou à esquerda); um clique leva
// à tela da busca de falhas (verdadeiro). Sem vigia não desenha nada.
bool desenharSeloDoVigia(const Vigia* vigia, float largura, bool alinharADireita);

}  // namespace tela
