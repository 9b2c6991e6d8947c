#pragma once
#include "tela/osciloscopio/resumos_dos_grupos.h"

struct ImFont;

namespace tela {

// Cabeçalho de um grupo do painel da direita no cursor, 34 x S de altura: a seta, o
// título em negrito e o resumo alinhado à direita (cortado com "..." e a dica com o
// texto inteiro quando não cabe). Um clique inverte `aberto`; devolve o valor depois dele.
bool desenharCabecalhoDeGrupo(bool* aberto, const char* titulo, const ResumoDoGrupo& resumo, ImFont* fonte,
                              ImFont* fonteNegrito);

}  // namespace tela
