// Veículo simulado: fases, cenários e o efeito visível de cada defeito.
#include "aquisicao/demo_veiculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "testes/aquisicao/demo_observacao.h"

namespace {

using aquisicao::GeradorDemo;
using demo_teste::observar;
using demo_teste::Observacao;
using demo_teste::Pulso;
using demo_teste::pulsosEntre;

constexpr double dtRapido = 5e-6;  // 200 kS/s: o pulso de dente de 45 us tem 9 amostras
// Limiares: seno (nunca), sensor de rotação, bico, bobina.
constexpr std::array<double, 4> limiaresIgnicao{-10.0, 2.5, 1.0, 1.0};

GeradorDemo gerador(int cenario, int defeito = 0) {
    GeradorDemo g;
    g.cenario = cenario;
    g.defeito = defeito;
    return g;
}

// Each call simulates a new vehicle from time zero, so runs with different defects can be compared
// over the same stretch of time.
Observacao ignicao(int defeito, double segundos = 3.0) {
    GeradorDemo g = gerador(0, defeito);
    return observar(g, segundos, dtRapido, limiaresIgnicao);
}

// Intervalos entre dentes maiores que 1,5 vez o típico (as falhas da roda).
std::size_t falhasDaRoda(const std::vector<Pulso>& dentes) {
    std::size_t falhas = 0;
    // Starts at 2 because two earlier teeth are needed for the previous interval. With two teeth
    // missing, the interval is three steps after one of a single step, so it counts; the normal
    // interval that follows is shorter than the one before and doesn't.
    for (std::size_t i = 2; i < dentes.size(); ++i) {
        const double antes = dentes[i - 1].inicio - dentes[i - 2].inicio;
        const double agora = dentes[i].inicio - dentes[i - 1].inicio;
        if (agora > 1.5 * antes) ++falhas;
    }
    return falhas;
}

TEST(DemoVeiculo, IgnicaoEInjecaoSemDefeito) {
    const Observacao o = ignicao(0);
    const auto& bico = o.pulsos(2);
    const auto& bobina = o.pulsos(3);
    const auto& dentes = o.pulsos(1);
    // Um pulso de bico e um de bobina por ciclo de 120 passos (~0,28 s a 435 rpm).
    ASSERT_GE(bico.size(), 9u);
    // The loop below uses the same index for both lists, so a difference in size must stop the
    // test here.
    ASSERT_EQ(bobina.size(), bico.size());
    // The last injector pulse is left out: it has no successor to measure the cycle against and
    // may still be open, with a duration of -1.
    for (std::size_t i = 0; i + 1 < bico.size(); ++i) {
        SCOPED_TRACE(i);
        // Both ends of a pulse are seen only at the next sample, so the measured duration can be
        // off by one step of 5 us; the extra 10 % absorbs rounding.
        EXPECT_NEAR(bico[i].duracao, 4.2e-3, 1.1 * dtRapido);
        EXPECT_NEAR(bobina[i].duracao, 3.1e-3, 1.1 * dtRapido);
        // The wheel speed swings between 410 and 460 steps per second, so a cycle lasts from 0.261
        // to 0.293 s around the nominal 0.276.
        EXPECT_NEAR(bico[i + 1].inicio - bico[i].inicio, 120.0 / 435.0, 0.03);
        // A bobina vem cinco passos de dente depois do bico.
        EXPECT_NEAR(bobina[i].inicio - bico[i].inicio, 5.0 / 435.0, 0.0012);
        // 116 dentes por ciclo: 60-2 em dois giros.
        EXPECT_EQ(pulsosEntre(dentes, bico[i].inicio, bico[i + 1].inicio), 116u);
    }
    for (const Pulso& d : dentes) {
        // A tooth cut off by the end of the run keeps -1 and says nothing about its width.
        if (d.duracao >= 0) {
            EXPECT_NEAR(d.duracao, 45e-6, 1.1 * dtRapido);
        }
    }
    EXPECT_NEAR(o.minimo(1), 0.2, 1e-9);
    EXPECT_NEAR(o.maximo(1), 4.9, 1e-9);
    // Repouso do bico e da bobina na tensão da bateria (12,1 V ± 0,15).
    EXPECT_NEAR(o.maximo(2), 12.25, 0.01);
    EXPECT_GT(o.maximo(3), 12.0);
    EXPECT_NEAR(o.minimo(2), 0.3, 1e-9);
    EXPECT_NEAR(o.maximo(0), 3.0, 0.01);
    EXPECT_NEAR(o.minimo(0), -3.0, 0.01);
}

TEST(DemoVeiculo, RodaFonicaTemDuasFalhasPorCicloEDenteQuebradoDaMaisDuas) {
    const Observacao bom = ignicao(0);
    const Observacao quebrado = ignicao(11);
    // Turns the tooth count into cycles. In 3 s there are about 10.9 cycles, so the good wheel
    // shows around 22 gaps and the one with the broken tooth around 44.
    const auto ciclos = [](const Observacao& o) {
        return static_cast<double>(o.pulsos(1).size()) / 116.0;
    };
    EXPECT_NEAR(static_cast<double>(falhasDaRoda(bom.pulsos(1))), 2.0 * ciclos(bom), 2.0);
    EXPECT_NEAR(static_cast<double>(falhasDaRoda(quebrado.pulsos(1))), 4.0 * quebrado.pulsos(1).size() / 114.0, 2.0);
    // Entre dois bicos faltam os dentes 20 e 80 do ciclo.
    const auto& bico = quebrado.pulsos(2);
    // Guards the accesses to bico[0] and bico[1] that follow.
    ASSERT_GE(bico.size(), 3u);
    EXPECT_EQ(pulsosEntre(quebrado.pulsos(1), bico[0].inicio, bico[1].inicio), 114u);
}

// Defeitos do cenário 0: comandos do bico (CH3) e da bobina (CH4) e o sensor (CH2).
TEST(DemoVeiculo, DefeitosDosComandosEDoSensor) {
    struct Caso {
        int defeito;
        std::function<void(const Observacao&)> conferir;
    };
    const auto comBico = [](const Observacao& o) { EXPECT_GE(o.pulsos(2).size(), 9u); };
    const auto semBico = [](const Observacao& o) { EXPECT_EQ(o.pulsos(2).size(), 0u); };
    const auto comBobina = [](const Observacao& o) { EXPECT_GE(o.pulsos(3).size(), 9u); };
    const auto semBobina = [](const Observacao& o) { EXPECT_EQ(o.pulsos(3).size(), 0u); };
    const auto comDentes = [](const Observacao& o) { EXPECT_GE(o.pulsos(1).size(), 1000u); };
    // Defects that show over time or in the tooth pattern (6, 9, 11 and 12) have tests of their
    // own; those listed here can be told from the extremes and the pulse counts of one run.
    const std::vector<Caso> casos = {
        {1, [&](const Observacao& o) { semBico(o); comBobina(o); EXPECT_GT(o.minimo(2), 11.9); }},
        {2, [&](const Observacao& o) { comBico(o); semBobina(o); EXPECT_GT(o.minimo(3), 11.9); }},
        {3, [&](const Observacao& o) { semBico(o); semBobina(o); comDentes(o); }},
        {4, [&](const Observacao& o) {
             // A line held at 0.05 V is below the threshold from the first sample and would count
             // as one endless pulse, so the check is on the level and not on the number of pulses.
             EXPECT_NEAR(o.maximo(2), 0.05, 1e-9);
             EXPECT_NEAR(o.maximo(3), 0.05, 1e-9);
             comDentes(o);
         }},
        {5, [&](const Observacao& o) { EXPECT_NEAR(o.maximo(2), 0.05, 1e-9); comBobina(o); EXPECT_GT(o.maximo(3), 12.0); }},
        {7, [&](const Observacao& o) {
             // Minimum and maximum are both 4.9 V: the sensor line is stuck high. With no teeth to
             // count, neither command may fire.
             EXPECT_NEAR(o.minimo(1), 4.9, 1e-9);
             EXPECT_NEAR(o.maximo(1), 4.9, 1e-9);
             semBico(o);
             semBobina(o);
         }},
        {8, [&](const Observacao& o) {
             // Here the sensor line is stuck low, again with no edges, and the commands must stay
             // silent as well.
             EXPECT_NEAR(o.minimo(1), 0.05, 1e-9);
             EXPECT_NEAR(o.maximo(1), 0.05, 1e-9);
             EXPECT_EQ(o.pulsos(2).size(), 0u);
             EXPECT_EQ(o.pulsos(3).size(), 0u);
         }},
        {10, [&](const Observacao& o) {
             // The teeth only come down to 1.4 V, which is still below the 2.5 V threshold, so
             // they are counted and the injector keeps working.
             EXPECT_NEAR(o.minimo(1), 1.4, 1e-9);
             comDentes(o);
             comBico(o);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.defeito);
        c.conferir(ignicao(c.defeito));
    }
}

TEST(DemoVeiculo, BicoFalhaUmEmCadaCincoCiclos) {
    // 6 s give a little over 21 cycles, enough to see the gap of five repeat about four times.
    const Observacao o = ignicao(6, 6.0);
    const auto& bico = o.pulsos(2);
    const auto& bobina = o.pulsos(3);
    ASSERT_GE(bobina.size(), 20u);
    // Cada faísca tem um bico 5 passos antes, menos uma a cada cinco.
    std::vector<bool> injetou;
    // Five tooth steps take about 11.5 ms, so a window of 20 ms before the spark holds its own
    // injector pulse but can't reach the one of the previous cycle, some 276 ms earlier.
    for (const Pulso& b : bobina) injetou.push_back(pulsosEntre(bico, b.inicio - 0.02, b.inicio) == 1);
    std::size_t faltas = 0;
    for (std::size_t i = 0; i < injetou.size(); ++i) {
        if (injetou[i]) continue;
        ++faltas;
        // The fifth cycle after a miss must miss too, and the loop below requires the four between
        // them to inject. Together they fix the period without assuming which cycle misses first.
        if (i + 5 < injetou.size()) {
            EXPECT_FALSE(injetou[i + 5]) << i;
        }
        for (std::size_t j = i + 1; j < i + 5 && j < injetou.size(); ++j) EXPECT_TRUE(injetou[j]) << j;
    }
    EXPECT_NEAR(static_cast<double>(faltas), bobina.size() / 5.0, 1.0);
}

TEST(DemoVeiculo, CorteDoSensorParaOsComandosAteUmCicloInteiroComSinal) {
    // The sensor goes silent for the last 0.15 s of each 1.5 s, so 4.6 s take in three cuts, the
    // last from 4.35 to 4.5 s.
    const Observacao o = ignicao(9, 4.6);
    const auto& dentes = o.pulsos(1);
    const auto& bico = o.pulsos(2);
    // No tooth may start after 1.35 s within a period; one sample of slack covers the time at
    // which the edge is seen.
    for (const Pulso& d : dentes) EXPECT_LE(std::fmod(d.inicio, 1.5), 1.35 + dtRapido) << d.inicio;
    for (double fimDoCorte : {1.5, 3.0, 4.5}) {
        SCOPED_TRACE(fimDoCorte);
        const double inicioDoCorte = fimDoCorte - 0.15;
        EXPECT_EQ(pulsosEntre(bico, inicioDoCorte, fimDoCorte), 0u);
        // After the third cut only 0.1 s is left to simulate, too short for the commands to come
        // back, so just the silence is checked.
        if (fimDoCorte > 4.0) continue;
        // O primeiro bico depois do corte vem depois da volta do ciclo (e do dente 30).
        const auto proximo = std::find_if(bico.begin(), bico.end(), [&](const Pulso& p) { return p.inicio > fimDoCorte; });
        // Without this stop, the lines below would read past the end of the list.
        ASSERT_NE(proximo, bico.end());
        EXPECT_GE(pulsosEntre(dentes, fimDoCorte, proximo->inicio), 28u);
        // Upper bound for the return: one whole cycle, at most 0.293 s at the slowest speed, plus
        // 30 steps at a rate below the real minimum. It comes to 0.375 s.
        EXPECT_LT(proximo->inicio - fimDoCorte, 0.3 + 30.0 / 400.0);
    }
}

TEST(DemoVeiculo, RuidoDaPulsosCurtosAMaisEmLugaresVariados) {
    const Observacao bom = ignicao(0);
    const Observacao ruim = ignicao(12);
    // Noise pulses are told from teeth by their width: a tooth lasts 45 us, so anything finished
    // in under 30 us is taken as noise.
    const auto curtos = [](const Observacao& o) {
        std::vector<double> t;
        for (const Pulso& p : o.pulsos(1))
            if (p.duracao >= 0 && p.duracao < 30e-6) t.push_back(p.inicio);
        return t;
    };
    EXPECT_TRUE(curtos(bom).empty());
    const std::vector<double> t = curtos(ruim);
    // Um a cada 30 a 150 ms: em 3 s, entre 20 e 100 (alguns caem sobre dentes).
    EXPECT_GE(t.size(), 15u);
    EXPECT_LE(t.size(), 100u);
    double menor = 1.0, maior = 0.0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        menor = std::min(menor, t[i] - t[i - 1]);
        maior = std::max(maior, t[i] - t[i - 1]);
    }
    // The shortest interval may fall short of 30 ms by two samples, since both pulse starts are
    // rounded to the sampling grid.
    EXPECT_GE(menor, 0.03 - 1e-5);
    EXPECT_GT(maior - menor, 0.03);  // intervalos variados
}

// ---------- Cenário 1: bateria e motor de partida ----------

struct Partida {
    double bateriaGirando = 0.0;     // média da saída 2 durante a partida
    double blocoMaximo = 0.0;        // maior saída 3 durante a partida
    double bateriaParada = 0.0;      // saída 2 pouco antes da partida
    double passosPorSegundo = 0.0;   // velocidade da roda durante a partida
};

// Takes its figures from one 6 s run: the battery at rest just before the crank at 2.5 s, the rest
// from 3.0 to 5.4 s, away from the transients at both ends of the crank.
Partida partida(int defeito) {
    GeradorDemo g = gerador(1, defeito);
    Partida r;
    double soma = 0.0;
    int n = 0;
    double posicaoInicial = -1.0, tempoInicial = 0.0, voltas = 0.0, anterior = 0.0;
    observar(g, 6.0, 1e-4, {-100, -100, -100, -100}, [&](double t, const std::array<double, 4>& v) {
        if (t > 2.4 && t < 2.5) r.bateriaParada = v[2];
        if (t > 3.0 && t < 5.4) {
            soma += v[2];
            ++n;
            r.blocoMaximo = std::max(r.blocoMaximo, v[3]);
            // -1 can't be a real position, which stays from 0 to just under 120, so it marks that
            // the window has not begun.
            if (posicaoInicial < 0) {
                posicaoInicial = g.posicao;
                tempoInicial = t;
            } else if (g.posicao < anterior) {
                // A position lower than the previous one means that the wheel passed the end of
                // the 120-step cycle. Starting at 100 and now at 10, the distance is 10 + 120 -
                // 100 = 30 steps.
                voltas += 120.0;
            }
            anterior = g.posicao;
            // Average speed since the window began. The first sample divides zero by zero, but
            // each later one replaces the result, and the last, over almost 2.4 s, is the one
            // returned.
            r.passosPorSegundo = (g.posicao + voltas - posicaoInicial) / (t - tempoInicial);
        }
    });
    r.bateriaGirando = soma / n;
    return r;
}

TEST(DemoVeiculo, PartidaBateriaFracaEMauTerraDoMotor) {
    const Partida bom = partida(0);
    EXPECT_NEAR(bom.bateriaParada, 12.7, 0.05);
    // Cranking pulls the battery down by 2.2 V, to about 10.5 V on average.
    EXPECT_NEAR(bom.bateriaGirando, 12.7 - 2.2, 0.2);
    EXPECT_LT(bom.blocoMaximo, 0.5);
    EXPECT_NEAR(bom.passosPorSegundo, 435.0, 15.0);

    // Bateria fraca: perto de 8 V na partida e giro lento.
    const Partida fraca = partida(13);
    EXPECT_NEAR(fraca.bateriaGirando, 8.25, 0.5);
    // The slow crank runs at 60 % of the normal speed, 261 steps per second.
    EXPECT_NEAR(fraca.passosPorSegundo, 0.6 * 435.0, 10.0);

    // Terra ruim: o bloco sobe mais de 2 V, a bateria cai pouco, giro lento.
    const Partida terra = partida(14);
    EXPECT_GT(terra.blocoMaximo, 2.0);
    EXPECT_GT(terra.bateriaGirando, 11.3);
    EXPECT_NEAR(terra.passosPorSegundo, 0.6 * 435.0, 10.0);
}

TEST(DemoVeiculo, PartidaSoDe2e5a5e5SegundosACada8EBateriaSeRecupera) {
    GeradorDemo g = gerador(1);
    std::vector<std::pair<double, bool>> mudancas;
    bool girando = false;
    double depois = 0.0;
    observar(g, 16.0, 1e-3, {-100, -100, -100, -100}, [&](double t, const std::array<double, 4>& v) {
        // Records just the changes of state, with their time, so two cycles of 8 s must give
        // exactly four entries: on, off, on, off.
        if (g.partida != girando) mudancas.emplace_back(t, g.partida);
        girando = g.partida;
        // The last sample of this narrow window stays in depois, which places the reading 0.1 s
        // after the crank ends at 5.5 s.
        if (t > 5.595 && t < 5.6) depois = v[2];
    });
    // The four entries are read by index below, so their number has to be right first.
    ASSERT_EQ(mudancas.size(), 4u);
    EXPECT_NEAR(mudancas[0].first, 2.5, 2e-3);
    EXPECT_NEAR(mudancas[1].first, 5.5, 2e-3);
    EXPECT_NEAR(mudancas[2].first, 10.5, 2e-3);
    EXPECT_NEAR(mudancas[3].first, 13.5, 2e-3);
    // 0,1 s depois da partida a bateria ainda está 0,35 exp(-0,1/0,8) abaixo do repouso.
    EXPECT_NEAR(depois, 12.7 - 0.35 * std::exp(-0.1 / 0.8), 0.005);
}

// Ondulação relativa da corrente de partida em cada uma das 12 lâminas.
std::array<double, 12> ondulacaoPorLamina(int defeito) {
    GeradorDemo g = gerador(1, defeito);
    g.variante = true;
    g.pontaA = 1;  // x10: a saída 1 é a corrente em amperes
    std::array<double, 12> soma{};
    std::array<int, 12> contagem{};
    double minimo = 1e9, maximo = -1e9;
    long lamina = -1;
    observar(g, 5.4, 1e-5, {-1e9, -1e9, -1e9, -1e9}, [&](double t, const std::array<double, 4>& v) {
        // Skips the first half second of cranking, while the current is still settling and would
        // swell the ripple.
        if (t < 3.0) return;
        const auto agora = static_cast<long>(std::floor(g.posicaoComutador));
        // Moving to another blade closes the previous one: its ripple is added to the slot of the
        // number modulo 12, and the extremes start again. With lamina at -1 there is nothing to
        // close the first time.
        if (agora != lamina) {
            if (lamina >= 0 && maximo > minimo) {
                // Peak to peak over the midpoint, so the ripple doesn't depend on the size of the
                // current: extremes of 88 and 112 A give 24 / 100 = 0.24.
                soma[static_cast<std::size_t>(lamina % 12)] += (maximo - minimo) / ((maximo + minimo) / 2);
                ++contagem[static_cast<std::size_t>(lamina % 12)];
            }
            lamina = agora;
            minimo = 1e9;
            maximo = -1e9;
        }
        minimo = std::min(minimo, v[1]);
        maximo = std::max(maximo, v[1]);
    });
    // A blade that was never closed keeps a sum of zero; dividing by at least 1 leaves it at zero
    // instead of NaN.
    for (std::size_t i = 0; i < 12; ++i) soma[i] /= std::max(contagem[i], 1);
    return soma;
}

TEST(DemoVeiculo, LaminaRuimDoInduzidoDaUmaOndinhaMaior) {
    const auto bom = ondulacaoPorLamina(0);
    const auto ruim = ondulacaoPorLamina(23);
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bom[i], 0.24, 0.04);
        // Just the blade at index 7 may stand out; the others must stay as in the good armature,
        // which shows that the defect follows the blade and not the total current.
        if (i == 7) {
            EXPECT_GT(ruim[i], 1.8 * bom[i]);
        } else {
            EXPECT_NEAR(ruim[i], bom[i], 0.03);
        }
    }
}

