#pragma once
#include <cstdint>

#include "analise/roda/tarefa_roda.h"
#include "tela/osciloscopio/onda.h"

struct ImFont;

// A tela "Roda fônica": o padrão, a rotação, a largura dos pulsos ou a força da onda,
// o sentido e as anomalias, uma volta como onda, como roda e como barras, e a rotação
// dente a dente no período analisado.
//
// Uso, a cada quadro da tela:
//     const PedidosDaTelaRoda p = desenharTelaRoda(vista, resultado, canal, escolhas, desenho, l, h);
//     if (p.canalTrocado) ...limpar as análises...;
//     if (p.exportar) ...salvar a tabela dos dentes...;
namespace tela {

struct AjustesDaTela;
struct EstadoDoGrafico;
struct VistaDoSinal;

// O que a tela guarda entre quadros, no dono.
struct EscolhasDaRoda {
    double* periodo = nullptr;                // segundos analisados: 1, 2, 4, 10 ou 30
    std::int32_t* canalEscolhido = nullptr;   // -1 automático
    std::int32_t* desvioDaVolta = nullptr;    // voltas entre a mostrada e a base
    std::uint64_t* vistaAnterior = nullptr;   // amostra da vista no quadro anterior
};

// Com que a onda da volta é traçada: os da tela do osciloscópio e as preferências.
struct DesenhoDaRoda {
    AjustesDaTela* ajustes = nullptr;
    EstadoDoGrafico* grafico = nullptr;  // também as listas de pontos da curva de rotação
    EstiloDaOnda estilo;
    bool escalaDeTempo = true;
    bool grade = true;
    ImFont* negrito = nullptr;
};

// O que o usuário pediu neste quadro.
struct PedidosDaTelaRoda {
    bool canalTrocado = false;  // o escolhido já foi gravado
    bool exportar = false;
};

// A tela no tamanho dado; canal é o do virabrequim.
PedidosDaTelaRoda desenharTelaRoda(const VistaDoSinal& vista, const nucleo::ResultadoRoda& resultado, int canal,
                                   const EscolhasDaRoda& escolhas, const DesenhoDaRoda& desenho, float largura,
                                   float altura);

}  // namespace tela
