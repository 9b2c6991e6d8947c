#pragma once
#include <cstdint>
#include <vector>

#include "analise/roda/tarefa_roda.h"

// O que a tela da roda decide sem desenhar: o canal do virabrequim, a volta mostrada
// e a curva da rotação dente a dente.
namespace nucleo {

struct Perfil;

// O canal escolhido (0 ou mais) quando ligado; senão o primeiro ligado com "irabrequim"
// no nome (maiúscula ou minúscula na primeira letra); o do disparo ligado; o primeiro
// ligado; o do disparo de qualquer jeito.
int canalDoVirabrequim(const Perfil& perfil, int escolhido);

// Segundos da amostra desde a primeira analisada, com sinal (negativo antes dela).
double tempoNaAnalise(std::uint64_t amostra, std::uint64_t primeira, double taxa);

struct VoltaMostrada {
    int total = 0;     // voltas com estado 4 ou 5, senão 0
    int base = 0;      // a volta na amostra da vista parada, ou a mais nova
    int mostrada = 0;  // base + desvio, dentro das voltas
};

// A base com a vista parada é a última volta cujo dente de falha não passa da vista
// (0 com a vista antes da segunda volta, também antes do trecho analisado).
VoltaMostrada voltaMostrada(const ResultadoRoda& resultado, bool vistaParada, std::uint64_t amostraDaVista,
                            std::int32_t desvio);

struct FaixaDaCurva {
    bool vazia = true;
    double menor = 0.0;
    double maior = 0.0;
};

// Pontos (tempo, rpm) dos dentes com rotação, fora da falha e do padrão, com um NaN no
// tempo de cada dente parado; numa coluna de segundosPorColuna com mais de dois pontos
// ficam o menor e o maior, na ordem do tempo. Devolve a faixa das rotações.
FaixaDaCurva curvaDaRotacao(const AnaliseRoda& analise, double segundosPorColuna, std::vector<double>& xs,
                            std::vector<double>& ys);

}  // namespace nucleo
