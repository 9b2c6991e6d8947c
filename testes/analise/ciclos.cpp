/*
 * Tests for cutting a sampled channel into engine cycles along a time-to-degrees scale and for
 * comparing those cycles with one another. The AnalisarCiclos tests pair a scale with a vector of
 * sample codes and check cycle times, pulse counts, the first pulse's angle and width, and the
 * column picture of each cycle. The CompararCiclos tests skip the sampling and fill in cycles by
 * hand, which compararCiclos then tags in place. The last test runs the whole chain, from crank
 * and phase signals to a scale and from there to injector cycles. Rates, durations and sample
 * counts are chosen together, so changing one moves the expected positions of the others.
 */
#include "analise/roda/ciclos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "testes/analise/roda_sintetica.h"

using nucleo::AnaliseCiclos;
using nucleo::CicloMotor;
using nucleo::EscalaGraus;
using nucleo::TipoCiclo;
using nucleo::TrechoGraus;

namespace {

AnaliseCiclos analisar(EscalaGraus e, const std::vector<std::uint8_t>& v, double taxa) {
    return nucleo::analisarCiclos(std::move(e), v.data(), v.size(), taxa);
}

TEST(AnalisarCiclos, SemTrechosNaoHaCiclo) {
    const std::vector<std::uint8_t> v(1000, 40);
    // A scale with no stretches but with an error: its text must come out both as the message and
    // inside the returned scale.
    EscalaGraus semRoda;
    semRoda.erro = "padrão da roda não reconhecido";
    const AnaliseCiclos a = analisar(semRoda, v, 1e4);
    EXPECT_EQ(a.mensagem, "padrão da roda não reconhecido");
    EXPECT_TRUE(a.ciclos.empty());
    // A fresh AnaliseCiclos holds 720, as the end of this test pins, so 360 here has to be written
    // by the analysis even when it finds no cycle.
    EXPECT_EQ(a.graus, 360);
    EXPECT_EQ(a.pulsosNormais, -1);
    // 255 and 0 are the inverted extremes of an empty range: the 1000 samples of code 40 belong to
    // no cycle, so they must not be counted.
    EXPECT_EQ(a.minimo, 255);
    EXPECT_EQ(a.maximo, 0);
    EXPECT_EQ(a.escala.erro, "padrão da roda não reconhecido");

    // With no stretches and no error text either, the generic message takes over.
    EXPECT_EQ(analisar(EscalaGraus{}, v, 1e4).mensagem, "nenhum ciclo completo");
    EXPECT_EQ(AnaliseCiclos{}.graus, 720);
}

TEST(AnalisarCiclos, SoCiclosInteirosDeCadaTrecho) {
    struct Caso {
        int graus;
        double ciclos;
        std::size_t esperados;
    };
    // A partial cycle at the end is dropped (2.5 gives 2, 0.9 gives 0), while one that ends
    // exactly with the stretch still counts (3.0 gives 3).
    for (const Caso& c : {Caso{360, 2.5, 2}, Caso{720, 2.5, 2}, Caso{360, 0.9, 0}, Caso{720, 3.0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.graus << " graus, " << c.ciclos << " ciclos");
        const std::vector<std::uint8_t> v(static_cast<std::size_t>(1e4 * 0.1 * c.ciclos), 40);
        const AnaliseCiclos a = analisar(teste::escalaLinear(c.graus, 0.1, c.ciclos), v, 1e4);
        ASSERT_EQ(a.ciclos.size(), c.esperados);
        EXPECT_EQ(a.mensagem, c.esperados ? "" : "nenhum ciclo completo");
        for (std::size_t k = 0; k < a.ciclos.size(); ++k) {
            EXPECT_NEAR(a.ciclos[k].inicio, 0.1 * k, 1e-12);
            EXPECT_NEAR(a.ciclos[k].fim, 0.1 * (k + 1), 1e-12);
            // Degrees divided by 6 and by the duration give rpm: 360 degrees in 0.1 s is 600 rpm,
            // 720 degrees in the same time is 1200 rpm.
            EXPECT_NEAR(a.ciclos[k].rpm, c.graus / 6.0 / 0.1, 1e-6);
            EXPECT_EQ(a.ciclos[k].intervaloAntes, 0.0);
        }
        EXPECT_EQ(a.falhas, 0);
    }
}

TEST(AnalisarCiclos, BuracoEntreTrechosEDeslocamento) {
    // Dois ciclos de 0 a 0,2 s; o trecho seguinte começa em 0,35 s.
    EscalaGraus e = teste::escalaLinear(360, 0.1, 2);
    // Times, angles, then offset: 720 degrees in 0.2 s is two more 360 cycles. The gap is 0.35 -
    // 0.2 = 0.15 s, charged only to the first cycle after it, and counted once in falhas.
    e.trechos.push_back({{0.35, 0.55}, {0.0, 720.0}, 0.0});
    const std::vector<std::uint8_t> v(6000, 40);
    const AnaliseCiclos a = analisar(e, v, 1e4);
    ASSERT_EQ(a.ciclos.size(), 4u);
    EXPECT_EQ(a.falhas, 1);
    EXPECT_EQ(a.ciclos[1].intervaloAntes, 0.0);
    EXPECT_NEAR(a.ciclos[2].intervaloAntes, 0.15, 1e-12);
    EXPECT_NEAR(a.ciclos[2].inicio, 0.35, 1e-12);
    EXPECT_EQ(a.ciclos[3].intervaloAntes, 0.0);

    // Deslocamento de 360 em 720: ângulos de 360 a 2520, ciclos inteiros em 720 e 1440.
    EscalaGraus d = teste::escalaLinear(720, 0.1, 3);
    // At 7200 degrees per second the angle 720 is reached after 0.05 s and 2160 after 0.25 s. The
    // half cycles on either side are lost, so three cycles' worth of time yields two.
    d.trechos[0].deslocamento = 360.0;
    const AnaliseCiclos b = analisar(d, v, 1e4);
    ASSERT_EQ(b.ciclos.size(), 2u);
    EXPECT_NEAR(b.ciclos[0].inicio, 0.05, 1e-12);
    EXPECT_NEAR(b.ciclos[1].fim, 0.25, 1e-12);
}

// Códigos a 100 kS/s de ciclos de 720 graus em 0,1 s (10.000 amostras), com pulsos de
// 100 amostras (7,2 graus) nos ângulos dados de cada ciclo.
std::vector<std::uint8_t> pulsosNosAngulos(int ciclos, const std::vector<double>& angulos) {
    // Each pair is the start sample and the length in samples. The conversion truncates: 300
    // degrees becomes sample 4166, or 299.95 degrees, and this loss of under 0.072 degree fits the
    // 0.1 tolerance used on the angle.
    std::vector<std::pair<std::size_t, std::size_t>> p;
    for (int k = 0; k < ciclos; ++k)
        for (double a : angulos) p.push_back({static_cast<std::size_t>((a + 720.0 * k) / 720.0 * 1e4), 100});
    return teste::codigosComPulsos(static_cast<std::size_t>(ciclos * 1e4), p);
}

TEST(AnalisarCiclos, AnguloDeCorteLongeDosPulsos) {
    struct Caso {
        std::vector<double> angulos;
        double corte;
        std::size_t ciclos;
        double primeiro;  // ângulo do primeiro pulso no ciclo
    };
    // In the second case a cut at -90 turns 705 into 75, since 705 + 90 - 720 = 75. The first
    // whole cycle then starts at 630 and the fifth ends at 4230 of 4320 degrees, hence five cycles
    // instead of six. In the third case the pulses sit 15 degrees before 720, 630, 540 and 450, so
    // moving the cut by 90 degrees only meets another pulse.
    const Caso casos[] = {
        {{300}, 0, 6, 300},
        {{705}, -90, 5, 75},  // pulsos em volta do 0: ciclos começam em -90
        {{705, 615, 525, 435}, 0, 6, 435},  // nenhum corte serve: fica 0
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "pulso em " << c.angulos[0]);
        const AnaliseCiclos a = analisar(teste::escalaLinear(720, 0.1, 6), pulsosNosAngulos(6, c.angulos), 1e5);
        EXPECT_EQ(a.anguloDeCorte, c.corte);
        ASSERT_EQ(a.ciclos.size(), c.ciclos);
        for (const CicloMotor& m : a.ciclos) {
            // The count holds in the fallback case too: the pulse at 705 ends near 712 degrees,
            // still before the cut at 720.
            EXPECT_EQ(m.pulsos, static_cast<int>(c.angulos.size()));
            EXPECT_NEAR(m.angulo, c.primeiro, 0.1);
            EXPECT_NEAR(m.largura, 1e-3, 1e-9);
        }
    }
    // Sem pulsos o corte 0 serve logo.
    EXPECT_EQ(analisar(teste::escalaLinear(720, 0.1, 3), std::vector<std::uint8_t>(30000, 40), 1e5).anguloDeCorte, 0.0);
}

TEST(AnalisarCiclos, PulsoMeioGrauAntesContaNoCiclo) {
    // Doze ciclos de 360 em 0,1 s a 100 kS/s (0,036 grau por amostra), um pulso em 100 graus
    // em cada; um pulso a mais logo antes do começo do ciclo 5.
    for (const auto& [antes, ciclo] : {std::pair{8u, 5u}, std::pair{20u, 4u}}) {
        std::vector<std::pair<std::size_t, std::size_t>> p;
        for (std::size_t k = 0; k < 12; ++k) p.push_back({k * 10000 + 2778, 5});
        // Eight samples are 0.288 degree, inside the half-degree allowance, so the pulse goes to
        // cycle 5; twenty are 0.72 degree and it stays in cycle 4. Both pulses end before sample
        // 50000, so the start of the cycle alone would put either one in cycle 4.
        p.push_back({50000 - antes, 5});
        // The extra pulse was appended last although it comes before the regular pulse of cycle 5,
        // so the list is put back in time order.
        std::sort(p.begin(), p.end());
        const AnaliseCiclos a = analisar(teste::escalaLinear(360, 0.1, 12), teste::codigosComPulsos(120000, p), 1e5);
        SCOPED_TRACE(testing::Message() << antes << " amostras antes");
        ASSERT_EQ(a.ciclos.size(), 12u);
        // One stray pulse beside the cycle boundary must not move the cut, or the cycle indexes
        // checked below would no longer match.
        EXPECT_EQ(a.anguloDeCorte, 0.0);
        EXPECT_EQ(a.ciclos[ciclo].pulsos, 2);
        EXPECT_EQ(a.ciclos[ciclo].tipo, TipoCiclo::pulsosAMais);
        EXPECT_EQ(a.diferentes, 1);
    }
}

TEST(AnalisarCiclos, PulsoVoltaSimVoltaNaoSoEm360) {
    // Um pulso a cada duas voltas, dez ciclos de 360.
    std::vector<std::pair<std::size_t, std::size_t>> p;
    // Only even turns get a pulse, so five cycles have one and five have none. Neither count holds
    // more than half, which is why no normal count is expected and no cycle is marked as
    // different.
    for (std::size_t k = 0; k < 10; k += 2) p.push_back({k * 10000 + 3000, 100});
    const std::vector<std::uint8_t> v = teste::codigosComPulsos(100000, p);
    const AnaliseCiclos a = analisar(teste::escalaLinear(360, 0.1, 10), v, 1e5);
    ASSERT_EQ(a.ciclos.size(), 10u);
    EXPECT_TRUE(a.alternado);
    EXPECT_EQ(a.pulsosNormais, -1);
    EXPECT_EQ(a.diferentes, 0);
    for (const CicloMotor& c : a.ciclos) EXPECT_EQ(c.tipo, TipoCiclo::igual);
    // Os mesmos pulsos em ciclos de 720: cada ciclo tem o seu.
    const AnaliseCiclos b = analisar(teste::escalaLinear(720, 0.2, 5), v, 1e5);
    EXPECT_FALSE(b.alternado);
    EXPECT_EQ(b.pulsosNormais, 1);
}

// Ciclos feitos à mão para a comparação: contagens, larguras e ângulos do primeiro pulso.
AnaliseCiclos ciclosComPulsos(const std::vector<int>& pulsos, double largura = 1e-3, double angulo = 100.0) {
    // The times stay at their defaults because only counts, widths and angles are filled in. A
    // cycle without pulses gets zero width and zero angle.
    AnaliseCiclos a;
    for (int p : pulsos) {
        CicloMotor c;
        c.pulsos = p;
        c.largura = p ? largura : 0.0;
        c.angulo = p ? angulo : 0.0;
        a.ciclos.push_back(c);
    }
    return a;
}

std::vector<int> repetir(int pulsos, int vezes) { return std::vector<int>(static_cast<std::size_t>(vezes), pulsos); }

TEST(CompararCiclos, ContagemNormalETiposDeContagem) {
    // An index beyond the longest list here (11 cycles), meaning that no cycle should be tagged.
    constexpr std::size_t nenhum = 99;
    struct Caso {
        std::vector<int> pulsos;
        int normal;
        std::size_t diferente;
        TipoCiclo tipo;
        double valor;
    };
    auto com = [](std::vector<int> v, std::size_t i, int p) {
        v[i] = p;
        return v;
    };
    // A normal count needs more than half of the cycles, so four against four gives -1, and three
    // equal cycles are too few even when they agree. The expected valor is the distance from the
    // normal count: 3 against 1 gives 2, and 1 against 2 gives 1. Zero pulses where one is normal
    // is semPulso, not pulsosAMenos.
    const Caso casos[] = {
        {{1, 1, 1}, -1, nenhum, TipoCiclo::igual, 0},
        {{1, 1, 1, 1, 2, 2, 2, 2}, -1, nenhum, TipoCiclo::igual, 0},
        {{2, 1, 1, 2, 2, 1, 1}, 1, 0, TipoCiclo::pulsosAMais, 1},  // 4 de 7 passam da metade
        {com(repetir(1, 11), 10, 0), 1, 10, TipoCiclo::semPulso, 1},
        {com(repetir(1, 11), 5, 3), 1, 5, TipoCiclo::pulsosAMais, 2},
        {com(repetir(2, 10), 0, 1), 2, 0, TipoCiclo::pulsosAMenos, 1},
        {com(repetir(0, 7), 3, 1), 0, 3, TipoCiclo::pulsosAMais, 1},
        {repetir(1, 6), 1, nenhum, TipoCiclo::igual, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pulsos.size() << " ciclos, normal " << c.normal);
        AnaliseCiclos a = ciclosComPulsos(c.pulsos);
        // All cycles with pulses share one width and one angle, so only the counts can set a tag.
        nucleo::compararCiclos(a, 1e6);
        EXPECT_EQ(a.pulsosNormais, c.normal);
        // The tags are recounted here so that the total is checked against them, including cases
        // with several odd cycles: the third has three, but only its first is examined in detail.
        int diferentes = 0;
        for (const CicloMotor& m : a.ciclos) diferentes += m.tipo != TipoCiclo::igual;
        EXPECT_EQ(a.diferentes, diferentes);
        if (c.diferente == nenhum) {
            EXPECT_EQ(diferentes, 0);
            continue;
        }
        EXPECT_EQ(a.ciclos[c.diferente].tipo, c.tipo);
        EXPECT_EQ(a.ciclos[c.diferente].valor, c.valor);
    }
}

TEST(CompararCiclos, PrimeiroPulsoContraOsVizinhos) {
    // One sample lasts 1 us at this rate, so the 3 us limit in the cases is three samples, larger
    // than 30 % of the 5 us base width.
    constexpr double taxa = 1e6;
    struct Caso {
        std::vector<int> pulsos;
        std::size_t ciclo;
        double largura, angulo;
        TipoCiclo tipo;
        double valor;
    };
    const std::vector<int> dez = repetir(1, 10);
    // The angle limit is strict: 15 degrees off the neighbours' 100 is still equal, 16 is not. The
    // valor for late or early is the unsigned shift in degrees, but for long or short pulses it is
    // the width itself, in seconds. Only neighbours with the same pulse count serve: in {1, 1, 2,
    // 2, 1} cycle 0 finds just cycles 1 and 4, one short of the three it needs.
    const Caso casos[] = {
        {dez, 5, 5e-6, 116, TipoCiclo::atrasado, 16},
        {dez, 5, 5e-6, 115, TipoCiclo::igual, 0},
        {dez, 5, 5e-6, 84, TipoCiclo::adiantado, 16},
        {dez, 5, 9e-6, 100, TipoCiclo::pulsoLongo, 9e-6},  // 4 us > max(3 us, 1,5 us)
        {dez, 5, 7e-6, 100, TipoCiclo::igual, 0},
        {dez, 5, 1e-6, 100, TipoCiclo::pulsoCurto, 1e-6},
        {dez, 5, 9e-6, 130, TipoCiclo::pulsoLongo, 9e-6},  // a largura vem antes do ângulo
        {dez, 0, 9e-6, 100, TipoCiclo::pulsoLongo, 9e-6},  // só vizinhos de um lado
        {dez, 9, 5e-6, 120, TipoCiclo::atrasado, 20},
        {{1, 1, 2, 2, 1}, 0, 9e-6, 100, TipoCiclo::igual, 0},  // dois vizinhos só
        {{1, 1, 2, 1, 1, 1}, 0, 9e-6, 100, TipoCiclo::pulsoLongo, 9e-6},  // o quarto vizinho completa três
        {{1, 1, 1, 2, 1, 1}, 5, 9e-6, 100, TipoCiclo::pulsoLongo, 9e-6},
        {repetir(5, 10), 5, 9e-6, 100, TipoCiclo::igual, 0},  // mais de 4 pulsos: não compara
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "ciclo " << c.ciclo << ", largura " << c.largura << ", ângulo " << c.angulo);
        AnaliseCiclos a = ciclosComPulsos(c.pulsos, 5e-6);
        // Only the cycle under test departs from the base of 5 us and 100 degrees, so its
        // neighbours agree among themselves.
        a.ciclos[c.ciclo].largura = c.largura;
        a.ciclos[c.ciclo].angulo = c.angulo;
        nucleo::compararCiclos(a, taxa);
        EXPECT_EQ(a.ciclos[c.ciclo].tipo, c.tipo);
        EXPECT_NEAR(a.ciclos[c.ciclo].valor, c.valor, 1e-12);
    }
    // Largura relativa: 30 % de 1 ms.
    for (const auto& [largura, tipo] : {std::pair{1.29e-3, TipoCiclo::igual}, std::pair{1.31e-3, TipoCiclo::pulsoLongo}}) {
        // At 1 ms the relative limit of 300 us outweighs the 3 us one: 1.29 ms is 290 us over and
        // passes, 1.31 ms is 310 us over and is tagged.
        AnaliseCiclos a = ciclosComPulsos(dez, 1e-3);
        a.ciclos[4].largura = largura;
        nucleo::compararCiclos(a, taxa);
        EXPECT_EQ(a.ciclos[4].tipo, tipo) << largura;
    }
}

