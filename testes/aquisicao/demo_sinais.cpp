// Modelos de sinal da demonstração: faixa de cada forma de onda, relações entre as
// saídas, escala pela ponta e as variantes de corrente.
#include "aquisicao/demo_sinais.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "aquisicao/demo_barramentos.h"
#include "testes/aquisicao/demo_observacao.h"

namespace {

using aquisicao::GeradorDemo;
using demo_teste::observar;
using demo_teste::Observacao;

// No simulated output gets this low, so observar records no pulses and just the minimum and
// maximum count.
constexpr std::array<double, 4> semLimiar{-1e12, -1e12, -1e12, -1e12};

// Gives A, B and C an output each, so no signal overwrites another unless a test changes the
// routing.
GeradorDemo comModelo(int modelo, bool variante = false) {
    GeradorDemo g;
    g.modelo = modelo;
    g.variante = variante;
    g.saidaA = 1;
    g.saidaB = 2;
    g.saidaC = 3;
    g.pontaA = 1;  // x10: a saída A fica com o valor da tabela
    g.pontaB = 1;
    return g;
}

// The generator comes in by value: the run advances a copy and the caller's object stays at its
// starting state. A callback that needs the running generator's fields must use observar directly,
// which takes a reference.
Observacao rodar(GeradorDemo g, double segundos, double dt,
                 const std::function<void(double, const std::array<double, 4>&)>& porAmostra = {}) {
    return observar(g, segundos, dt, semLimiar, porAmostra);
}

// One row of the range table: how long to run and at what step, and the extremes expected on
// output A. folga is the tolerance for both extremes and has to cover noise as well as a peak that
// falls between two samples.
struct Faixa {
    int modelo;
    bool variante;
    bool corrente;
    double segundos, dt;
    double minimo, maximo, folga;
};

TEST(DemoSinais, FaixaDaSaidaADeCadaModelo) {
    // Each duration must be long enough for the waveform to reach both extremes, and each step
    // short enough to sample its peaks. Limits written as formulas are the values of saturating
    // curves: 0.47 ± 0.38 tanh(4) is about 0.09 and 0.85, and 8.5 (1 - exp(-0.003 / 0.0017)) is
    // about 7.04. Models 8, 20 and 28 are not listed because tests of their own cover them below.
    const std::vector<Faixa> faixas = {
        {1, false, false, 0.01, 1e-6, 0.05, 5.0, 0.03},
        {2, false, false, 0.05, 1e-6, 0.35, 31.5, 1.2},
        {3, false, false, 3.0, 1e-3, 0.6, 4.4, 0.02},
        {4, false, false, 0.05, 1e-6, 0.05, 5.0, 0.02},
        {5, false, false, 1.0, 1e-4, 0.47 - 0.38 * std::tanh(4.0), 0.47 + 0.38 * std::tanh(4.0), 0.015},
        {6, false, false, 4.0, 1e-3, 0.7, 4.3, 0.02},
        {7, false, false, 0.6, 1e-5, 9.7, 10.4, 0.02},
        {7, true, false, 0.6, 1e-5, 110.0, 200.0, 1.6},
        {9, false, false, 0.03, 5e-6, 0.9, 12.4, 0.06},
        {10, false, false, 0.01, 1e-6, -0.076, 0.044, 0.006},
        {10, true, false, 0.01, 1e-6, 35.0, 41.0, 0.16},
        {11, false, false, 0.01, 1e-6, -15.0, 15.0, 0.01},
        {12, false, false, 0.01, 1e-7, -6.0, 6.0, 0.01},
        {13, false, false, 0.5, 1e-6, -1.09, 1.16, 0.03},
        {14, false, false, 0.02, 1e-6, -1.5, 1.5, 0.02},
        {14, true, false, 0.02, 1e-6, 0.7, 1.4, 0.011},
        {15, false, false, 0.05, 1e-6, 0.4, 57.5, 0.5},
        {15, true, false, 0.05, 1e-6, 0.01, 1.1 * (1.0 - std::exp(-3.75)), 0.02},
        {16, false, false, 0.04, 1e-6, 1.75, 2.0, 0.006},
        {16, true, false, 0.04, 1e-6, -0.1, 0.2, 0.006},
        {17, false, false, 0.15, 1e-7, -0.81, 8.0, 0.1},
        {18, false, false, 0.075, 1e-6, -0.22, 0.245, 0.02},
        {19, false, false, 0.12, 1e-6, 0.35, 62.0, 0.07},
        {21, false, false, 20.0, 1e-3, 0.0, 28.0, 0.15},
        {22, false, false, 0.04, 1e-7, -22.0, 78.0, 0.3},
        {23, false, false, 0.04, 1e-7, 0.0, 140.0, 0.5},
        {24, false, false, 0.15, 1e-6, -4.0, 4.2, 0.05},
        {25, false, false, 0.15, 1e-7, -133.0, 260.0, 1.5},
        {26, false, false, 0.05, 1e-6, 0.0, 8.5 * (1.0 - std::exp(-0.003 / 0.0017)), 0.03},
        {27, false, false, 0.01, 1e-6, 4.6, 5.3, 0.03},
        {29, false, false, 0.01, 1e-6, 0.0, 2.0, 0.011},
        {30, false, false, 40.0, 1e-2, 1.13, 1.17, 0.006},
        {31, false, false, 4.0, 1e-5, 1.1, 12.2, 0.06},
        {31, true, false, 6.0, 1e-5, 1.1, 12.2, 0.06},
        // Variantes de corrente (pinça).
        {3, false, true, 0.02, 1e-6, 1.87, 1.93, 0.006},
        {7, false, true, 0.48, 1e-5, 0.02, 1.62, 0.006},
        {15, false, true, 0.1333, 1e-6, 0.02, 2.42, 0.006},
        {16, false, true, 0.0375, 1e-6, 1.75, 2.0, 0.006},
    };
    for (const Faixa& f : faixas) {
        SCOPED_TRACE(testing::Message() << "modelo " << f.modelo << (f.variante ? " variante" : "")
                                        << (f.corrente ? " corrente" : ""));
        // A new generator for each row starts from the same time and seed, so the rows don't
        // depend on their order.
        GeradorDemo g = comModelo(f.modelo, f.variante);
        g.corrente = f.corrente;
        const Observacao o = rodar(g, f.segundos, f.dt);
        EXPECT_NEAR(o.minimo(1), f.minimo, f.folga);
        EXPECT_NEAR(o.maximo(1), f.maximo, f.folga);
    }
}

TEST(DemoSinais, PontaDaSaidaAEscalaOValor) {
    // Ponta x1: o valor sai 10 vezes maior, e o canal x1 mostra o da tabela.
    GeradorDemo g = comModelo(1);
    g.pontaA = 0;
    Observacao o = rodar(g, 0.01, 1e-6);
    EXPECT_NEAR(o.maximo(1), 50.0, 0.3);
    // The output is the table value times 10 over the probe factor, so 5 V becomes 5 * 10 / 10000
    // = 0.005 V.
    g.pontaA = 6;  // x10000
    o = rodar(g, 0.01, 1e-6);
    EXPECT_NEAR(o.maximo(1), 5.0 / 1000.0, 1e-4);
}

TEST(DemoSinais, PicosDoBicoDependemDaPonta) {
    const auto pico = [](int codigoPonta) {
        GeradorDemo g = comModelo(15);
        g.pontaA = codigoPonta;
        // Multiplying by the factor over 10 undoes the probe scaling and gives back the volts of
        // the simulated circuit. What still differs between probes is then the waveform itself.
        return rodar(g, 0.05, 1e-7).maximo(1) * aquisicao::fatorDaPonta(codigoPonta) / 10.0;
    };
    EXPECT_NEAR(pico(4), 152.5, 0.3);  // x200: pico de 140 V sobre 12,5
    EXPECT_NEAR(pico(3), 57.5, 0.3);   // x100: 45 V
}

TEST(DemoSinais, CorrenteDoBicoComTensaoNaSaidaB) {
    GeradorDemo g = comModelo(15, true);
    g.pontaB = 0;  // x1: a tensão sai 10 vezes maior
    const Observacao o = rodar(g, 0.05, 1e-7);
    // The voltage runs from 0.4 to 57.5 V, as in the table's row for model 15, and x1 on B makes
    // that 4 to 575.
    EXPECT_NEAR(o.minimo(2), 4.0, 1e-9);
    EXPECT_NEAR(o.maximo(2), 575.0, 0.5);
    // Com B na mesma saída de A, fica só a corrente.
    GeradorDemo h = comModelo(15, true);
    // A and B now share output 1. The current peaks near 1.07, so a limit of 1.2 shows that the
    // voltage, which goes above 50, was not written there.
    h.saidaB = 1;
    EXPECT_LT(rodar(h, 0.05, 1e-6).maximo(1), 1.2);
}

TEST(DemoSinais, FaiscaNoSecundarioENoPrimario) {
    const auto faixa = [](int codigoPonta, double& dwell) {
        GeradorDemo g = comModelo(17);
        g.pontaA = codigoPonta;
        const double fator = aquisicao::fatorDaPonta(codigoPonta) / 10.0;
        const Observacao o = rodar(g, 0.15, 1e-7, [&](double t, const std::array<double, 4>& v) {
            // The callback keeps the last sample of a 0.1 ms window near the end of the run,
            // already converted to circuit volts.
            if (t > 0.147 && t < 0.1471) dwell = v[1] * fator;
        });
        return std::pair{o.minimo(1) * fator, o.maximo(1) * fator};
    };
    double dwell = 0.0;
    // x1000: secundário, 1250 vezes a forma pequena (pico de 10 kV).
    EXPECT_NEAR(faixa(5, dwell).second, 10000.0, 60.0);
    // x100: primário, 40 vezes no pico, oscilação em torno de 12 V e 0,5 V no dwell.
    const auto [minimo, maximo] = faixa(3, dwell);
    // The small waveform's peak of 8, times 40, gives 320.
    EXPECT_NEAR(maximo, 320.0, 3.0);
    // The oscillation swings around 12 V, so the lowest point is 12 - 24.36 = -12.36 V.
    EXPECT_NEAR(minimo, 12.0 - 30.0 * 0.812, 0.1);
    // dwell still holds the x100 run here; the x10 call below overwrites it, so this check has to
    // come first.
    EXPECT_NEAR(dwell, 0.5, 0.026);
    // x10: a forma pequena (pico 8).
    EXPECT_NEAR(faixa(1, dwell).second, 8.0, 0.1);
}

// Máximo de cada uma das 4 compressões de um ciclo de 0,6 s.
std::array<double, 4> compressoes(int defeito) {
    GeradorDemo g = comModelo(7, true);
    g.defeito = defeito;
    std::array<double, 4> maximo{};
    rodar(g, 0.6, 1e-5, [&](double t, const std::array<double, 4>& v) {
        // Splits the 0.6 s cycle into four slots of 0.15 s: t = 0.31 gives 2.07, hence slot 2, the
        // third compression. The cap at 3 keeps the index inside the array if rounding takes the
        // quotient to 4 at the end of a cycle.
        const auto i = static_cast<std::size_t>(std::min(3.0, std::floor(std::fmod(t, 0.6) / 0.15)));
        maximo[i] = std::max(maximo[i], v[1]);
    });
    return maximo;
}

TEST(DemoSinais, CompressaoBaixaNaTerceiraDeCadaCiclo) {
    const auto bom = compressoes(0);
    for (const double m : bom) EXPECT_NEAR(m, 200.0, 1.6);
    const auto ruim = compressoes(22);
    EXPECT_NEAR(ruim[0], 200.0, 1.6);
    EXPECT_NEAR(ruim[1], 200.0, 1.6);
    // The base stays at 110, but the rise is 55.8 instead of 90, or 62 % of a good one.
    EXPECT_NEAR(ruim[2], 110.0 + 55.8, 1.6);
    EXPECT_NEAR(ruim[3], 200.0, 1.6);
}

TEST(DemoSinais, PulsoDeSincronismoDoCilindro1NaSaidaB) {
    GeradorDemo g = comModelo(7, true);
    std::vector<double> picos;
    rodar(g, 1.2, 1e-6, [&](double t, const std::array<double, 4>& v) {
        // A pulse spans many samples at this step. The 0.1 s wait after the last recorded time
        // makes it count once, at its first sample above 2.5 V.
        if (v[2] > 2.5 && (picos.empty() || t - picos.back() > 0.1)) picos.push_back(t);
    });
    ASSERT_EQ(picos.size(), 2u);
    EXPECT_NEAR(picos[0], 0.067, 1e-5);
    EXPECT_NEAR(picos[1], 0.667, 1e-5);
}

TEST(DemoSinais, CanDaSaidasComplementaresESemModeloNadaMuda) {
    GeradorDemo g = comModelo(8);
    rodar(g, 0.002, 2.5e-7, [&](double t, const std::array<double, 4>& v) {
        // Level 0 is dominant: the two lines part to 3.5 and 1.5 V, while in the recessive state
        // both rest at 2.5 V. Asking nivelCan for the same t keeps the expectation aligned with
        // the sample.
        const bool dominante = aquisicao::nivelCan(t) == 0;
        EXPECT_NEAR(v[1], dominante ? 3.5 : 2.5, 0.026);
        EXPECT_NEAR(v[2], dominante ? 1.5 : 2.5, 0.026);
    });
}

TEST(DemoSinais, FasesEResolverMantemAsRelacoes) {
    rodar(comModelo(11), 0.01, 1e-6, [](double, const std::array<double, 4>& v) {
        EXPECT_NEAR(v[1] + v[2] + v[3], 0.0, 1e-9);  // trifásico equilibrado
    });
    rodar(comModelo(12), 0.01, 1e-6, [](double, const std::array<double, 4>& v) {
        // Dividing by 6 recovers the excitation. The other two windings carry it times 2.5 and the
        // sine or cosine of the rotor angle, so the sum of their squares is 6.25 s² whatever the
        // angle.
        const double s = v[1] / 6.0;
        EXPECT_NEAR(v[2] * v[2] + v[3] * v[3], 6.25 * s * s, 1e-9);
    });
    // B e C na saída de A: vale a última escrita (C sobre B sobre A).
    GeradorDemo g = comModelo(11);
    g.saidaB = 1;
    g.saidaC = 1;
    // The same model with separate outputs serves as reference: output 3 here is C alone, which
    // must be what survives on the shared output.
    GeradorDemo so = comModelo(11);
    for (int i = 0; i < 1000; ++i) {
        const auto v = g.avancar(1e-6);
        const auto w = so.avancar(1e-6);
        ASSERT_DOUBLE_EQ(v[1], w[3]);
    }
}

TEST(DemoSinais, FaseDoComandoAcompanhaARodaFonica) {
    GeradorDemo g = comModelo(28);
    // This needs observar and not rodar, because the callback reads g.posicao and rodar would
    // advance a copy, leaving g still.
    observar(g, 1.0, 1e-5, semLimiar, [&](double, const std::array<double, 4>& v) {
        const bool janela = g.posicao >= 75.0 && g.posicao < 90.0;
        EXPECT_NEAR(v[1], janela ? 0.2 : 4.9, 0.016);
    });
}

TEST(DemoSinais, LinhaKEMut2SeguemOsNiveisDaRede) {
    for (const bool variante : {false, true}) {
        GeradorDemo g = comModelo(31, variante);
        rodar(g, 0.5, 1e-5, [&](double t, const std::array<double, 4>& v) {
            // The bus level for the same instant decides which voltage to expect, with the variant
            // passed to both sides.
            EXPECT_NEAR(v[1], aquisicao::nivelLinhaK(t, variante) == 1 ? 12.2 : 1.1, 0.051);
        });
    }
    GeradorDemo g = comModelo(9, true);
    rodar(g, 0.05, 5e-6, [&](double t, const std::array<double, 4>& v) {
        EXPECT_NEAR(v[1], aquisicao::nivelLin(t, true) == 1 ? 12.4 : 0.9, 0.051);
    });
}

TEST(DemoSinais, SemFormaDeOndaOuComCorrenteSoASaidaAMuda) {
    // Cenário 0 não sorteia ruído: o gerador sem modelo é a referência exata.
    GeradorDemo base = comModelo(0);
    GeradorDemo vinte = comModelo(20);
    vinte.pontaA = 0;  // a saída A ainda é escalada
    GeradorDemo corrente = comModelo(3);
    corrente.corrente = true;
    // The three generators advance in step for one simulated second, so outputs with the same
    // index always belong to the same instant.
    for (int i = 0; i < 200000; ++i) {
        const auto b = base.avancar(5e-6);
        const auto v = vinte.avancar(5e-6);
        const auto c = corrente.avancar(5e-6);
        ASSERT_EQ(v[0], b[0]);
        ASSERT_DOUBLE_EQ(v[1], 10.0 * b[1]);
        ASSERT_EQ(v[2], b[2]);
        ASSERT_EQ(v[3], b[3]);
        ASSERT_EQ(c[0], b[0]);
        ASSERT_EQ(c[2], b[2]);
        ASSERT_EQ(c[3], b[3]);
        // Only output 1 may differ from the reference, and it must show the current of model 3,
        // near 1.9.
        ASSERT_NEAR(c[1], 1.9, 0.04);
    }
}

TEST(DemoSinais, CorrenteSoValeParaOsModelosQueATem) {
    GeradorDemo comCorrente = comModelo(1);
    comCorrente.corrente = true;
    GeradorDemo sem = comModelo(1);
    // The comparison takes all four outputs with no tolerance, so the flag must have no effect
    // whatever on a model without a current form.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(comCorrente.avancar(1e-6), sem.avancar(1e-6));
}

}  // namespace
