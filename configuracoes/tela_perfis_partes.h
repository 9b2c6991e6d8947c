#pragma once
#include "nucleo/paleta.h"

// O que a aba "Perfis" e o editor dividem.
namespace tela {

// Texto quebrado na borda direita da parte visível da região: o corpo do editor rola para
// o lado e a borda do conteúdo fica além da vista.
void textoQuebradoNoVisivel(const Cor& cor, const char* texto);

}  // namespace tela
