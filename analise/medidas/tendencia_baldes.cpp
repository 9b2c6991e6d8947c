#include <algorithm>
#include <cmath>

#include "analise/medidas/tendencia.h"

namespace nucleo {

namespace {

constexpr double kSegundosPorBalde = 0.01;
constexpr double kMaiorBalde = 9007199254740992.0;  // 2^53: a conta fica exata em double

// Amostras de um balde: round(taxa x 10 ms), metade para longe do zero, pelo menos 1.
std::uint64_t tamanhoDoBalde(double taxa) {
    const double h = std::round(std::min(taxa * kSegundosPorBalde, kMaiorBalde));
    return h >= 1.0 ? static_cast<std::uint64_t>(h) : 1;
}

}  // namespace

// Média, menor e maior valor de cada 10 ms, marcados no meio do balde; o balde segue
// de um pedaço para o outro.
void Tendencia::baldes() {
    const std::uint64_t h = tamanhoDoBalde(taxa);
    const double base = static_cast<double>(cursor - inicioDoTrecho) + 1.0 - static_cast<double>(h) / 2.0;
    for (std::size_t i = 0; i < codigos_.size(); ++i) {
        const std::int32_t c = codigos_[i];
        soma += c;
        menorCodigo = std::min(menorCodigo, c);
        maiorCodigo = std::max(maiorCodigo, c);
        if (++contagem < h) continue;
        const double tempo = (base + static_cast<double>(i)) / taxa;
        const double menor = escala.valor(menorCodigo);
        const double maior = escala.valor(maiorCodigo);
        switch (tipo) {
            case tendenciaTensaoMedia: novoPonto(tempo, escala.valor(soma / static_cast<double>(h))); break;
            case tendenciaTensaoMinima: novoPonto(tempo, std::min(menor, maior)); break;
            default: novoPonto(tempo, std::max(menor, maior)); break;
        }
        soma = 0.0;
        contagem = 0;
        menorCodigo = 255;
        maiorCodigo = 0;
    }
}

}  // namespace nucleo
