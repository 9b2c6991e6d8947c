#pragma once
#include "analise/perfil/analise_perfil.h"
#include "nucleo/resultado_guia.h"

// O teste da compressão relativa pela corrente do motor de partida: a pinça no CH3 (em A) e, se
// ligada, a faísca do cilindro 1 no CH4. Quem julga é a análise "Compressão relativa" do perfil.
namespace nucleo {

// O que o teste pede à análise do perfil: o bloco do tipo 7 sobre o CH3 (sincronizado pelo CH4
// quando ele tem amostras) e os valores dos dois canais, a pinça em "A".
struct PedidoDaCompressao {
    AnalisePerfil analise;
    SeriesDosCanais series;
    UnidadesDosCanais unidades;
};
PedidoDaCompressao pedidoDaCompressao(const EntradaGuia& entrada);

// Tipo 9.
void avaliarCompressao(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
