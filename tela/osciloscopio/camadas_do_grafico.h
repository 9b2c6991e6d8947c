#pragma once
#include <vector>

#include "tela/vista_do_sinal.h"

namespace tela {

class App;

// Uma faixa do gráfico do osciloscópio como as camadas a veem, montada depois de o
// gráfico da faixa começar (os limites do eixo do tempo deste quadro já valem).
struct FaixaDoGrafico {
    int faixa = 0;            // o canal 0..3, kFaixaSobreposta ou kFaixaDiferenca
    bool sobreposta = false;
    bool diferenca = false;
    bool primeira = false;    // a primeira faixa; lado a lado, cada uma
    bool comTempo = false;    // leva os rótulos do tempo: a última; lado a lado, cada uma
    std::vector<int> canais;  // os canais da faixa (sobreposta: os mostrados; diferença: a faixa)
    float largura = 0.0f;     // largura da área do gráfico, em pixels
    double janela = 0.0;      // largura da janela no começo do quadro, em segundos
    bool temTrecho = false;   // a amostra da vista está num trecho do histórico
    bool arrastavel = false;  // a janela e o instante do disparo podem ser arrastados
    VistaDoSinal vista;
};

// Uma camada do gráfico: desenhada em cada faixa, na ordem da tabela (App::graficos).
struct CamadaDoGrafico {
    const char* nome;
    void (*desenhar)(App& app, const FaixaDoGrafico& faixa);
};

}  // namespace tela
