/*
 * Checks the rotation trend, which yields one point per wheel lap and marks the spans where laps
 * are missing. Synthetic wheel signals and flat pauses are appended to a history, and concluir
 * steps the trend until its background analysis has finished. Closed gaps sit in lacunas, while
 * serie() also reports one still open at the end of the samples.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analise/medidas/tendencia.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/analise/tendencia_apoio.h"

using nucleo::Escala;
using nucleo::Tendencia;

namespace {

constexpr double taxa = 100e3;
const Escala escala{0.05, -6.35};

std::vector<std::uint8_t> roda(double segundos, double rpm) {
    return teste::rodaSintetica(taxa, segundos, [rpm](double) { return rpm; });
}

// A constant code has no edges, so the wheel appears stopped while time keeps running.
std::vector<std::uint8_t> parado(double segundos) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(segundos * taxa), 40);
}

TEST(TendenciaRotacao, UmPontoPorVoltaELacunaAbertaQuandoARodaPara) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(roda(4.0, 1500.0));
    s.acrescentar(parado(0.4));
    Tendencia t(0, nucleo::tendenciaRotacao);
    teste::concluir(t, s, escala);

    ASSERT_GT(t.pontos.size(), 90u);  // 100 voltas em 4 s, a primeira e a última incompletas
    for (std::size_t i = 0; i < t.pontos.size(); ++i) {
        EXPECT_NEAR(t.pontos[i].valor, 1500.0, 1.0);
        EXPECT_EQ(t.pontos[i].recomeco, i == 0);
        if (i > 0) {
            // 1500 rpm is 25 laps per second, so neighbouring points lie 0.04 s apart.
            EXPECT_NEAR(t.pontos[i].tempo - t.pontos[i - 1].tempo, 0.04, 1e-4);
        }
    }
    EXPECT_TRUE(t.lacunas.empty());
    EXPECT_EQ(t.dentesPorVolta, 60);
    EXPECT_GT(t.fimDaUltimaVolta, 3.9);
    // 0,4 s parado não passa de 3 voltas mais 0,5 s.
    EXPECT_TRUE(t.serie().empty());

    // The pause now lasts 1.0 s, past the limit of 3 * 0.04 + 0.5 = 0.62 s, so a gap opens at the
    // last lap and runs to the newest sample, 4.0 + 0.4 + 0.6 = 5.0 s.
    s.acrescentar(parado(0.6));
    teste::concluir(t, s, escala);
    const std::vector<nucleo::Lacuna> serie = t.serie();
    ASSERT_EQ(serie.size(), 1u);
    EXPECT_EQ(serie[0].de, t.fimDaUltimaVolta);
    EXPECT_DOUBLE_EQ(serie[0].ate, 5.0);
}

TEST(TendenciaRotacao, VoltasQueFaltamViramLacunaEORecomecoSegue) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(roda(2.0, 1500.0));
    // 0.3 s is below the 0.62 s that opens a gap at the end of the signal, but here laps resume
    // afterwards, and the 7.5 laps missing between them leave a closed gap.
    s.acrescentar(parado(0.3));
    s.acrescentar(roda(2.0, 1500.0));
    Tendencia t(0, nucleo::tendenciaRotacao);
    teste::concluir(t, s, escala);
    ASSERT_EQ(t.lacunas.size(), 1u);
    EXPECT_LT(t.lacunas[0].de, 2.0);
    EXPECT_GT(t.lacunas[0].ate, 2.3);
    std::size_t recomecos = 0;
    for (const nucleo::PontoTendencia& p : t.pontos) recomecos += p.recomeco;
    // One restart is the very first point, the other the first lap after the gap.
    EXPECT_EQ(recomecos, 2u);
}

TEST(TendenciaRotacao, AnaliseEmAndamentoDeOutroTrechoEDescartada) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(roda(3.0, 1500.0));
    Tendencia t(0, nucleo::tendenciaRotacao);
    while (!t.analisando()) t.atualizar(s.h, s.atual(), escala);
    // False here means nothing to do right now, not finished; that is why concluir also asks
    // analisando().
    EXPECT_FALSE(t.atualizar(s.h, s.atual(), escala));  // a tela não espera a análise

    // The new stretch arrives while the 1500 rpm analysis is still pending. A late result from it
    // would show up as points near 1500 among the 3000 rpm ones.
    s.trecho(taxa);
    s.acrescentar(roda(3.0, 3000.0));
    teste::concluir(t, s, escala);
    ASSERT_FALSE(t.pontos.empty());
    for (const nucleo::PontoTendencia& p : t.pontos) {
        EXPECT_NEAR(p.valor, 3000.0, 3.0);
        EXPECT_LT(p.tempo, 3.0);
    }
}

}  // namespace
