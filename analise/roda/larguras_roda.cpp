#include "analise/roda/analise_roda.h"

namespace nucleo {

namespace {

// Sensores ativos de sentido: ~45 µs girando para a frente, ~90 µs para trás.
constexpr double larguraCurtaMinima = 30e-6;
constexpr double larguraLongaMinima = 67e-6;
constexpr double larguraLongaMaxima = 135e-6;
constexpr double larguraCurta = 45e-6;
constexpr double amostrasNaLarguraCurta = 10.0;
constexpr double fracaoDeOutros = 0.1;      // acima disso as larguras não são de sentido
constexpr double fracaoDoIntervalo = 0.25;  // largura acima disso: pulsos juntos demais
constexpr double fracaoDaClasse = 0.9;

}  // namespace

void AnaliseRoda::classificarLarguras(double taxa) {
    const double n = static_cast<double>(dentes.size());
    std::vector<double> larguras;
    std::vector<double> normais;
    larguras.reserve(dentes.size());
    normais.reserve(dentes.size());
    for (const DenteRoda& d : dentes) {
        larguras.push_back(d.largura);
        if (d.intervalo > 0.0 && d.passos == 1) normais.push_back(d.intervalo);
        if (d.largura >= larguraCurtaMinima && d.largura < larguraLongaMinima)
            ++pulsosCurtos;
        else if (d.largura >= larguraLongaMinima && d.largura < larguraLongaMaxima)
            ++pulsosLongos;
        else
            ++pulsosOutros;
    }
    larguraMediana = medianaDe(std::move(larguras));
    const double intervaloNormal = medianaDe(std::move(normais));

    // Uma taxa que não é número conta como baixa.
    if (!(taxa * larguraCurta >= amostrasNaLarguraCurta))
        avisoSentido = "amostragem baixa para medir 45 µs";
    else if (pulsosOutros > fracaoDeOutros * n)
        avisoSentido = "largura diferente de 45 e 90 µs";
    else if (intervaloNormal > 0.0 && larguraMediana > fracaoDoIntervalo * intervaloNormal)
        avisoSentido = "rotação alta demais para separar";
    else if (pulsosCurtos >= fracaoDaClasse * n)
        sentido = sentidoNormal;
    else if (pulsosLongos >= fracaoDaClasse * n)
        sentido = sentidoReverso;
    else
        sentido = sentidoMisto;
}

}  // namespace nucleo
