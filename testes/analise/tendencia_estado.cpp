#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analise/medidas/tendencia.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/analise/tendencia_apoio.h"

using nucleo::Escala;
using nucleo::Tendencia;

namespace {

constexpr double taxa = 100e3;
const Escala escala{0.05, -6.35};

std::vector<std::uint8_t> quadrada(std::size_t n) {
    return teste::pulsos(n, teste::iniciosRegulares(50, 100, n / 100), 20, 200, 40);
}

TEST(TendenciaEstado, TrechoTaxaEEscalaNovosZeramTudo) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(quadrada(20000));
    Tendencia t(0, nucleo::tendenciaIntervalo);
    teste::concluir(t, s, escala);
    ASSERT_EQ(t.pontos.size(), 199u);

    Escala outra = escala;
    outra.deslocamento += 1e-12;
    EXPECT_TRUE(t.atualizar(s.h, s.atual(), outra, 1000));  // recomeça até com a menor diferença
    EXPECT_TRUE(t.pontos.empty());
    EXPECT_FALSE(t.niveisProntos);
    EXPECT_EQ(t.cursorHistograma, 1000u);

    s.trecho(taxa);  // ajustes mudaram: trecho novo
    s.acrescentar(quadrada(1000));
    EXPECT_FALSE(t.atualizar(s.h, s.atual(), outra));
    EXPECT_EQ(t.inicioDoTrecho, 20000u);
    ASSERT_EQ(t.pontos.size(), 9u);
    EXPECT_NEAR(t.pontos[0].tempo, 49.5 / taxa, 1e-12);  // em segundos do trecho novo
}

TEST(TendenciaEstado, AnelQuePassaPorCimaRecomecaOsPontosEGuardaOsNiveis) {
    teste::HistoricoSintetico s(16);  // 65.536 amostras
    s.trecho(taxa);
    s.acrescentar(quadrada(50000));
    Tendencia t(0, nucleo::tendenciaIntervalo);
    teste::concluir(t, s, escala);
    ASSERT_EQ(t.pontos.size(), 499u);

    // 40.000 amostras novas: as mais velhas saem, mas passam de um quarto só depois.
    s.acrescentar(quadrada(40000));
    teste::concluir(t, s, escala);
    const double t0 = static_cast<double>(s.h.primeiro()) / taxa;
    EXPECT_GE(t.pontos.front().tempo, t0);
    EXPECT_FALSE(t.pontos.front().recomeco);  // aparados, não recomeçados

    s.acrescentar(quadrada(10000));
    teste::concluir(t, s, escala);
    EXPECT_LT(t.pontos.front().tempo, static_cast<double>(s.h.primeiro()) / taxa);  // ainda menos de um quarto

    // Amostras sobrescritas antes de virar pontos: os pontos recomeçam, os níveis ficam.
    const double limiar = t.limiar;
    s.acrescentar(quadrada(70000));
    ASSERT_LT(t.cursor, s.h.primeiro());
    EXPECT_TRUE(t.atualizar(s.h, s.atual(), escala, 1000));
    EXPECT_TRUE(t.pontos.empty());
    EXPECT_TRUE(t.niveisProntos);
    EXPECT_EQ(t.limiar, limiar);
    EXPECT_EQ(t.cursor, s.h.primeiro());
}