TEST(DemoVeiculo, VarianteDaPartidaPoeORotacaoNaSaida0EACorrenteNa1) {
    GeradorDemo g = gerador(1);
    g.variante = true;
    g.pontaA = 0;  // x1: a corrente sai 10 vezes maior
    // Only output 0 has a real threshold, because in this variant the teeth appear there; the
    // others are watched for their extremes alone.
    const Observacao o = observar(g, 5.0, dtRapido, {2.5, -1e9, -1e9, -1e9});
    EXPECT_NEAR(o.minimo(0), 0.2, 1e-9);
    EXPECT_NEAR(o.maximo(0), 4.9, 1e-9);
    EXPECT_GT(o.pulsos(0).size(), 500u);
    EXPECT_NEAR(o.minimo(1), 3.0, 1e-9);  // 0,3 A parado, x10
    EXPECT_GT(o.maximo(1), 10 * 80.0);     // pico da partida acima de 80 A
}

// ---------- Cenário 2: bomba ----------

// Para cada ligação da chave (a 1 s de cada 8), se a bomba escorvou: 12,3 V de 1 a 3 s.
std::vector<bool> escorvas(int defeito, int ligacoes) {
    GeradorDemo g = gerador(2, defeito);
    std::vector<bool> r;
    double uAnterior = 0.0;
    std::vector<double> inicios, fins;
    bool ligada = false;
    observar(g, 8.0 * ligacoes, 1e-3, {-100, -100, -100, -100}, [&](double t, const std::array<double, 4>& v) {
        const double u = std::fmod(t, 8.0);
        // Passing 1.5 s within the 8 s period happens once per key cycle and falls halfway through
        // the priming window of 1 to 3 s, so one reading there tells whether the pump ran. When
        // the period wraps to zero the condition stays false.
        if (uAnterior < 1.5 && u >= 1.5) r.push_back(v[2] > 12.0);
        uAnterior = u;
        const bool agora = v[2] > 12.0;
        // The edges are also collected with their times, to check the length of the priming in the
        // run without a defect.
        if (agora && !ligada) inicios.push_back(t);
        if (!agora && ligada) fins.push_back(t);
        ligada = agora;
    });
    // A defect can remove primings, so the exact times are required only of the healthy pump.
    if (defeito == 0) {
        EXPECT_EQ(inicios.size(), static_cast<std::size_t>(ligacoes));
        EXPECT_EQ(fins.size(), inicios.size());
        for (std::size_t i = 0; i < inicios.size() && i < fins.size(); ++i) {
            EXPECT_NEAR(inicios[i], 1.0 + 8.0 * static_cast<double>(i), 2e-3);
            EXPECT_NEAR(fins[i] - inicios[i], 2.0, 2e-3);
        }
    }
    return r;
}

