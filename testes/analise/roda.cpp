/*
 * Checks how a train of pulses from a toothed wheel becomes steps, gaps, turns and speed. Most
 * tests build pulses from tooth counts or intervals and hand them to analisarDentesDaRoda; the
 * last ones start from sampled codes or a plain pulse list. The expected estado tells how far the
 * analysis got: 0 without pulses, 1 with too few, 2 with a single gap, 3 when no tooth count
 * repeats, 4 with one turn, 5 with a count settled over more turns. Tooth i owns the interval from
 * pulse i to the next, and the expected indexes rely on that.
 */
#include "analise/roda/analise_roda.h"

#include <gtest/gtest.h>

#include "testes/analise/roda_sintetica.h"

using nucleo::AnaliseRoda;
using nucleo::analisarDentesDaRoda;
using nucleo::Pulso;

namespace {

// ciclos gives the teeth present between gaps and passosNaFalha the length of the gap in steps, so
// 3 steps mean 2 missing teeth. With 1 ms per step a turn of 60 positions lasts 60 ms, or 1000
// rpm.
AnaliseRoda analisarCiclos(const std::vector<int>& ciclos, int passosNaFalha = 3) {
    return analisarDentesDaRoda(teste::pulsosDeCiclos(ciclos, 1e-3, passosNaFalha), 1e6, true);
}

TEST(IntervaloVizinhoMediano, MenorDosDoisDoMeio) {
    std::vector<Pulso> p;
    // The intervals are 1 to 6. The median takes up to three neighbours on each side and leaves
    // out the pulse's own interval: pulse 3 owns 4, so it sees 1 2 3 and 5 6. With two pulses,
    // pulse 0 has no neighbour and gets 0.
    for (double t : {0.0, 1.0, 3.0, 6.0, 10.0, 15.0, 21.0}) p.push_back({t, 0.1, false});
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 3), 3.0);  // 1 2 3 5 6
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 0), 3.0);  // 2 3 4
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 6), 5.0);  // 4 5 6
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({p[0], p[1]}, 0), 0.0);
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({p[0], p[1]}, 1), 1.0);
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({}, 0), 0.0);
}

TEST(DentesDaRoda, SemPulsosOuPoucosPulsos) {
    const AnaliseRoda vazia = analisarDentesDaRoda({}, 1e6, false);
    EXPECT_EQ(vazia.estado, 0);
    EXPECT_FALSE(vazia.pulsoParaBaixo);
    EXPECT_TRUE(vazia.dentes.empty());

    std::vector<Pulso> p;
    // The last pulse has no next one, so its interval is 0. The 200 µs width would fall in
    // pulsosOutros if widths were classed, so the zero there shows that this step did not run.
    for (int i = 0; i < 5; ++i) p.push_back({i * 1e-3, 2e-4, false});
    const AnaliseRoda poucos = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_EQ(poucos.estado, 1);
    ASSERT_EQ(poucos.dentes.size(), 5u);
    EXPECT_NEAR(poucos.dentes[0].intervalo, 1e-3, 1e-12);
    EXPECT_EQ(poucos.dentes[4].intervalo, 0.0);
    EXPECT_DOUBLE_EQ(poucos.dentes[4].tempo, 4e-3);
    EXPECT_EQ(poucos.dentes[2].passos, 1);
    EXPECT_TRUE(poucos.voltas.empty());
    // Sem 8 pulsos não há larguras nem sentido.
    EXPECT_EQ(poucos.pulsosOutros, 0);
    EXPECT_EQ(poucos.larguraMediana, 0.0);
    EXPECT_TRUE(poucos.avisoSentido.empty());
}

