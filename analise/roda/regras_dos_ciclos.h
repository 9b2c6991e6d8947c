#pragma once
#include <cstdint>

#include "analise/roda/tarefa_ciclos.h"
#include "nucleo/historico.h"

// O que a tela dos ciclos decide sem desenhar: o canal mostrado, o ciclo sob a vista,
// a ida ao ciclo diferente anterior ou seguinte, e o traço de cada coluna do retrato.
namespace nucleo {

struct Perfil;

// O escolhido (0..3) quando ligado; senão o do disparo, ligado e diferente do virabrequim;
// senão o primeiro ligado que não é o virabrequim; senão o próprio virabrequim.
int canalDosCiclos(const Perfil& perfil, int escolhido, int virabrequim);

// Segundos da vista no trecho analisado, contando a amostra da vista: (vista - primeira
// + 1) / taxa, com sinal. Seguindo ou sem vista, 1e99 (depois de todos os ciclos).
double tempoDaVistaNosCiclos(const ResultadoCiclos& resultado, bool vistaParada, std::uint64_t amostraDaVista);

// O ciclo que contém o tempo da vista parada; -1 quando nenhum.
int cicloSobAVista(const ResultadoCiclos& resultado, bool vistaParada, std::uint64_t amostraDaVista);

// Para a frente (+1), o primeiro ciclo diferente que começa depois do tempo da vista;
// para trás (-1), o último diferente que termina até ele. -1 quando nenhum.
int cicloDiferente(const ResultadoCiclos& resultado, int direcao, bool vistaParada, std::uint64_t amostraDaVista);

// A amostra do começo do ciclo: primeiraAmostra + ceil(taxa x inicio). Falso com um
// índice fora da lista ou um começo que não cabe no histórico.
bool amostraDoCiclo(const ResultadoCiclos& resultado, int indice, std::uint64_t& amostra);

// A janela visível, relativa ao começo, que mostra o ciclo com 3 % de folga de cada lado.
struct JanelaDoCiclo {
    double inicio = 0.0;
    double fim = 0.0;
};
JanelaDoCiclo janelaDoCiclo(const CicloMotor& ciclo);

// Os códigos que as linhas cobrem de baixo a cima: o menor e o maior dos retratos,
// abertos 6 códigos de cada lado quando ficam a menos de 12 um do outro.
struct FaixaDosRetratos {
    double baixo = 0.0;
    double alto = 0.0;
};
FaixaDosRetratos faixaDosRetratos(const AnaliseCiclos& analise);

// O traço de uma coluna, ligado à coluna desenhada antes (quando há): desce até o
// máximo dela quando fica acima, sobe até o mínimo dela quando fica abaixo.
MinMaxCodigo tracoDaColuna(MinMaxCodigo coluna, const MinMaxCodigo* anterior);

}  // namespace nucleo