TEST(DemoVeiculo, BombaEscorva2SegundosEmCadaLigacaoDaChave) {
    EXPECT_EQ(escorvas(0, 4), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(escorvas(15, 4), (std::vector<bool>{false, false, false, false}));
    // Falha na terceira de cada quatro ligações.
    EXPECT_EQ(escorvas(16, 8), (std::vector<bool>{true, true, false, true, true, true, false, true}));
}

// ---------- Cenário 3: carga ----------

struct Carga {
    double partida = 0.0, lenta = 0.0, acelerado = 0.0;  // bateria no fim de cada fase
    double ondulacaoLenta = 0.0, ondulacaoAcelerado = 0.0;  // pico a pico da saída 3
};

Carga carga(int defeito) {
    GeradorDemo g = gerador(3, defeito);
    Carga c;
    double mn = 1e9, mx = -1e9, mnA = 1e9, mxA = -1e9;
    observar(g, 20.0, 1e-5, {-100, -100, -100, -100}, [&](double t, const std::array<double, 4>& v) {
        // Last samples before the crank phase ends at 4 s, when the battery has settled under
        // load.
        if (t > 3.985 && t < 3.99) c.partida = v[2];
        if (t > 8.5 && t < 9.0) {
            // The charging level comes from the generator's own battery voltage, while the ripple
            // is measured on output 3, so the diode's ripple doesn't disturb the reading of the
            // level.
            c.lenta = g.bateria;
            mn = std::min(mn, v[3]);
            mx = std::max(mx, v[3]);
        }
        if (t > 14.0 && t < 15.0) {
            c.acelerado = g.bateria;
            mnA = std::min(mnA, v[3]);
            mxA = std::max(mxA, v[3]);
        }
    });
    // The extremes were taken in separate windows for idle and for higher speed, so each ripple
    // belongs to a single phase.
    c.ondulacaoLenta = mx - mn;
    c.ondulacaoAcelerado = mxA - mnA;
    return c;
}

TEST(DemoVeiculo, SistemaDeCargaEDefeitos) {
    const Carga bom = carga(0);
    EXPECT_NEAR(bom.partida, 10.4, 0.1);
    EXPECT_NEAR(bom.lenta, 13.7, 0.05);
    EXPECT_NEAR(bom.acelerado, 14.3, 0.05);
    EXPECT_GT(bom.ondulacaoAcelerado, 0.02);
    EXPECT_LT(bom.ondulacaoAcelerado, 0.2);

    const Carga semCarga = carga(17);
    // Without charging, the voltage is the same at idle and at higher speed: it no longer follows
    // the engine.
    EXPECT_NEAR(semCarga.lenta, 12.2, 0.05);
    EXPECT_NEAR(semCarga.acelerado, 12.2, 0.05);
    EXPECT_LT(semCarga.ondulacaoAcelerado, 0.01);

    const Carga sobe = carga(18);
    EXPECT_GT(sobe.acelerado, 15.0);

    const Carga diodo = carga(19);
    EXPECT_NEAR(diodo.lenta, 12.8, 0.05);
    EXPECT_NEAR(diodo.acelerado, 13.2, 0.05);
    // The bad diode is compared with the healthy run and not with a fixed value, so the test still
    // holds if the normal ripple is adjusted.
    EXPECT_GT(diodo.ondulacaoAcelerado, 3.0 * bom.ondulacaoAcelerado);

    EXPECT_NEAR(carga(13).partida, 8.4, 0.1);
}

TEST(DemoVeiculo, EtapaAceleradaComReguladorRuimSobeCom0e15Segundos) {
    GeradorDemo g = gerador(3, 18);
    // Setting the stage puts the generator in the accelerated phase at once, without simulating
    // the earlier ones.
    g.etapa = 5;
    observar(g, 0.15, 1e-5, {-100, -100, -100, -100});
    // After one time constant of 0.15 s, 63 % of the way from 12.6 to 16.5 V is done, about 15.07
    // V.
    EXPECT_NEAR(g.bateria, 12.6 + (16.5 - 12.6) * (1 - std::exp(-1.0)), 0.05);
    // The same generator goes on for ten more time constants, by which point less than 1 mV is
    // missing.
    observar(g, 1.5, 1e-5, {-100, -100, -100, -100});
    EXPECT_NEAR(g.bateria, 16.5, 0.01);
}

// ---------- Cenários 4 e 5 ----------

TEST(DemoVeiculo, QuedaNoFioSoPassaDe1VoltComMauContato) {
    for (const int defeito : {0, 20}) {
        SCOPED_TRACE(defeito);
        GeradorDemo g = gerador(4, defeito);
        double comCarga = 0.0, semCarga = 0.0;
        observar(g, 4.0, 1e-3, {-100, -100, -100, -100}, [&](double t, const std::array<double, 4>& v) {
            // The load is on in this window and off around 1 s; the drop in the wire is the
            // difference between the two ends, outputs 2 and 3.
            if (t > 2.9 && t < 3.0) comCarga = v[2] - v[3];
            if (t > 0.9 && t < 1.0) semCarga = v[2] - v[3];
        });
        EXPECT_NEAR(semCarga, 0.1, 1e-9);
        // The good wire drops 0.18 V under load and the bad contact 1.4 V, while without load both
        // show the same 0.1 V. The defect can only be seen with current flowing.
        EXPECT_NEAR(comCarga, defeito == 20 ? 1.4 : 0.18, 1e-9);
    }
}

TEST(DemoVeiculo, SensorDeDoisFiosFracoFicaAbaixoDeMeioVolt) {
    const auto amplitude = [](int defeito) {
        GeradorDemo g = gerador(5, defeito);
        double maior = 0.0;
        observar(g, 1.0, dtRapido, {-100, -100, -100, -100}, [&](double, const std::array<double, 4>& v) {
            // The two wires carry the same signal with opposite signs, so their difference is
            // twice the voltage of either one.
            EXPECT_DOUBLE_EQ(v[1], -v[2]);
            maior = std::max(maior, v[1] - v[2]);
        });
        return maior;
    };
    EXPECT_GT(amplitude(0), 1.5);
    const double fraco = amplitude(21);
    EXPECT_LT(fraco, 0.5);
    // The weak signal must still be there: a dead sensor would also pass the upper limit.
    EXPECT_GT(fraco, 0.05);
}

// ---------- Fases, etapas e opções ----------

TEST(DemoVeiculo, EtapaMandaNaFaseMasOsCenarios0e5GiramSempre) {
    GeradorDemo g = gerador(0);
    g.etapa = 4;
    observar(g, 0.1, 1e-4, {-100, -100, -100, -100});
    EXPECT_TRUE(g.partida);
    // 0.1 s of cranking at about 435 steps per second moves the wheel some 43 steps, clearly past
    // 30 and short of a full cycle.
    EXPECT_GT(g.posicao, 30.0);

    GeradorDemo bomba = gerador(2);
    bomba.etapa = 1;  // chave desligada: nunca escorva
    const Observacao o = observar(bomba, 10.0, 1e-3, {-100, -100, -100, -100});
    EXPECT_NEAR(o.maximo(2), 0.05, 1e-9);
    // Exact zero: with the key off in the pump scenario the wheel must not advance at all.
    EXPECT_EQ(bomba.posicao, 0.0);

    // The stage changes on a generator already in use, so the new one must take effect without a
    // restart.
    bomba.etapa = 3;  // partida: a roda gira no cenário da bomba também
    observar(bomba, 0.1, 1e-4, {-100, -100, -100, -100});
    EXPECT_TRUE(bomba.partida);
    EXPECT_GT(bomba.posicao, 30.0);
}

TEST(DemoVeiculo, DefinirOpcoesCopiaOsCamposEEsqueceAPartidaAoTrocarDeCenario) {
    GeradorDemo g = gerador(0);
    observar(g, 0.01, 1e-4, {-100, -100, -100, -100});
    // Without a crank in progress, the checks below on keeping or dropping it would prove nothing.
    ASSERT_TRUE(g.partida);
    nucleo::OpcoesDemo op;
    op.cenario = 0;
    op.defeito = 9;
    op.modelo = 17;
    op.saidaA = 2;
    op.saidaB = 3;
    op.saidaC = 1;
    op.variante = true;
    op.corrente = true;
    op.bobinaLogica = true;
    op.pontaA = 5;
    op.pontaB = 6;
    // The scenario is the same, so the options change but the crank goes on.
    g.definirOpcoes(op);
    EXPECT_TRUE(g.partida);  // mesmo cenário
    EXPECT_EQ(g.defeito, 9);
    EXPECT_EQ(g.modelo, 17);
    EXPECT_EQ(g.saidaA, 2);
    EXPECT_EQ(g.saidaB, 3);
    EXPECT_EQ(g.saidaC, 1);
    EXPECT_TRUE(g.variante && g.corrente && g.bobinaLogica);
    EXPECT_EQ(g.pontaA, 5);
    EXPECT_EQ(g.pontaB, 6);

    const double tempo = g.tempo;
    op.cenario = 3;
    g.definirOpcoes(op);
    EXPECT_FALSE(g.partida);
    // An end of crank at -100 s lies long before the simulation starts, so the new scenario
    // doesn't inherit a recent crank.
    EXPECT_EQ(g.fimPartida, -100.0);
    EXPECT_EQ(g.cenario, 3);
    EXPECT_EQ(g.tempo, tempo);  // o veículo continua no mesmo instante
}

TEST(DemoVeiculo, BobinaLogicaDa4e8VoltsNoComando) {
    GeradorDemo g = gerador(0);
    g.bobinaLogica = true;
    g.defeito = 4;  // sem 12 V: não afeta a bobina com driver próprio
    // This command is active high, so the threshold of 1 V counts the rests between pulses instead
    // of the pulses themselves.
    const Observacao o = observar(g, 1.0, dtRapido, {-100, -100, -100, 1.0});
    EXPECT_NEAR(o.minimo(3), 0.05, 1e-9);
    EXPECT_NEAR(o.maximo(3), 4.8, 1e-9);
    EXPECT_GE(o.pulsos(3).size(), 3u);  // o repouso (0,05 V) fica abaixo do limiar
}

TEST(DemoVeiculo, PassoEnormeMantemAPosicaoDentroDoCiclo) {
    GeradorDemo g = gerador(0);
    for (int i = 0; i < 10; ++i) {
        // One such step covers about 1740 tooth steps, more than 14 cycles, so taking 120 off once
        // would not bring the position back into range.
        g.avancar(4.0);  // 1000 s/div no modo contínuo: 0,25 amostra por segundo
        EXPECT_GE(g.posicao, 0.0);
        EXPECT_LT(g.posicao, 120.0);
    }
    GeradorDemo h = gerador(0);
    h.avancar(0.001);
    const double antes = h.posicao;
    h.avancar(0.01);  // vários dentes de uma vez: só o último conta
    // The speed is taken at the time after the step, which is why h.tempo is read here. The wheel
    // starts near zero and moves about 4.4 steps, so no wrap disturbs the difference.
    EXPECT_NEAR(h.posicao - antes, 0.01 * (25.0 * std::sin(2.1 * h.tempo) + 435.0), 1e-9);
}

TEST(DemoVeiculo, CopiaDoGeradorContinuaIgual) {
    GeradorDemo g = gerador(0, 12);
    g.modelo = 13;
    observar(g, 0.37, 1e-5, {-100, -100, -100, -100});
    // The copy is made halfway through a noisy run. It must carry the seed, the phases and the
    // accumulated time, or the two would drift apart at once.
    GeradorDemo copia = g;
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(g.avancar(1e-5), copia.avancar(1e-5)) << i;
}

TEST(DemoVeiculo, RuidoUniformeNaFaixaPedida) {
    GeradorDemo g;
    double soma = 0.0, menor = 1.0, maior = -1.0;
    constexpr int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double r = g.ruido(2.0);
        soma += r;
        menor = std::min(menor, r);
        maior = std::max(maior, r);
    }
    // ruido(2.0) covers -1 to 1, half the requested width on each side. The lower end may occur
    // and the upper may not, and the two checks after these show that both ends are nearly
    // reached.
    EXPECT_GE(menor, -1.0);
    EXPECT_LT(maior, 1.0);
    EXPECT_LT(menor, -0.999);
    EXPECT_GT(maior, 0.999);
    // The mean of 200000 uniform draws has a standard deviation near 0.0013, so 0.01 leaves ample
    // room.
    EXPECT_NEAR(soma / n, 0.0, 0.01);
    // xorshift32 nunca chega a zero partindo de uma semente não nula.
    GeradorDemo h;
    for (int i = 0; i < 100000; ++i) ASSERT_NE(h.sortear(), 0u);
}

