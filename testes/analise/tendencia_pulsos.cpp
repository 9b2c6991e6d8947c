#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analise/medidas/tendencia.h"
#include "testes/analise/tendencia_apoio.h"

using nucleo::Escala;
using nucleo::Tendencia;

namespace {

constexpr double taxa = 100e3;
constexpr std::size_t periodo = 100;  // 1 kHz
constexpr std::size_t largura = 20;   // 20 % em alto
const Escala direta{0.05, 0.0};       // 5 V no código 100, 0 V no 0
const Escala invertida{-0.05, 12.75};  // 5 V no código 155, 0 V no 255

// Instante do cruzamento do limiar no meio de um degrau que sobe na amostra k.
double borda(std::size_t k) { return (static_cast<double>(k) - 0.5) / taxa; }

Tendencia medir(int tipo, const std::vector<std::uint8_t>& codigos, const Escala& escala, bool todos = false) {
    teste::HistoricoSintetico s;
    s.trecho(taxa);
    s.acrescentar(codigos);
    Tendencia t(0, tipo);
    t.todosOsPulsos = todos;
    teste::concluir(t, s, escala);
    return t;
}

TEST(TendenciaPulsos, OndaQuadradaDe20PorCentoDiretaEInvertida) {
    const std::vector<std::size_t> inicios = teste::iniciosRegulares(50, periodo, 100);
    struct Caso {
        int tipo;
        bool todos;
        std::size_t pontos;
        double primeiroTempo;
        double valor;
    };
    const Caso casos[] = {
        {nucleo::tendenciaPulsoAlto, false, 100, borda(50), 2e-4},           // no começo do pulso, a largura
        {nucleo::tendenciaPulsoBaixo, false, 99, borda(50 + largura), 8e-4},  // no fim do pulso alto anterior
        {nucleo::tendenciaPulsoBaixo, true, 100, borda(50), 2e-4},           // a varredura da busca: todo pulso
        {nucleo::tendenciaIntervalo, false, 99, borda(50), 1e-3},
        {nucleo::tendenciaFrequencia, false, 99, borda(50), 1000.0},
        {nucleo::tendenciaCicloAlto, false, 99, borda(50), 20.0},
    };
    const auto direto = teste::pulsos(10050, inicios, largura, 100, 0);
    const auto invertido = teste::pulsos(10050, inicios, largura, 155, 255);
    for (const Caso& caso : casos) {
        const Tendencia a = medir(caso.tipo, direto, direta, caso.todos);
        const Tendencia b = medir(caso.tipo, invertido, invertida, caso.todos);
        EXPECT_FALSE(a.pulsoEmBaixo);
        EXPECT_FALSE(b.pulsoEmBaixo);
        ASSERT_EQ(a.pontos.size(), caso.pontos) << caso.tipo;
        EXPECT_NEAR(a.pontos[0].tempo, caso.primeiroTempo, 1e-12) << caso.tipo;
        EXPECT_TRUE(a.pontos[0].recomeco);
        for (const nucleo::PontoTendencia& p : a.pontos) {
            EXPECT_NEAR(p.valor, caso.valor, 1e-9 * caso.valor) << caso.tipo;
            EXPECT_NEAR(std::fmod(p.tempo - caso.primeiroTempo + 1e-9, 1e-3), 1e-9, 1e-9) << caso.tipo;
        }
        EXPECT_EQ(a.pontos, b.pontos) << caso.tipo;
        EXPECT_TRUE(a.serie().empty());
    }
}

TEST(TendenciaPulsos, PulsoQueFaltaDobraOIntervaloEPausaLongaViraLacuna) {
    // Uma pausa com só 2 intervalos guardados ainda dá ponto; depois falta um pulso e,
    // mais tarde, uma pausa de 9 intervalos.
    std::vector<std::size_t> inicios = {50, 150, 250};
    for (std::size_t k = 1250; k <= 3250; k += periodo)
        if (k != 2350) inicios.push_back(k);
    for (std::size_t k = 4150; k <= 5050; k += periodo) inicios.push_back(k);
    const Tendencia t = medir(nucleo::tendenciaIntervalo, teste::pulsos(5700, inicios, largura, 100, 0), direta);

    auto pontoEm = [&](std::size_t k) -> const nucleo::PontoTendencia* {
        for (const nucleo::PontoTendencia& p : t.pontos)
            if (std::fabs(p.tempo - borda(k)) < 1e-9) return &p;
        return nullptr;
    };
    ASSERT_NE(pontoEm(250), nullptr);
    EXPECT_NEAR(pontoEm(250)->valor, 1e-2, 1e-12);
    EXPECT_FALSE(pontoEm(250)->recomeco);
    ASSERT_NE(pontoEm(2250), nullptr);
    EXPECT_NEAR(pontoEm(2250)->valor, 2e-3, 1e-12);
    EXPECT_EQ(pontoEm(3250), nullptr);
    ASSERT_NE(pontoEm(4150), nullptr);
    EXPECT_TRUE(pontoEm(4150)->recomeco);
    EXPECT_NEAR(pontoEm(4150)->valor, 1e-3, 1e-12);

    ASSERT_EQ(t.lacunas.size(), 1u);
    EXPECT_NEAR(t.lacunas[0].de, borda(3250 + largura), 1e-12);
    EXPECT_NEAR(t.lacunas[0].ate, borda(4150), 1e-12);
    // O sinal parou depois do último pulso por mais de 5 intervalos: lacuna aberta até agora.
    const std::vector<nucleo::Lacuna> serie = t.serie();
    ASSERT_EQ(serie.size(), 2u);
    EXPECT_NEAR(serie[1].de, borda(5050 + largura), 1e-12);
    EXPECT_DOUBLE_EQ(serie[1].ate, 5700 / taxa);
}

TEST(TendenciaPulsos, NiveisQueMudamRecalculamTodosOsPontos) {
    const std::size_t n = 10000;
    const auto parteA = teste::pulsos(n, teste::iniciosRegulares(50, periodo, 100), largura, 100, 0);
    struct Caso {
        std::uint8_t alto, baixo;
        bool recalcula;
    };
    // 60/160 em quatro vezes mais amostras: meio 110, longe do 50; 2/102: meio 52, dentro da histerese.
    for (const Caso caso : {Caso{160, 60, true}, Caso{102, 2, false}}) {
        teste::HistoricoSintetico s;
        s.trecho(taxa);
        s.acrescentar(parteA);
        Tendencia t(0, nucleo::tendenciaPulsoAlto);
        teste::concluir(t, s, direta);
        ASSERT_EQ(t.pontos.size(), 100u);
        s.acrescentar(teste::pulsos(4 * n, teste::iniciosRegulares(50, periodo, 400), largura, caso.alto, caso.baixo));
        // Enquanto o histograma conta as amostras novas, os pontos esperam.
        EXPECT_TRUE(t.atualizar(s.h, s.atual(), direta, 4096));
        EXPECT_EQ(t.pontos.size(), 100u);
        teste::concluir(t, s, direta);

        Tendencia nova(0, nucleo::tendenciaPulsoAlto);
        teste::concluir(nova, s, direta);
        if (caso.recalcula) {
            EXPECT_EQ(t.limiar, 110.0);
            EXPECT_EQ(t.pontos, nova.pontos);
            EXPECT_EQ(t.pontos.size(), 400u);  // os pulsos de 0 a 100 não cruzam mais o limiar
        } else {
            EXPECT_EQ(t.limiar, 50.0);
            EXPECT_EQ(t.pontos.size(), 500u);
            EXPECT_NEAR(t.pontos[0].tempo, borda(50), 1e-12);
        }
    }
}

}  // namespace