TEST(AnalisarCiclos, LarguraMedidaNasAmostras) {
    // 1 MS/s, dez ciclos de 360 em 10 ms, pulsos de 5 amostras em 108 graus; o ciclo 4 mais largo.
    for (const auto& [largura, tipo] : {std::pair{9, TipoCiclo::pulsoLongo}, std::pair{7, TipoCiclo::igual}}) {
        std::vector<std::pair<std::size_t, std::size_t>> p;
        // Sample 3000 of 10000 is 108 degrees. Nine samples exceed the usual five by 4 us, above
        // the 3 us limit, while seven exceed it by only 2 us.
        for (std::size_t k = 0; k < 10; ++k) p.push_back({k * 10000 + 3000, k == 4 ? largura : 5});
        const AnaliseCiclos a = analisar(teste::escalaLinear(360, 0.01, 10), teste::codigosComPulsos(100000, p), 1e6);
        ASSERT_EQ(a.ciclos.size(), 10u);
        EXPECT_EQ(a.pulsosNormais, 1);
        EXPECT_EQ(a.ciclos[4].tipo, tipo) << largura;
        EXPECT_NEAR(a.ciclos[4].largura, largura * 1e-6, 1e-9);
        // One sample is 0.036 degree, so the tolerance allows an error of little more than one
        // sample.
        EXPECT_NEAR(a.ciclos[0].angulo, 108.0, 0.05);
        EXPECT_EQ(a.diferentes, tipo == TipoCiclo::igual ? 0 : 1);
    }
}