// O avanço em lote dá, bit a bit, as saídas e o estado de passos um a um, com lotes
// que cortam os blocos internos em pontos variados.
TEST(DemoVeiculo, AvancoEmLoteIgualAoPassoAPasso) {
    struct Caso {
        int cenario, defeito, modelo;
        bool variante, corrente;
    };
    const Caso casos[] = {{0, 12, 0, false, false}, {1, 23, 0, true, false}, {3, 19, 0, false, false},
                          {5, 12, 0, false, false}, {2, 16, 0, false, false}, {0, 0, 8, false, false},
                          {0, 0, 12, false, false}, {0, 22, 7, true, false}, {0, 0, 15, false, true},
                          {0, 0, 31, true, false},  {4, 20, 20, false, false}};
    for (const Caso& c : casos) {
        GeradorDemo g = gerador(c.cenario, c.defeito);
        g.modelo = c.modelo;
        g.variante = c.variante;
        g.corrente = c.corrente;
        g.saidaA = 1;
        g.saidaB = 2;
        g.saidaC = 3;
        // Copied before either one advances, so both start from the same state and seed.
        GeradorDemo um = g;
        std::vector<std::array<double, 4>> lote(1000);
        std::size_t feitos = 0;
        // The sizes sit around 128: the batches end at steps 1, 128, 256, 385, 685 and 690, both
        // on multiples of 128 and off them.
        for (const std::size_t n : {1u, 127u, 128u, 129u, 300u, 5u}) {
            // Each batch writes again from the start of the buffer; feitos keeps the step number
            // of the whole run for the message.
            g.avancar(2e-6, std::span(lote.data(), n));
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(lote[i], um.avancar(2e-6)) << "cenário " << c.cenario << " modelo " << c.modelo << " passo "
                                                      << feitos + i;
            feitos += n;
        }
        // Equal outputs could hide a different state that would show only later, so time,
        // position, seed, battery average and commutator position are compared too.
        EXPECT_EQ(g.tempo, um.tempo);
        EXPECT_EQ(g.posicao, um.posicao);
        EXPECT_EQ(g.semente, um.semente);
        EXPECT_EQ(g.mediaBateria, um.mediaBateria);
        EXPECT_EQ(g.posicaoComutador, um.posicaoComutador);
    }
}

TEST(DemoVeiculo, FatorDaPontaPorCodigo) {
    // Codes 0 to 6 have factors of their own; 7 and 8 fall outside the table and must give the
    // same 10000 as 6.
    const double esperados[] = {1, 10, 20, 100, 200, 1000, 10000, 10000, 10000};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(aquisicao::fatorDaPonta(c), esperados[c]) << c;
}

}  // namespace
