#pragma once
#include <vector>

#include "analise/medidas/tela_tendencia_regras.h"

struct ImFont;

namespace tela {

struct AcoesDaTela;

// A tela "Medida no tempo": até quatro medidas do trecho em vista ao longo do tempo,
// um gráfico cada, na janela "tendencia" de altura dada. Quem chama avança as
// tendências antes (atualizarTendencias) e desenha embaixo o gráfico do osciloscópio.
// Um clique num ponto pede acoes.irParaMomento.
void desenharTelaTendencia(const VistaDoSinal& vista, const AcoesDaTela& acoes, const EstadoDaTendencia& estado,
                           float largura, float altura, ImFont* negrito, std::vector<double>* pontosX,
                           std::vector<double>* pontosY);

// Partes da tela, cada uma num arquivo.

// Botão "Escolher medidas" e o seu menu, que troca a lista do perfil na hora.
void menuDasMedidas(const nucleo::Perfil& perfil, const EstadoDaTendencia& estado);
// "Mostrar" e a escolha do período.
void escolhaDoPeriodo(const TemposDaTendencia& tempos, const EstadoDaTendencia& estado);

// O que um gráfico de tendência pede ao fim do quadro.
struct PedidosDaTendencia {
    bool faixaMovida = false;  // o mouse deslocou ou ampliou o eixo do tempo
    double de = 0.0;
    double ate = 0.0;
    int tirar = -1;  // a medida do "x"
};

struct GraficoDaTendencia {
    const VistaDoSinal* vista = nullptr;
    const AcoesDaTela* acoes = nullptr;
    const nucleo::TrechoHist* trecho = nullptr;
    TemposDaTendencia tempos;
    double inicio = 0.0;  // faixa mostrada
    double fim = 0.0;
    bool calculando = false;
    bool comX = false;   // há mais de uma medida
    bool ultimo = false; // o de baixo leva os rótulos do tempo
    float altura = 0.0f;
    ImFont* negrito = nullptr;
    std::vector<double>* pontosX = nullptr;
    std::vector<double>* pontosY = nullptr;
};
// Linha do título e gráfico de uma tendência (a de índice dado na lista).
void graficoDaTendencia(const GraficoDaTendencia& g, const nucleo::Tendencia& tendencia, int indice,
                        PedidosDaTendencia& pedidos);

}  // namespace tela
