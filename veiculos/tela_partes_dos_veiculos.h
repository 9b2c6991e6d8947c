#pragma once
#include "nucleo/paleta.h"
#include "veiculos/linhas_dos_veiculos.h"

struct ImFont;

// Pedaços que a lista, a ficha e o painel dos veículos dividem.
namespace tela {

// A cor do tema para um tom das linhas.
const Cor& corDoTom(nucleo::TomDaLinha tom);
// Título na fonte dada, em unidades, quebrado na borda direita.
void tituloQuebrado(ImFont* fonte, float tamanho, const char* texto);
// O próximo botão na mesma linha quando ele cabe, senão na seguinte.
void aoLadoSeCouber(const char* rotulo);

}  // namespace tela
