#pragma once
#include <string>
#include <vector>

#include "analise/roda/graus_da_tela.h"
#include "nucleo/paleta.h"

// A escala de graus desenhada no gráfico atual.
namespace tela {

// O estado do desenho das marcas de um gráfico: como desenhar e onde acabou o último rótulo.
struct DesenhoDosGraus {
    bool comRotulos = false;
    bool cabem = false;              // há lugar para os rótulos de todas as marcas
    unsigned decimais = 0;           // dos rótulos: 1 quando o passo não é um grau inteiro
    double ciclo = 360.0;
    bool fimForte = false;           // o ciclo único é mostrado inteiro: a marca do fim lê o ciclo
    double fimDoCiclo = 0.0;         // segundos da vista
    double comprimentoDoCiclo = 0.0;
    Cor cor;                         // da escala de graus
    Cor corDosCilindros;
    Cor corDoRotuloDoCilindro;
    float fimDoRotulo = -1e9f;       // pixels: o próximo rótulo começa depois disto
    float fimDoRotuloDoCilindro = -1e9f;
};

// Começa o desenho de um gráfico: os rótulos cabem com 7 px x escala por marca.
void comecarDesenhoDosGraus(DesenhoDosGraus& d, std::size_t marcas);

// Uma marca de grau (forte no 0° e no fim de um ciclo inteiro), com o rótulo de 14 px
// quando cabe e não encosta no anterior; sem lugar para rótulos, só as fortes.
void desenharMarcaDeGrau(const nucleo::MarcaDeGrau& marca, DesenhoDosGraus& d);

// A marca de um cilindro: um triângulo no alto e "Cil. " + rótulo, pulado quando encosta.
void desenharMarcaDeCilindro(const nucleo::MarcaDeCilindro& marca, DesenhoDosGraus& d);

// As duas marcas manuais arrastáveis, com as notas "início" e "fim" quando comRotulos.
void marcasManuaisDeGraus(double* inicio, double* fim, const Cor& cor, const Cor& corDaNota, bool comRotulos);

}  // namespace tela
