#pragma once
#include "tela/osciloscopio/tema.h"

namespace tela {

// Rótulo à esquerda; o que vem depois começa na fração da largura encostada à direita,
// que o próximo controle ocupa.
void linhaComRotulo(const Cor& cor, const char* rotulo, float fracao);

}  // namespace tela