TEST(DentesDaRoda, Roda60Menos2EmRotacaoConstante) {
    const AnaliseRoda r = analisarCiclos({58, 58, 58, 58});
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_EQ(r.dentesNaFalha, 2);
    ASSERT_EQ(r.voltas.size(), 3u);
    for (const auto& v : r.voltas) {
        EXPECT_TRUE(v.valida);
        EXPECT_EQ(v.numDentes, 58u);
        EXPECT_NEAR(v.periodo, 0.060, 1e-9);
        EXPECT_NEAR(v.rpm, 1000.0, 1e-4);
    }
    // A turn starts at the tooth that opens the gap: with 58 teeth numbered from 0, that is 57.
    // Four cycles have four gaps and so three turns, as the teeth before the first gap belong to
    // none.
    EXPECT_EQ(r.voltas[0].primeiroDente, 57u);
    EXPECT_TRUE(r.dentes[57].falha);
    EXPECT_EQ(r.dentes[57].passos, 3);
    EXPECT_FALSE(r.dentes[58].falha);
    EXPECT_NEAR(r.rpmMedia, 1000.0, 1e-4);
    EXPECT_NEAR(r.rpmMinima, 1000.0, 1e-4);
    EXPECT_NEAR(r.rpmMaxima, 1000.0, 1e-4);
    EXPECT_EQ(r.foraDoPadrao, 0);
    EXPECT_EQ(r.cortes, 0);
    // Rotação de cada dente, a falha e os dentes antes da primeira volta também.
    for (std::size_t i : {std::size_t{0}, std::size_t{57}, std::size_t{100}})
        EXPECT_NEAR(r.dentes[i].rpm, 1000.0, 1e-4);
    // The speed of a tooth comes from its interval divided by its steps, 3 ms / 3 for the gap; the
    // last tooth has no interval and gets 0.
    EXPECT_EQ(r.dentes.back().rpm, 0.0);
    for (const auto& d : r.dentes) EXPECT_FALSE(d.foraDoPadrao);
}

TEST(DentesDaRoda, Roda36Menos1) {
    const AnaliseRoda r = analisarCiclos({35, 35, 35}, 2);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 36);
    EXPECT_EQ(r.dentesNaFalha, 1);
    EXPECT_EQ(r.voltas.size(), 2u);
}

TEST(DentesDaRoda, ContagemDasFalhasEDasVoltas) {
    struct Caso {
        std::vector<int> ciclos;
        int estado, dentesPorVolta;
        std::vector<bool> validas;
    };
    // A cycle of n teeth spans n + 2 positions, and the first one yields no turn because no gap
    // comes before it. So 58 58 58 57 gives 60 60 59: 60 wins and the last turn is invalid. When
    // no count repeats, as in 60 59 61 58, none is chosen and no turn is valid.
    const Caso casos[] = {
        {{58}, 2, 0, {}},                                   // uma falha só
        {{58, 58}, 4, 60, {true}},                          // uma volta: válida por definição
        {{58, 58, 58, 57}, 5, 60, {true, true, false}},     // 60 60 59
        {{58, 58, 57, 59, 56}, 3, 0, {false, false, false, false}},  // 60 59 61 58
        {{58, 57, 58, 58, 57}, 5, 59, {true, false, false, true}},   // 59 60 60 59: empate vai ao menor
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "ciclos " << c.ciclos.size() << ", estado " << c.estado);
        const AnaliseRoda r = analisarCiclos(c.ciclos);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.dentesPorVolta, c.dentesPorVolta);
        EXPECT_EQ(r.dentesNaFalha, c.dentesPorVolta ? 2 : 0);
        ASSERT_EQ(r.voltas.size(), c.validas.size());
        for (std::size_t k = 0; k < c.validas.size(); ++k) {
            EXPECT_EQ(r.voltas[k].valida, c.validas[k]) << "volta " << k;
            EXPECT_EQ(r.voltas[k].rpm > 0.0, c.validas[k]) << "volta " << k;
        }
    }
}

