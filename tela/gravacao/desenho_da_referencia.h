#pragma once
#include <vector>

#include "nucleo/escala.h"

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

// A curva cinza da posição (0..3) entre os tempos da janela, reduzida como as ondas ao vivo,
// só com as amostras da janela, uma antes e duas depois; nada sem canal ou abaixo de 2 pixels.
void desenharOndaReferencia(const Referencia& referencia, int posicao, const EscalaDaFaixa& faixa,
                            double inicioDaJanela, double fimDaJanela, float largura, std::vector<double>& xs,
                            std::vector<double>& ys);

}  // namespace tela
