#pragma once
#include <cstdint>
#include <deque>

#include "nucleo/disparador.h"
#include "nucleo/historico.h"

namespace tela {

// Uma onda acumulada: a posição do disparo e o seu instante.
struct OndaAcumulada {
    std::uint64_t disparo = 0;  // índice absoluto da amostra
    double instante = 0.0;      // segundos de parede
};

// As ondas dos últimos disparos atrás da atual, e a janela, o disparo e o trecho
// para os quais elas foram juntadas: se um deles muda, recomeça do zero.
struct OndasAcumuladas {
    double inicio = 0.0;  // janela em segundos a partir do disparo
    double fim = 0.0;
    nucleo::Disparo disparo;
    nucleo::TrechoHist trecho;
    std::deque<OndaAcumulada> ondas;  // a mais antiga primeiro

    void limpar();
    // Mesma taxa e mesmos ajustes dos quatro canais do trecho guardado.
    bool mesmaAquisicao(const nucleo::TrechoHist& outro) const;
};

}  // namespace tela
