#pragma once
#include <string>

#include "grafico/grafico.h"
#include "nucleo/escala.h"

// As linhas arrastáveis de um canal sobre o gráfico (nível do disparo, réguas, limite):
// o valor na unidade do canal levado à altura da faixa e de volta.
namespace tela {

// Altura de um valor na faixa: na faixa do canal o próprio valor; na sobreposta, o código
// da escala da tela mais o deslocamento do canal na tela (em códigos).
struct MapaDoValor {
    nucleo::Escala escala;  // ganho 1, deslocamento 0: a altura é o valor
    double desvio = 0.0;

    double altura(double valor) const { return escala.codigo(valor) + desvio; }
    double valor(double altura) const { return escala.valor(altura - desvio); }
};

// O mapa da faixa: a escala da tela e o deslocamento só na faixa sobreposta.
MapaDoValor mapaDaFaixa(bool sobreposta, const nucleo::Escala& escalaNaTela, double deslocamentoNaTela);

// O valor preso entre os dos códigos 0 e 255 da escala (o maior dos dois em cima).
double valorNaFaixaDoCanal(double valor, const nucleo::Escala& escala);

// Linha horizontal arrastável do valor no mapa; um arrasto escreve o valor de volta. A
// linha nunca entra no ajuste dos eixos.
grafico::EstadoLinha linhaDoValor(int id, double* valor, const MapaDoValor& mapa, const ImVec4& cor,
                                  float espessura);

// Etiqueta do nível do disparo: "↑" ou "↓" e o nível formatado.
std::string etiquetaDoDisparo(bool subida, const std::string& nivel);

}  // namespace tela
