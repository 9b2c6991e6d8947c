/*
 * Checks the rpm read at one sample of a history, using synthetic 100 kHz signals of known speed.
 * Motor opens a stretch, appends the codes to channel 0 and converts seconds into a sample index
 * for the query. The cases cover the ends of a signal, a speed change, two neighbouring stretches
 * and signals where no wheel can be found.
 */
#include "analise/roda/rotacao.h"

#include <gtest/gtest.h>

#include <vector>

#include "testes/analise/roda_sintetica.h"

using nucleo::AjustesAquisicao;
using nucleo::Historico;

namespace {

constexpr double taxa = 100e3;
// Code 127 is 0 V: 127 * 0.05 - 6.35 = 0.
const nucleo::Escala escala{0.05, -6.35};

struct Motor {
    Historico h{20};
    AjustesAquisicao ajustes;

    Motor() { ajustes.canais[0] = {1, 8, 127, 0}; }
    void trecho(const std::vector<std::uint8_t>& v, double instante = 0.0) {
        // The stretch must be open before its samples arrive, since it carries their rate and
        // settings.
        h.novoTrecho(taxa, instante, 0, ajustes);
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    double rotacao(double segundos) const {
        // Seconds count from the first sample of the whole history, not of the stretch: 2.1 s is
        // sample 210000 even when a second stretch began at 200000.
        return nucleo::rotacaoEm(h, 0, static_cast<std::uint64_t>(segundos * taxa), escala);
    }
};

TEST(RotacaoEm, Roda60Menos2EmRotacaoConhecida) {
    Motor m;
    m.trecho(teste::rodaSintetica(taxa, 4.0, [](double) { return 1500.0; }));
    EXPECT_NEAR(m.rotacao(2.0), 1500.0, 1.0);
    EXPECT_NEAR(m.rotacao(0.01), 1500.0, 1.0);  // perto do começo, só o que vem depois
    EXPECT_NEAR(m.rotacao(3.99), 1500.0, 1.0);
}

TEST(RotacaoEm, AVoltaMaisPertoDaAmostra) {
    Motor m;
    m.trecho(teste::rodaSintetica(taxa, 6.0, [](double t) { return t < 3.0 ? 1000.0 : 2000.0; }));
    EXPECT_NEAR(m.rotacao(1.0), 1000.0, 1.0);
    EXPECT_NEAR(m.rotacao(2.5), 1000.0, 1.0);  // a janela já pega a rotação nova
    EXPECT_NEAR(m.rotacao(3.6), 2000.0, 2.0);
    EXPECT_NEAR(m.rotacao(5.0), 2000.0, 2.0);
}

TEST(RotacaoEm, FicaDentroDoTrechoDaAmostra) {
    Motor m;
    m.trecho(teste::rodaSintetica(taxa, 2.0, [](double) { return 1000.0; }));
    // Both queries lie 0.1 s from the border, so a window that crossed it would mix 1000 and 3000
    // rpm.
    m.trecho(teste::rodaSintetica(taxa, 2.0, [](double) { return 3000.0; }), 2.0);
    EXPECT_NEAR(m.rotacao(1.9), 1000.0, 1.0);
    EXPECT_NEAR(m.rotacao(2.1), 3000.0, 3.0);
}

TEST(RotacaoEm, SemRodaReconhecidaDaZero) {
    Motor m;
    std::vector<std::uint8_t> quadrada;  // dentes sem falha
    // 30 high samples in every 100 make an even 1 kHz wave; without a missing tooth there is no
    // lap to time.
    for (int k = 0; k < 200000; ++k) quadrada.push_back(k % 100 < 30 ? 200 : 40);
    m.trecho(quadrada);
    EXPECT_EQ(m.rotacao(1.0), 0.0);
    // A flat second stretch covers samples 200000 to 299999, so 2.5 s falls inside it and 10 s
    // lies past the end.
    m.trecho(std::vector<std::uint8_t>(100000, 128));
    EXPECT_EQ(m.rotacao(2.5), 0.0);
    EXPECT_EQ(m.rotacao(10.0), 0.0);  // além do guardado
    Historico vazio(12);
    EXPECT_EQ(nucleo::rotacaoEm(vazio, 0, 0, escala), 0.0);
}

}  // namespace