TEST(DentesDaRoda, CorteComOMotorGirandoDerrubaAVolta) {
    std::vector<Pulso> p = teste::pulsosDeCiclos({58, 58, 58});
    // Moving every pulse from 81 on keeps the later spacing and stretches just interval 80, inside
    // the turn from 57 to 115. That turn is dropped and the one from 115 remains, hence estado 4.
    for (std::size_t i = 81; i < p.size(); ++i) p[i].inicio += 9e-3;  // intervalo de 10 passos
    const AnaliseRoda r = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_FALSE(r.dentes[80].girando);
    EXPECT_EQ(r.dentes[80].passos, 1);
    EXPECT_FALSE(r.dentes[80].falha);
    EXPECT_EQ(r.dentes[80].rpm, 0.0);
    ASSERT_EQ(r.voltas.size(), 1u);
    EXPECT_EQ(r.voltas[0].primeiroDente, 115u);
    EXPECT_EQ(r.estado, 4);
    // Os vizinhos giram a 1000 rpm: o sinal sumiu com o motor girando.
    EXPECT_EQ(r.cortes, 1);
    EXPECT_TRUE(r.dentes[80].foraDoPadrao);
    EXPECT_EQ(r.foraDoPadrao, 1);
    std::vector<std::size_t> cortes;
    // The loop goes two past the end because denteDeCorte has to answer false for an index with no
    // tooth.
    for (std::size_t i = 0; i < r.dentes.size() + 2; ++i)
        if (nucleo::denteDeCorte(r, i)) cortes.push_back(i);
    EXPECT_EQ(cortes, std::vector<std::size_t>{80});
}

TEST(DentesDaRoda, ParadaDeVerdadeNaoEhCorte) {
    std::vector<double> intervalos = teste::intervalosDeCiclos({58, 58, 58});
    double d = 1e-3;
    // Each interval is 8% longer than the one before, well short of the 1.6 ratio of a gap, and
    // after 20 of them the speed is about 1000 / 4.66 = 215 rpm. With neighbours this slow, the 60
    // ms hole that follows counts as a stop and not as a cut.
    for (int k = 0; k < 20; ++k) intervalos.push_back(d *= 1.08);  // o motor perde rotação
    intervalos.push_back(0.06);
    for (int k = 0; k < 5; ++k) intervalos.push_back(5e-3);
    const AnaliseRoda r = analisarDentesDaRoda(teste::pulsosDeIntervalos(intervalos), 1e6, true);
    const std::size_t parada = 174 + 20;
    EXPECT_FALSE(r.dentes[parada].girando);
    EXPECT_EQ(r.estado, 5);
    EXPECT_NEAR(r.rpmMedia, 1000.0, 1e-3);
    EXPECT_LT(r.dentes[parada - 1].rpm, 0.6 * r.rpmMedia);
    EXPECT_EQ(r.cortes, 0);
    EXPECT_FALSE(r.dentes[parada].foraDoPadrao);
    EXPECT_EQ(r.foraDoPadrao, 0);
}

TEST(DentesDaRoda, FalhaGrandeAceitaUmPassoAMais) {
    // 60-3 (falha de 4 passos); uma falha medida com 4,6 passos arredonda para 5.
    std::vector<double> intervalos = teste::intervalosDeCiclos({57, 57, 57, 57}, 1e-3, 4);
    // Index 113 is the second gap. Its passos is stored as 4, like the other gaps; 5 would give
    // that turn 61 positions and make it invalid.
    intervalos[56 + 57] = 4.6e-3;
    const AnaliseRoda r = analisarDentesDaRoda(teste::pulsosDeIntervalos(intervalos), 1e6, true);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_EQ(r.dentesNaFalha, 3);
    EXPECT_TRUE(r.dentes[56 + 57].falha);
    EXPECT_EQ(r.dentes[56 + 57].passos, 4);
    ASSERT_EQ(r.voltas.size(), 3u);
    for (const auto& v : r.voltas) EXPECT_TRUE(v.valida);
}

