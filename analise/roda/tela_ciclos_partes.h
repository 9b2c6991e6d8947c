#pragma once
#include <cstdint>

#include "analise/roda/tarefa_ciclos.h"

// As partes da tela dos ciclos.
namespace tela {

struct VistaDoSinal;

// Onde fica o retrato dentro das linhas, para os rótulos de graus embaixo.
struct ColunaDoRetrato {
    float esquerda = 0.0f;
    float largura = 0.0f;
};

// A lista de linhas na altura dada; devolve a linha clicada (-1 nenhuma) e escreve onde
// ficou o retrato. *cicloSelecionado é centrado uma vez e volta a -1.
int listaDosCiclos(const VistaDoSinal& vista, const nucleo::ResultadoCiclos& resultado, int canal,
                   std::int32_t* cicloSelecionado, float altura, ColunaDoRetrato& retrato);

// Os ângulos sob a lista, alinhados ao retrato.
void rotulosDosGraus(const nucleo::AnaliseCiclos& analise, const ColunaDoRetrato& retrato);

}  // namespace tela
