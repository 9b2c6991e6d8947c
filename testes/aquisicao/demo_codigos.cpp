// Conversão dos volts da demonstração em códigos: as versões em lote contra a de um código.
#include "aquisicao/demo_codigos.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "aquisicao/demo_matematica.h"

namespace {

using aquisicao::Codificacao;
using Saidas = std::vector<std::array<double, 4>>;

// Volts de toda sorte: perto das metades de código, fora de 0..255, não finitos.
Saidas saidasDeTeste() {
    // The fixed seed yields the same samples on each run, so a failure can be repeated.
    std::mt19937_64 sorteio(5);
    std::uniform_real_distribution<double> d(-30.0, 300.0);
    // An odd count leaves one sample over after groups of two or four, so the batch versions must
    // get their tail right as well.
    Saidas s(4001);
    for (auto& o : s)
        for (double& v : o) v = d(sorteio);
    const double inf = std::numeric_limits<double>::infinity();
    // These two rows replace random ones, so they have to be set after the fill.
    s[7] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300};
    s[8] = {0.5, 254.5, -0.0, 0.49999999999999994};
    return s;
}

struct Conversao {
    Codificacao k;
    std::array<std::vector<std::uint8_t>, 4> codigos;

    explicit Conversao(std::size_t n) {
        k.saida = {2, 0, 3, 2};
        k.volts = {0.157, 1.0, 0.0627, 3.1};
        k.zero = {127.0, 20.0, 0.0, 255.0};
        for (std::size_t c = 0; c < 4; ++c) {
            codigos[c].resize(n);
            // destino points into codigos, so the resize must come first, and a copied Conversao
            // would still write into the original's vectors.
            k.destino[c] = codigos[c].data();
        }
    }
};

TEST(DemoCodigos, EmLoteIgualAUmAUm) {
    const Saidas s = saidasDeTeste();
    Conversao esperada(s.size());
    std::uint32_t semente = 12345;
    // One seed passes through the four channels of a sample and then on to the next sample; the
    // batches must reproduce that order.
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t c = 0; c < 4; ++c)
            esperada.codigos[c][i] =
                aquisicao::codigoDaAmostra(s[i][esperada.k.saida[c]], esperada.k.volts[c], esperada.k.zero[c], semente);

    using Versao = void (*)(std::span<const std::array<double, 4>>, const Codificacao&, std::uint32_t&);
    std::vector<Versao> versoes = {aquisicao::codificarDeDois, aquisicao::codificar};
    // AVX2 instructions would fault on a processor that lacks them, hence the check.
    if (aquisicao::temAvx2()) versoes.push_back(aquisicao::codificarDeQuatro);
    for (const Versao versao : versoes) {
        Conversao lote(s.size());
        std::uint32_t sementeDoLote = 12345;
        versao(s, lote.k, sementeDoLote);
        EXPECT_EQ(sementeDoLote, semente);
        for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(lote.codigos[c], esperada.codigos[c]) << "canal " << c;
    }
    // Os extremos: NaN e abaixo de meio código dão 0, acima de 254,5 dá 255.
    EXPECT_EQ(esperada.codigos[0][7], 0);
    // Channel 1 reads column 0 of row 7, which is NaN, while channel 0 reads column 2, which is
    // -inf.
    EXPECT_EQ(esperada.codigos[1][7], 0);
}

}  // namespace
