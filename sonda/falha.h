#pragma once
#include "plataforma/console.h"

namespace sonda {

// Relatório de uma falha grave na saída: código, módulo e deslocamento, endereço
// acessado, bases e as 48 palavras de 32 bits do topo da pilha. Não aloca memória.
void relatarFalha(const plataforma::FalhaDoProcesso& falha);

}  // namespace sonda