// Colunas cujo máximo é o código marcado.
std::vector<std::size_t> colunasCom(const CicloMotor& c, int codigo) {
    std::vector<std::size_t> x;
    for (std::size_t k = 0; k < c.faixa.size(); ++k)
        if (c.faixa[k].maximo == codigo) x.push_back(k);
    return x;
}

TEST(AnalisarCiclos, RetratoComUmCursorQueSoAnda) {
    // Uma marca 5 códigos acima do resto: não chega a ser pulso, e o corte fica em 0.
    constexpr int marca = 105;
    // Colunas largas (10 amostras): cada amostra entra numa coluna só.
    {
        std::vector<std::uint8_t> v(14400, 100);
        // A cycle has 7200 samples in 720 columns. Sample 3333 falls in column 333; sample 9005 is
        // number 1805 of the second cycle, so column 180. Samples 7190 and 7210 lie on either side
        // of the boundary and check that neither leaks into the other cycle.
        for (std::size_t k : {1u, 3333u, 7190u, 7210u, 9005u, 14390u}) v[k] = marca;
        const AnaliseCiclos a = analisar(teste::escalaLinear(720, 0.072, 2), v, 1e5);
        ASSERT_EQ(a.ciclos.size(), 2u);
        EXPECT_EQ(a.minimo, 100);
        EXPECT_EQ(a.maximo, marca);
        EXPECT_EQ(colunasCom(a.ciclos[0], marca), (std::vector<std::size_t>{0, 333, 719}));
        EXPECT_EQ(colunasCom(a.ciclos[1], marca), (std::vector<std::size_t>{1, 180, 719}));
        for (const CicloMotor& c : a.ciclos)
            for (const auto& col : c.faixa) EXPECT_LE(col.minimo, col.maximo);
    }
    // Colunas mais estreitas que uma amostra (100 por ciclo): a amostra se repete.
    {
        std::vector<std::uint8_t> v(200, 100);
        // With 100 samples for 720 columns, each sample spans 7.2 of them. Sample 50 starts at
        // column 360 and fills seven or eight, depending on how the edges fall.
        v[50] = marca;
        const AnaliseCiclos a = analisar(teste::escalaLinear(720, 1e-3, 2), v, 1e5);
        ASSERT_EQ(a.ciclos.size(), 2u);
        const std::vector<std::size_t> x = colunasCom(a.ciclos[0], marca);
        ASSERT_GE(x.size(), 7u);
        EXPECT_LE(x.size(), 8u);
        // The last index minus the first matches the count only if the columns are contiguous,
        // with no hole inside the repeated sample.
        EXPECT_EQ(x.back() - x.front() + 1, x.size());
        EXPECT_NEAR(static_cast<double>(x.front()), 360.0, 8.0);
        // Passes only when the minimum is 100 or the mark, so an empty column, whose minimum is
        // 255, would fail here.
        for (const auto& col : a.ciclos[0].faixa) EXPECT_EQ(col.minimo == marca ? marca : 100, col.minimo);
        EXPECT_TRUE(colunasCom(a.ciclos[1], marca).empty());
    }
    // Além do fim das amostras a coluna fica vazia e não mexe no mínimo nem no máximo.
    {
        const std::vector<std::uint8_t> v(1500, 90);
        const AnaliseCiclos a = analisar(teste::escalaLinear(360, 0.01, 2), v, 1e5);
        // Cycles come from the scale, not from the samples, so the second one is still listed
        // although the data stops halfway through it, at sample 1500 of 2000.
        ASSERT_EQ(a.ciclos.size(), 2u);
        EXPECT_EQ(a.minimo, 90);
        EXPECT_EQ(a.maximo, 90);
        for (const auto& col : a.ciclos[0].faixa) EXPECT_EQ(col.maximo, 90);
        std::size_t vazias = 0;
        for (const auto& col : a.ciclos[1].faixa)
            if (col.minimo == 255 && col.maximo == 0) ++vazias;
        // Half of the second cycle's 720 columns have no data; the tolerance covers the column at
        // the edge.
        EXPECT_NEAR(static_cast<double>(vazias), 360.0, 1.0);
    }
}

