/*
 * Checks the mean, minimum and maximum voltage trends, which reduce the samples to one point per
 * 10 ms bucket. A code ramp goes into a history at several rates, and each point is compared with
 * a value worked out directly from the same codes. The scale is inverted, so mixing up code
 * extremes and voltage extremes would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analise/medidas/tendencia.h"
#include "testes/analise/tendencia_apoio.h"

using nucleo::Escala;
using nucleo::Tendencia;

namespace {

// Rampa de códigos que se repete a cada 251 amostras: cada balde vê extremos diferentes.
std::vector<std::uint8_t> rampa(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    // 7 and 251 share no factor, so every code from 0 to 250 appears once per cycle, in steps of 7
    // that wrap: i = 36 gives 252 % 251 = 1.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 7) % 251);
    return v;
}

TEST(TendenciaTensao, BaldesDe10msNoMeioDoBaldeComOsExtremosNaEscalaInvertida) {
    struct Caso {
        double taxa;
        std::size_t amostras;
        std::size_t balde;
    };
    // round(0,5) = 1 e round(0,4) = 0, que vira 1; 9.999 amostras a 1 MS/s não fecham um balde.
    const Caso casos[] = {{1e6, 30000, 10000}, {1e6, 9999, 10000}, {50.0, 10, 1}, {40.0, 10, 1}};
    // The voltage falls as the code rises: code 0 is 12.75 V and code 255 is 0 V.
    const Escala invertida{-0.05, 12.75};
    for (const Caso& caso : casos) {
        const std::vector<std::uint8_t> codigos = rampa(caso.amostras);
        teste::HistoricoSintetico s;
        s.trecho(caso.taxa);
        s.acrescentar(codigos);
        for (int tipo : {nucleo::tendenciaTensaoMedia, nucleo::tendenciaTensaoMinima, nucleo::tendenciaTensaoMaxima}) {
            Tendencia t(0, tipo);
            teste::concluir(t, s, invertida);
            // Integer division drops an unfinished bucket: 30000 / 10000 gives 3 points, 9999 /
            // 10000 gives none and the loop below is skipped.
            ASSERT_EQ(t.pontos.size(), caso.amostras / caso.balde) << caso.taxa;
            for (std::size_t k = 0; k < t.pontos.size(); ++k) {
                const auto de = codigos.begin() + static_cast<std::ptrdiff_t>(k * caso.balde);
                const auto ate = de + static_cast<std::ptrdiff_t>(caso.balde);
                double soma = 0.0;
                for (auto c = de; c != ate; ++c) soma += *c;
                // The scale is linear, so converting the mean code equals averaging the voltages.
                // The lowest voltage comes from the highest code, and the other way round.
                const double esperado = tipo == nucleo::tendenciaTensaoMedia ? invertida.valor(soma / caso.balde)
                                        : tipo == nucleo::tendenciaTensaoMinima ? invertida.valor(*std::max_element(de, ate))
                                                                                 : invertida.valor(*std::min_element(de, ate));
                EXPECT_DOUBLE_EQ(t.pontos[k].valor, esperado) << caso.taxa << " tipo " << tipo;
                // The first bucket at 1 MS/s is stamped 0.5 * 10000 / 1e6 = 0.005 s; at 40 S/s one
                // sample is a whole bucket, stamped 0.0125 s.
                EXPECT_DOUBLE_EQ(t.pontos[k].tempo, (k + 0.5) * caso.balde / caso.taxa) << caso.taxa;
                EXPECT_EQ(t.pontos[k].recomeco, k == 0);
            }
            EXPECT_TRUE(t.serie().empty());
        }
    }
}

}  // namespace
