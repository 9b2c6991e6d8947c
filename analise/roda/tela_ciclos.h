#pragma once
#include <cstdint>

#include "analise/roda/tarefa_ciclos.h"

struct ImFont;

// A tela "Ciclos empilhados": uma linha por ciclo do motor sobre o mesmo trecho de
// graus, com a rotação, o que a faz diferente, as falhas do virabrequim e a ida ao
// ciclo diferente anterior ou seguinte; o clique numa linha abre o ciclo no osciloscópio.
//
// Uso, a cada quadro da tela:
//     const PedidosDaTelaCiclos p = desenharTelaCiclos(vista, resultado, canal, virabrequim, escolhas, negrito, l, h);
//     if (p.canalTrocado) ...limpar as análises...;
//     if (p.irParaDiferente != 0) ...ir ao ciclo diferente nessa direção...;
//     if (p.cicloAberto >= 0) ...abrir o ciclo no osciloscópio...;
namespace tela {

struct VistaDoSinal;

// O que a tela guarda entre quadros, no dono.
struct EscolhasDosCiclos {
    std::int32_t* canalEscolhido = nullptr;        // "Mostrar", -1 automático
    std::int32_t* virabrequimEscolhido = nullptr;  // o mesmo da tela da roda
    std::int32_t* graus = nullptr;                 // 720 ou 360
    double* periodo = nullptr;                     // 4, 10 ou 30 s
    std::int32_t* cicloSelecionado = nullptr;      // linha a centrar uma vez, -1 nenhuma
};

// O que o usuário pediu neste quadro.
struct PedidosDaTelaCiclos {
    bool canalTrocado = false;  // o escolhido já foi gravado
    int irParaDiferente = 0;    // -1 anterior, +1 seguinte
    int cicloAberto = -1;       // linha clicada
};

// A tela no tamanho dado; canal é o do sinal e virabrequim o da roda fônica.
PedidosDaTelaCiclos desenharTelaCiclos(const VistaDoSinal& vista, const nucleo::ResultadoCiclos& resultado,
                                       int canal, int virabrequim, const EscolhasDosCiclos& escolhas,
                                       ImFont* negrito, float largura, float altura);

}  // namespace tela
