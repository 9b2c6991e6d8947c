#pragma once
#include <vector>

#include "analise/medidas/frequencias_em_segundo_plano.h"
#include "analise/medidas/frequencias_na_tela.h"

namespace tela {

struct VistaDoSinal;

// O que o gráfico e o painel do espectro usam; os ponteiros são do estado do chamador.
struct DesenhoDoEspectro {
    const VistaDoSinal* vista = nullptr;
    const ResultadoEspectro* resultado = nullptr;
    int canal = 0;             // App::canalDoEspectro
    bool db = false;
    EixoDoEspectro* eixo = nullptr;
    std::vector<double>* pontosX = nullptr;
    std::vector<double>* pontosY = nullptr;
};

// O gráfico "##espectro" na faixa de tamanho dado, sob as ondas.
void desenharGraficoDoEspectro(const DesenhoDoEspectro& d, float largura, float altura);

// O que o painel pede ao fim do quadro.
struct PedidosDoEspectro {
    bool alternar = false;  // "Mostrar (Q)" mudou
    int canal = -1;         // escolhido no combo
    bool ajustar = false;   // "Ver tudo" ou outro canal
};
// O corpo do grupo "Frequências"; saturado: a medição da janela viu o canal passar da tela.
void desenharPainelDoEspectro(const DesenhoDoEspectro& d, bool ligado, bool* db, bool saturado,
                              PedidosDoEspectro& pedidos);

}  // namespace tela
