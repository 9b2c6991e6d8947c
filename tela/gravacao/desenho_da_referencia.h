#pragma once
#include <cstdint>
#include <vector>

#include "nucleo/escala.h"
#include "tela/osciloscopio/decimacao.h"

namespace tela {

class Referencia;
struct AjustesDaTela;
struct VistaDoSinal;

// Como a posição aparece na faixa: na do canal, em valores; na sobreposta, nos códigos
// da escala mostrada do canal ao vivo, com o deslocamento dele na faixa.
struct EscalaDaFaixa {
    bool sobreposta = false;
    nucleo::Escala mostrada;
    double deslocamento = 0.0;

    // valor -> y do gráfico.
    double y(double valor) const;
};

// A escala da faixa do canal ao vivo como a tela o mostra (App::escalaNaTela).
EscalaDaFaixa escalaDaFaixa(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal, bool sobreposta);

// O que a curva da posição (0..3) lê entre os tempos da janela: as amostras da janela,
// uma antes e duas depois, quantas por pixel, e como amostra e código viram x e y.
struct TrechoDaReferencia {
    int canal = -1;
    std::uint64_t de = 0;
    std::uint64_t ate = 0;
    double amostrasPorPixel = 0.0;
    MapaLinear x;
    MapaLinear y;
};

// Falso quando a referência está escondida, a posição não mostra canal, o gráfico tem
// menos de 2 pixels ou a janela cai fora da referência.
bool trechoDaReferencia(const Referencia& referencia, int posicao, const EscalaDaFaixa& faixa, double inicioDaJanela,
                        double fimDaJanela, float largura, TrechoDaReferencia& trecho);
// Os pontos já reduzidos como a curva cinza da posição, atrás da onda ao vivo.
void desenharOndaReferencia(int posicao, bool sobreposta, const std::vector<double>& xs,
                            const std::vector<double>& ys);

}  // namespace tela