// A rotação mede cada volta a partir do começo da sua janela, e as janelas de um sinal
// que chega aos poucos começam em outros lugares: as voltas são as mesmas, com tempos e
// rotações que só diferem no arredondamento. As voltas dos últimos 3/8 s depois do
// cursor esperam mais amostras; as do trecho inteiro de uma vez já estão lá.
void esperarIguais(const Tendencia& a, const Tendencia& inteiro) {
    if (a.tipo != nucleo::tendenciaRotacao) {
        EXPECT_EQ(a.pontos, inteiro.pontos);
        EXPECT_EQ(a.serie(), inteiro.serie());
        return;
    }
    ASSERT_LE(a.pontos.size(), inteiro.pontos.size());
    for (std::size_t i = 0; i < inteiro.pontos.size(); ++i) {
        if (i >= a.pontos.size()) {
            EXPECT_GT(inteiro.pontos[i].tempo, static_cast<double>(a.cursor) / taxa);
            continue;
        }
        EXPECT_NEAR(a.pontos[i].tempo, inteiro.pontos[i].tempo, 1e-12);
        EXPECT_NEAR(a.pontos[i].valor, inteiro.pontos[i].valor, 1e-9);
        EXPECT_EQ(a.pontos[i].recomeco, inteiro.pontos[i].recomeco);
    }
    ASSERT_EQ(a.lacunas.size(), inteiro.lacunas.size());
    for (std::size_t i = 0; i < a.lacunas.size(); ++i) {
        EXPECT_NEAR(a.lacunas[i].de, inteiro.lacunas[i].de, 1e-12);
        EXPECT_NEAR(a.lacunas[i].ate, inteiro.lacunas[i].ate, 1e-12);
    }
}

// Os mesmos pontos e lacunas com o trecho chegando em pedaços de tamanhos diferentes,
// com passos de tamanhos diferentes.
TEST(TendenciaEstado, OsMesmosPontosQualquerQueSejaOPedaco) {
    std::vector<std::uint8_t> sinal = teste::rodaSintetica(taxa, 3.5, [](double t) { return 900.0 + 300.0 * t; });
    const std::vector<std::uint8_t> pausa(30000, 40);
    sinal.insert(sinal.end(), pausa.begin(), pausa.end());
    const std::vector<std::uint8_t> resto = teste::rodaSintetica(taxa, 3.0, [](double) { return 2000.0; });
    sinal.insert(sinal.end(), resto.begin(), resto.end());

    struct Modo {
        std::size_t pedaco;
        std::uint64_t passo;
    };
    const Modo modos[] = {{sinal.size(), 65536}, {sinal.size(), 333}, {1000, 65536}, {65537, 4096}, {300001, 1 << 20}, {7777, 333}};
    for (int tipo = 0; tipo < nucleo::kTiposDeTendencia; ++tipo) {
        std::vector<Tendencia> feitas;
        for (const Modo& m : modos) {
            teste::HistoricoSintetico s;
            s.trecho(taxa);
            Tendencia t(0, tipo);
            for (std::size_t i = 0; i < sinal.size(); i += m.pedaco) {
                s.acrescentar(sinal.data() + i, std::min(m.pedaco, sinal.size() - i));
                teste::concluir(t, s, escala, m.passo);
            }
            feitas.push_back(std::move(t));
        }
        ASSERT_FALSE(feitas[0].pontos.empty()) << tipo;
        EXPECT_EQ(feitas[1].pontos, feitas[0].pontos);  // o trecho inteiro em passos menores: idênticos
        for (std::size_t k = 2; k < feitas.size(); ++k) {
            SCOPED_TRACE("tipo " + std::to_string(tipo) + ", pedaço " + std::to_string(modos[k].pedaco));
            esperarIguais(feitas[k], feitas[0]);
        }
    }
}

TEST(TendenciaEstado, PrazoDeVariasTendencias) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(quadrada(500000));
    Tendencia a(0, nucleo::tendenciaPulsoAlto);
    Tendencia b(0, nucleo::tendenciaTensaoMaxima);
    const nucleo::TendenciaNoTrecho lista[] = {{&a, escala}, {&b, escala}};
    EXPECT_TRUE(nucleo::atualizarNoPrazo(lista, s.h, s.atual(), 0.0));  // sem prazo: nada feito, trabalho resta
    EXPECT_TRUE(a.pontos.empty() && b.pontos.empty());
    EXPECT_FALSE(nucleo::atualizarNoPrazo(lista, s.h, s.atual(), 60000.0));
    EXPECT_EQ(a.pontos.size(), 5000u);
    EXPECT_EQ(b.pontos.size(), 500u);
}

}  // namespace