// Três voltas de uma roda com pulsos deslocados ou acrescentados.
struct RodaAlterada {
    std::vector<Pulso> pulsos;
    explicit RodaAlterada(int presentes = 58) {  // 58: roda 60-2; outro: roda (presentes + 1)-1
        pulsos = teste::pulsosDeCiclos({presentes, presentes, presentes, presentes}, 1e-3, presentes == 58 ? 3 : 2);
    }
    // Moving one edge later lengthens interval i - 1 and shortens interval i by the same amount:
    // 0.3 gives 1.3 and 0.7 steps, and the rest of the train keeps its place.
    RodaAlterada& deslocar(std::size_t i, double passos) {
        pulsos[i].inicio += passos * 1e-3;
        return *this;
    }
    RodaAlterada& inserirDepois(std::size_t i, double passos, double largura) {
        const Pulso extra{pulsos[i].inicio + passos * 1e-3, largura, false};
        pulsos.insert(pulsos.begin() + static_cast<std::ptrdiff_t>(i) + 1, extra);
        return *this;
    }
    AnaliseRoda analisar() const { return analisarDentesDaRoda(pulsos, 1e6, true); }
};

TEST(DentesDaRoda, DentesIrregulares) {
    struct Caso {
        const char* nome;
        RodaAlterada roda;
        int irregulares;
        std::vector<std::size_t> marcados;
    };
    // Tooth 90 lies in the first turn, which starts at 57. In the second case the intervals are
    // 1.3, 1.3 and 0.4: the short one pairs with one of the long ones, so three marks count as
    // two.
    const Caso casos[] = {
        // Uma borda fora do lugar: um intervalo longo e um curto contam uma vez.
        {"par", RodaAlterada().deslocar(90, 0.3), 1, {89, 90}},
        {"três seguidos", RodaAlterada().deslocar(90, 0.3).deslocar(91, 0.6), 2, {89, 90, 91}},
        // 1,59 ainda é um dente só, mas irregular.
        {"razão 1,59", RodaAlterada().deslocar(91, 0.59), 1, {90, 91}},
        // Menos de 30 posições por volta: nunca irregular.
        {"24-1", RodaAlterada(23).deslocar(30, 0.3), 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const AnaliseRoda r = c.roda.analisar();
        ASSERT_EQ(r.estado, 5);
        ASSERT_EQ(r.voltas.size(), 3u);
        EXPECT_EQ(r.voltas[0].irregulares, c.irregulares);
        EXPECT_EQ(r.foraDoPadrao, c.irregulares);
        std::vector<std::size_t> marcados;
        for (std::size_t i = 0; i < r.dentes.size(); ++i)
            if (r.dentes[i].foraDoPadrao) marcados.push_back(i);
        EXPECT_EQ(marcados, c.marcados);
        // Fora do padrão sem ser corte.
        for (std::size_t i : marcados) EXPECT_FALSE(nucleo::denteDeCorte(r, i)) << i;
        EXPECT_EQ(r.dentes[90].passos, 1);
    }
}

TEST(DentesDaRoda, PulsoEspurioSaiEOSeguinteFicaCorrigido) {
    struct Caso {
        const char* nome;
        std::size_t depoisDe;
        double posicao;  // em passos
        double largura;
        std::size_t corrigido;  // dente que fecha o intervalo com o pulso tirado
    };
    // corrigido is an index after the removal. An extra pulse after 90 sits at 91 and pushes the
    // real tooth to 92; once it is gone, that tooth is back at 91 and carries the flag.
    const Caso casos[] = {
        {"parte o intervalo em 0,3 e 0,7", 90, 0.3, 3e-4, 91},
        {"colado antes do dente, mais estreito", 90, 0.95, 1e-4, 91},
        {"colado depois do dente, mais estreito", 91, 0.05, 1e-4, 92},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const RodaAlterada roda = RodaAlterada().inserirDepois(c.depoisDe, c.posicao, c.largura);
        // The cleaning edits its argument, so it gets a copy; roda.analisar() below starts from
        // the train with the extra pulse and shows that the analysis does the cleaning itself.
        std::vector<Pulso> p = roda.pulsos;
        nucleo::removerPulsosEspurios(p);
        const std::vector<Pulso> limpa = RodaAlterada().pulsos;
        ASSERT_EQ(p.size(), limpa.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].inicio, limpa[i].inicio, 1e-12) << i;
            EXPECT_EQ(p[i].corrigido, i == c.corrigido) << i;
        }
        const AnaliseRoda r = roda.analisar();
        EXPECT_EQ(r.estado, 5);
        EXPECT_EQ(r.voltas[0].pulsosCorrigidos, 1);
        EXPECT_EQ(r.foraDoPadrao, 1);
        EXPECT_TRUE(r.dentes[c.corrigido - 1].foraDoPadrao);
    }
    // Com menos de 8 pulsos nada sai.
    std::vector<Pulso> poucos = teste::pulsosDeIntervalos({1e-3, 1e-3, 3e-4, 7e-4, 1e-3, 1e-3});
    nucleo::removerPulsosEspurios(poucos);
    EXPECT_EQ(poucos.size(), 7u);
}

