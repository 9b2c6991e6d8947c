#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/falha.h"

namespace nucleo {

// As falhas que o vigia ainda não avisou, de resultado em resultado do mesmo trecho.
// Uma falha só é nova depois de desde, firme e a mais de 5e-5 s de uma já vista;
// vistas guarda no máximo kMaximoDeVistas tempos.
struct FiltroDeFalhas {
    static constexpr std::size_t kMaximoDeVistas = 40000;

    std::uint64_t trecho = kSemTrecho;  // trecho cujas falhas foram vistas
    double desde = 0.0;                 // segundos do início do trecho; antes disso nada é novo
    std::set<double> vistas;            // tempos das falhas já avisadas

    // As falhas novas do resultado, em ordem de tempo. visiveis: os tipos ligados na
    // tela da busca; sensorDeRoda: o canal é de virabrequim lido no modo automático.
    std::vector<Falha> novas(const FeitoDaBusca& feito, const TiposDeFalha& visiveis, bool sensorDeRoda);
};

}  // namespace nucleo