// Virabrequim, fase e bico sintéticos a 100 kS/s pela análise inteira.
AnaliseCiclos ciclosDoMotor(const teste::MotorSintetico& m, const nucleo::GrausPerfil& g) {
    constexpr double taxa = 1e5;
    const nucleo::AnaliseRoda roda =
        nucleo::analisarRoda(m.virabrequim.data(), m.virabrequim.size(), taxa, nucleo::Escala{0.05, -6.35});
    EscalaGraus escala = nucleo::escalaPelaRoda(roda, g);
    // This changes the scale in place, so it has to come before the scale is moved into
    // analisarCiclos; the injector angles depend on which turn the phase signal picks.
    nucleo::acertarFase(escala, nucleo::pulsosDaRoda(m.fase.data(), m.fase.size(), taxa), g, nullptr, 0.0);
    return nucleo::analisarCiclos(std::move(escala), m.bico.data(), m.bico.size(), taxa);
}

TEST(AnalisarCiclos, MotorSinteticoComFase) {
    nucleo::GrausPerfil g;
    g.ciclo = 720;
    const auto rpm = [](double) { return 1500.0; };
    const teste::MotorSintetico m = teste::motorSintetico(1e5, 2.0, rpm, [](long long) { return false; });
    const AnaliseCiclos a = ciclosDoMotor(m, g);
    // At 1500 rpm a 720-degree cycle takes 0.08 s, so 2 s hold 25; the lower bound leaves room for
    // incomplete ones at the ends.
    ASSERT_GE(a.ciclos.size(), 22u);
    EXPECT_TRUE(a.faseIdentificada);
    EXPECT_EQ(a.anguloDeCorte, 0.0);
    EXPECT_EQ(a.pulsosNormais, 1);
    EXPECT_EQ(a.diferentes, 0);
    EXPECT_EQ(a.falhas, 0);
    for (const CicloMotor& c : a.ciclos) {
        EXPECT_NEAR(c.rpm, 1500.0, 1.0);
        EXPECT_NEAR(c.angulo, 300.0, 1.0);
        EXPECT_NEAR(c.largura, 2.5e-3, 2e-5);
    }
    // A fase na segunda volta põe o bico 360 graus adiante.
    g.trocar_volta = true;
    // The same signals are analysed again with only the profile changed, so the move from 300 to
    // 660 degrees comes from the choice of turn alone.
    const AnaliseCiclos trocada = ciclosDoMotor(m, g);
    ASSERT_FALSE(trocada.ciclos.empty());
    EXPECT_NEAR(trocada.ciclos[0].angulo, 660.0, 1.0);

    // Um ciclo em cinco sem o pulso do bico.
    g.trocar_volta = false;
    const AnaliseCiclos falhando =
        ciclosDoMotor(teste::motorSintetico(1e5, 2.0, rpm, [](long long c) { return c % 5 == 2; }), g);
    ASSERT_GE(falhando.ciclos.size(), 22u);
    // Four cycles in five still have their pulse, enough for one to remain the normal count.
    EXPECT_EQ(falhando.pulsosNormais, 1);
    int semPulso = 0;
    for (const CicloMotor& c : falhando.ciclos) semPulso += c.tipo == TipoCiclo::semPulso;
    // Every difference must be a missing pulse: the gaps must not make the remaining pulses look
    // late, early, long or short.
    EXPECT_EQ(falhando.diferentes, semPulso);
    // The share is one in five, give or take one, because the number of whole cycles need not be a
    // multiple of five.
    EXPECT_NEAR(semPulso, static_cast<double>(falhando.ciclos.size()) / 5.0, 1.0);
}

}  // namespace