TEST(DentesDaRoda, LargurasESentido) {
    struct Caso {
        const char* nome;
        double taxa;
        double intervalo;
        std::vector<double> larguras;  // repetidas até 40 pulsos
        int sentido;
        const char* aviso;
    };
    // sentido is 1 for short pulses, 2 for long ones, 3 for a mix and 0 when it can't be told,
    // with the reason in aviso. In the second case 38 of the 40 pulses are long, and that 95% is
    // enough for 2.
    const Caso casos[] = {
        {"45 us", 1e6, 1e-3, {50e-6}, 1, ""},
        {"95 % de 90 us", 1e6, 1e-3, {90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6,
                                      90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 90e-6, 50e-6}, 2, ""},
        {"metade e metade", 1e6, 1e-3, {50e-6, 90e-6}, 3, ""},
        {"300 us", 1e6, 1e-3, {300e-6}, 0, "largura diferente de 45 e 90 µs"},
        {"pulsos juntos demais", 1e6, 150e-6, {50e-6}, 0, "rotação alta demais para separar"},
        {"200 kS/s", 200e3, 1e-3, {50e-6}, 0, "amostragem baixa para medir 45 µs"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Pulso> p = teste::pulsosDeIntervalos(std::vector<double>(39, c.intervalo));
        for (std::size_t i = 0; i < p.size(); ++i) p[i].largura = c.larguras[i % c.larguras.size()];
        const AnaliseRoda r = analisarDentesDaRoda(p, c.taxa, true);
        EXPECT_EQ(r.sentido, c.sentido);
        EXPECT_EQ(r.avisoSentido, c.aviso);
        EXPECT_EQ(r.pulsosCurtos + r.pulsosLongos + r.pulsosOutros, 40);
    }
    // As bordas das classes.
    std::vector<Pulso> p = teste::pulsosDeIntervalos(std::vector<double>(7, 1e-3));
    // The lower edge of a class is included and the upper one is not: short runs from 30 to below
    // 67 µs, long from 67 to below 135. Sorted, the two middle widths are 40 and 66.9, and
    // larguraMediana takes the upper one.
    const double larguras[] = {29.9e-6, 30e-6, 66.9e-6, 67e-6, 134.9e-6, 135e-6, 40e-6, 40e-6};
    for (std::size_t i = 0; i < p.size(); ++i) p[i].largura = larguras[i];
    const AnaliseRoda r = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_EQ(r.pulsosCurtos, 4);
    EXPECT_EQ(r.pulsosLongos, 2);
    EXPECT_EQ(r.pulsosOutros, 2);
    EXPECT_DOUBLE_EQ(r.larguraMediana, 66.9e-6);
}

TEST(DentesDaRoda, RazaoDe1_6JaEhFalha) {
    std::vector<Pulso> p;
    double t = 0.0;
    for (int i = 0; i < 20; ++i) {
        p.push_back({t, 0.1, false});
        t += i == 5 ? 2.0 : i == 12 ? 1.9875 : 1.25;
    }
    const AnaliseRoda r = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_EQ(r.dentes[5].passos, 2);   // 2,0 / 1,25 = 1,6
    EXPECT_EQ(r.dentes[12].passos, 1);  // 1,59
    EXPECT_EQ(r.estado, 2);
}

TEST(AnalisarRoda, CodigosDeUmSensorHall) {
    const std::vector<std::uint8_t> v = teste::rodaSintetica(100e3, 1.0, [](double) { return 1500.0; });
    const nucleo::Escala escala{0.05, -6.35};
    const AnaliseRoda r = nucleo::analisarRoda(v.data(), v.size(), 100e3, escala);
    EXPECT_FALSE(r.indutivo);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_EQ(r.dentesNaFalha, 2);
    EXPECT_FALSE(r.pulsoParaBaixo);
    // 25 turns pass in 1 s, but the partial ones at the ends don't count, so at least 23 are asked
    // for. An error of one 10 µs sample in a 40 ms turn is about 0.4 rpm, within the tolerance of
    // 1.
    ASSERT_GE(r.voltas.size(), 23u);
    for (const auto& volta : r.voltas) {
        EXPECT_TRUE(volta.valida);
        EXPECT_EQ(volta.numDentes, 58u);
        EXPECT_NEAR(volta.rpm, 1500.0, 1.0);
    }
    // Escala invertida: os mesmos pulsos aparecem para baixo na tela.
    const AnaliseRoda invertida = nucleo::analisarRoda(v.data(), v.size(), 100e3, {-0.05, 6.35});
    EXPECT_TRUE(invertida.pulsoParaBaixo);
    EXPECT_EQ(invertida.estado, 5);
}

TEST(AnalisarRoda, ListaDePulsos) {
    std::vector<nucleo::PulsoRoda> lista;
    for (const Pulso& p : teste::pulsosDeCiclos({58, 58, 58})) lista.push_back({p.inicio, p.largura});
    const AnaliseRoda r = nucleo::analisarPulsosDaRoda(lista, 1e6, false);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_FALSE(r.pulsoParaBaixo);
    EXPECT_NEAR(r.rpmMedia, 1000.0, 1e-4);

    const std::vector<std::uint8_t> v = teste::rodaSintetica(100e3, 0.5, [](double) { return 1500.0; });
    const std::vector<nucleo::PulsoRoda> pulsos = nucleo::pulsosDaRoda(v.data(), v.size(), 100e3);
    ASSERT_GT(pulsos.size(), 500u);
    EXPECT_NEAR(pulsos[1].inicio - pulsos[0].inicio, 60.0 / 1500 / 60, 2e-5);
    EXPECT_TRUE(nucleo::pulsosDaRoda(v.data(), 1, 100e3).empty());
    EXPECT_TRUE(nucleo::pulsosDaRoda(v.data(), v.size(), 0.0).empty());
}

TEST(AnalisarRoda, SemDados) {
    const std::vector<std::uint8_t> v = teste::rodaSintetica(100e3, 0.5, [](double) { return 1500.0; });
    EXPECT_EQ(nucleo::analisarRoda(v.data(), 1, 100e3, {}).estado, 0);
    EXPECT_EQ(nucleo::analisarRoda(v.data(), v.size(), 0.0, {}).estado, 0);
    EXPECT_TRUE(nucleo::analisarRoda(v.data(), v.size(), -1.0, {}).pulsoParaBaixo);
    // A flat signal has no edges, so it ends with the same estado 0 as a single sample or a zero
    // rate.
    const std::vector<std::uint8_t> constante(5000, 90);
    EXPECT_EQ(nucleo::analisarRoda(constante.data(), constante.size(), 100e3, {}).estado, 0);
}

}  // namespace
