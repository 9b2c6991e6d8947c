#pragma once
#include <vector>

#include "tela/gravacao/desenho_da_referencia.h"
#include "tela/gravacao/mascara.h"

namespace tela {

// Pontos reusados pelo desenho da máscara (esvaziados, nunca encolhidos).
struct PontosDaMascara {
    std::vector<double> x;
    std::vector<double> baixo;
    std::vector<double> alto;
};

// A faixa da máscara do canal (verde; na cor do canal na faixa sobreposta; cinza quando o
// disparo mudou) e, por cima, os trechos da onda da tela que saem dela, em vermelho.
void desenharMascara(const Mascara& mascara, int canal, const EscalaDaFaixa& faixa, bool mesmoDisparo,
                     double inicioDaJanela, double fimDaJanela, const std::vector<TrechoForaDaMascara>& trechos,
                     PontosDaMascara& pontos);

}  // namespace tela
