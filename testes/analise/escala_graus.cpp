/*
 * Checks the conversion between time and crankshaft degrees, built either from the teeth of a 60-2
 * wheel or from two marks set by hand. Synthetic pulses become a wheel analysis, the analysis
 * becomes a scale made of stretches of time and angle nodes, and the tests query that scale in
 * both directions. For 720 degree cycles a later step picks which of the two turns comes first,
 * from phase pulses or from the previous scale. Several tests edit the analysed teeth by hand and
 * must then rebuild the scale, since it is computed once from them.
 */
#include "analise/roda/escala_graus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testes/analise/roda_sintetica.h"

using nucleo::AnaliseRoda;
using nucleo::EscalaGraus;
using nucleo::GrausPerfil;
using nucleo::PulsoRoda;
using nucleo::TrechoGraus;

namespace {

// Roda 60-2 a 1000 rpm (dentes a cada 1 ms, falha de 3 ms): o dente 58 é o primeiro depois
// da falha do dente 57, e cada grupo de 58 dentes seguintes é uma volta.
constexpr double passo = 1e-3;

GrausPerfil graus(int ciclo, double pms = 0.0, bool trocarVolta = false) {
    GrausPerfil g;
    g.ciclo = ciclo;
    g.pms = pms;
    g.trocar_volta = trocarVolta;
    return g;
}

double anguloEm(const EscalaGraus& e, double t) {
    // Starting from NAN makes a failed query also fail the comparison in the caller, instead of
    // passing with a plausible zero.
    double a = NAN;
    EXPECT_TRUE(e.anguloEm(t, a)) << "t " << t;
    return a;
}

double anguloNoCiclo(const EscalaGraus& e, double t) {
    double a = NAN;
    EXPECT_TRUE(e.anguloNoCiclo(t, a)) << "t " << t;
    return a;
}

TEST(RestoDoCiclo, ReduzComFolgaNoFimDoCiclo) {
    struct Caso {
        double angulo, ciclo, resto;
    };
    // 719.99999995 is only 5e-8 short of the cycle and folds to 0, while 359.9999 is 1e-4 short
    // and stays. The case -1e-12 guards the upper limit: the result must stay below the cycle even
    // when a tiny negative is wrapped.
    for (const Caso& c : {Caso{-10, 360, 350}, Caso{719.99999995, 720, 0}, Caso{720, 720, 0}, Caso{-720, 720, 0},
                          Caso{725, 720, 5}, Caso{359.9999, 360, 359.9999}, Caso{-1e-12, 360, 0}}) {
        const double r = nucleo::restoDoCiclo(c.angulo, c.ciclo);
        EXPECT_NEAR(r, c.resto, 1e-9) << c.angulo << " de " << c.ciclo;
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, c.ciclo);
    }
}

TEST(Interpolar, SegmentoDaPontaEExtrapolacao) {
    // The slope is 10 throughout, so outside the nodes the two modes are easy to tell apart: x = 5
    // holds the last value, 30, or continues the last segment to 50.
    const std::vector<double> xs{0, 1, 3}, ys{0, 10, 30};
    struct Caso {
        double x;
        bool extrapolar;
        double y;
    };
    for (const Caso& c : {Caso{0, false, 0}, Caso{1, false, 10}, Caso{2, false, 20}, Caso{3, false, 30},
                          Caso{-1, false, 0}, Caso{-1, true, -10}, Caso{5, false, 30}, Caso{5, true, 50}})
        EXPECT_DOUBLE_EQ(TrechoGraus::interpolar(xs, ys, c.x, c.extrapolar), c.y) << c.x << " " << c.extrapolar;
    // Nós repetidos não dividem por zero.
    EXPECT_DOUBLE_EQ(TrechoGraus::interpolar({1, 1}, {5, 7}, 1, true), 5.0);
    // With both nodes at x = 1 there is no slope to extend, so the first y is returned even far
    // from the nodes.
    EXPECT_DOUBLE_EQ(TrechoGraus::interpolar({1, 1}, {5, 7}, 3, true), 5.0);
}

TEST(GrausPerfil, IgualdadeCampoACampoEExata) {
    const GrausPerfil base;
    EXPECT_EQ(base, GrausPerfil{});
    // Each copy differs from the base in one field, so a comparison that forgets a field fails at
    // its index. A new field in the profile needs one more copy here.
    std::vector<GrausPerfil> mudados(8, base);
    mudados[0].ligado = true;
    mudados[1].manual = true;
    mudados[2].ciclo = 720;
    mudados[3].partes = 8;
    // The smallest positive double: a comparison with any tolerance would call it equal to zero.
    mudados[4].pms = std::nextafter(0.0, 1.0);
    mudados[5].canal_fase = 1;
    mudados[6].trocar_volta = true;
    mudados[7].cilindros = true;
    for (std::size_t i = 0; i < mudados.size(); ++i) EXPECT_FALSE(mudados[i] == base) << "campo " << i;
}

// Escala da roda com um trecho; o tempo do dente i.
struct Escala {
    // Must be declared before the scale: members are initialised in declaration order, and the
    // scale is built from this one.
    AnaliseRoda roda;
    EscalaGraus escala;

    Escala(std::vector<nucleo::Pulso> pulsos, const GrausPerfil& g)
        : roda(nucleo::analisarDentesDaRoda(std::move(pulsos), 1e6, true)), escala(nucleo::escalaPelaRoda(roda, g)) {}
    Escala(const std::vector<int>& ciclos, const GrausPerfil& g) : Escala(teste::pulsosDeCiclos(ciclos, passo), g) {}
    // Reads the current tooth time, so after a test edits the teeth this follows the edit while
    // the scale does not until it is rebuilt.
    double dente(std::size_t i) const { return roda.dentes[i].tempo; }
};

// Roda estável de cinco voltas e dez dentes: um trecho de -360 (dente 0) a 1134 graus (dente 241).
const std::vector<int> estavel{58, 58, 58, 58, 10};

TEST(EscalaPelaRoda, AngulosDosDentes60Menos2) {
    struct Caso {
        double pms;
        std::size_t dente;
        double continuo, noCiclo;
    };
    // One position is 6 degrees. Tooth 115 is 57 teeth after tooth 58, so 342; the gap adds three
    // positions, 18 degrees, and tooth 116 lands on 360. A pms of 90 moves the zero 15 teeth
    // later, from tooth 58 to tooth 73, and a negative pms moves the readings up.
    const Caso casos[] = {
        {0, 58, 0, 0},       {0, 59, 6, 6},     {0, 115, 342, 342}, {0, 116, 360, 0},  {0, 57, -18, 342},
        {0, 0, -360, 0},     {0, 174, 720, 0},  {0, 241, 1134, 54}, {90, 58, -90, 270}, {90, 73, 0, 0},
        {-12.5, 58, 12.5, 12.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "pms " << c.pms << ", dente " << c.dente);
        const Escala e(estavel, graus(360, c.pms));
        ASSERT_EQ(e.escala.trechos.size(), 1u);
        EXPECT_TRUE(e.escala.erro.empty());
        EXPECT_TRUE(e.escala.faseIdentificada);
        EXPECT_NEAR(anguloEm(e.escala, e.dente(c.dente)), c.continuo, 1e-9);
        EXPECT_NEAR(anguloNoCiclo(e.escala, e.dente(c.dente)), c.noCiclo, 1e-9);
    }
    const Escala e(estavel, graus(360));
    double a = 0.0;
    EXPECT_FALSE(e.escala.anguloEm(e.dente(0) - 1e-6, a));
    EXPECT_FALSE(e.escala.anguloEm(e.dente(242) + 1e-6, a));
    // Halfway in time between 12 and 18 degrees.
    EXPECT_NEAR(anguloEm(e.escala, (e.dente(60) + e.dente(61)) / 2), 15.0, 1e-9);
}

TEST(EscalaPelaRoda, NosDentroDaFalha) {
    // Nós entre o dente de falha 115 e o dente 116, com seus ângulos em passos desde o 115.
    const auto nosNaFalha = [](const Escala& e) {
        // Both coordinates are normalised: time runs from 0 to 1 over the nominal 3 ms gap, and
        // angle from 0 to 3 positions, starting at the 342 degrees of tooth 115.
        std::vector<std::pair<double, double>> nos;
        const TrechoGraus& t = e.escala.trechos.at(0);
        for (std::size_t k = 0; k < t.tempos.size(); ++k)
            if (t.tempos[k] > e.dente(115) && t.tempos[k] < e.dente(116))
                nos.push_back({(t.tempos[k] - e.dente(115)) / (3 * passo), (t.angulos[k] - 342.0) / 6.0});
        return nos;
    };

    // Motor estável: 11 nós na reta entre os dois dentes.
    const auto retos = nosNaFalha(Escala(estavel, graus(360)));
    ASSERT_EQ(retos.size(), 11u);
    for (std::size_t k = 0; k < retos.size(); ++k) {
        // Eleven inner nodes cut the gap into twelve equal parts of time.
        EXPECT_NEAR(retos[k].first, (k + 1) / 12.0, 1e-9);
        EXPECT_NEAR(retos[k].second, 3.0 * retos[k].first, 1e-9);
    }

    // Motor que perde velocidade na falha: curva acima da reta, crescente.
    Escala lento(estavel, graus(360));
    // The tooth after the gap now takes twice as long. The later teeth are pushed back by the same
    // step so that times and intervals still agree.
    lento.roda.dentes[116].intervalo = 2 * passo;
    for (std::size_t i = 117; i < lento.roda.dentes.size(); ++i) lento.roda.dentes[i].tempo += passo;
    lento.escala = nucleo::escalaPelaRoda(lento.roda, graus(360));
    const auto curvos = nosNaFalha(lento);
    ASSERT_EQ(curvos.size(), 11u);
    // Index 5 is the middle of the gap in time. More than half of the angle is already covered
    // there, because the engine turns faster at the start of the gap than at its end.
    EXPECT_NEAR(curvos[5].second, 1.640625, 1e-9);  // a reta daria 1,5
    for (std::size_t k = 1; k < curvos.size(); ++k) EXPECT_GT(curvos[k].second, curvos[k - 1].second);

    // Dente muito rápido antes da falha: a curva passa da falha e os nós param antes.
    Escala rapido(estavel, graus(360));
    // Tooth 114 moves to 0.1 ms before tooth 115, which makes the last interval before the gap ten
    // times shorter than normal. The interval of tooth 113 is computed after this move, since it
    // depends on the new time.
    rapido.roda.dentes[114].tempo = rapido.dente(115) - 0.1 * passo;
    rapido.roda.dentes[114].intervalo = 0.1 * passo;
    rapido.roda.dentes[113].intervalo = rapido.dente(114) - rapido.dente(113);
    rapido.escala = nucleo::escalaPelaRoda(rapido.roda, graus(360));
    const auto parados = nosNaFalha(rapido);
    // Only the nodes that stay below tooth 116, at 3 positions, are kept; a node beyond it would
    // make the angle go backwards at the next tooth.
    ASSERT_EQ(parados.size(), 2u);
    EXPECT_LT(parados[1].second, 3.0);
    EXPECT_GT(parados[1].second, parados[0].second);
}

TEST(EscalaPelaRoda, TemposRepetidosNaoViramNos) {
    Escala e(estavel, graus(360));
    // Two teeth at the same instant and a zero interval between them.
    e.roda.dentes[80].tempo = e.roda.dentes[79].tempo;
    e.roda.dentes[79].intervalo = 0.0;
    e.escala = nucleo::escalaPelaRoda(e.roda, graus(360));
    ASSERT_EQ(e.escala.trechos.size(), 1u);
    const TrechoGraus& t = e.escala.trechos[0];
    for (std::size_t k = 1; k < t.tempos.size(); ++k) {
        // Times and angles must both rise strictly, because the scale is searched in both
        // directions and equal neighbours would leave a segment without a slope.
        EXPECT_GT(t.tempos[k], t.tempos[k - 1]);
        EXPECT_GT(t.angulos[k], t.angulos[k - 1]);
    }
    const double a = anguloEm(e.escala, e.dente(80));
    EXPECT_TRUE(std::isfinite(a));
    double tempo = NAN;
    ASSERT_TRUE(e.escala.tempoDoAngulo(a, e.dente(80), tempo));
    EXPECT_TRUE(std::isfinite(tempo));
}

TEST(EscalaPelaRoda, VoltaInvalidaPartemOTrecho) {
    // Voltas de 60, 59, 60 e 60 posições: dois trechos que dividem o nó da falha 172.
    const Escala e({58, 58, 57, 58, 58}, graus(360));
    EXPECT_EQ(e.roda.estado, 5);
    ASSERT_EQ(e.escala.trechos.size(), 2u);
    // The third group has 57 teeth, so its turn has 59 positions and belongs to neither stretch.
    // Tooth 172 closes the first one and opens the second, which counts its angles anew: tooth 173
    // is its zero, and the gap before it gives -18.
    const TrechoGraus &a = e.escala.trechos[0], &b = e.escala.trechos[1];
    EXPECT_DOUBLE_EQ(a.tempos.back(), e.dente(172));
    EXPECT_DOUBLE_EQ(b.tempos.front(), e.dente(172));
    EXPECT_DOUBLE_EQ(a.angulos.front(), -360.0);
    EXPECT_DOUBLE_EQ(b.angulos.front(), -18.0);
    EXPECT_DOUBLE_EQ(b.angulos.back(), 720.0);
}

TEST(EscalaPelaRoda, EstadosSemEscalaESeusMotivos) {
    // The teeth of this copy are good, so each refusal below comes from the state or from the
    // validity of the turns alone.
    const AnaliseRoda confirmada = Escala(estavel, graus(360)).roda;
    struct Caso {
        int estado;
        bool invalidas;
        const char* erro;
    };
    const Caso casos[] = {
        {0, false, "sem pulsos suficientes do virabrequim"},
        {1, false, "sem pulsos suficientes do virabrequim"},
        {2, false, "padrão da roda não reconhecido"},
        {3, false, "padrão da roda não reconhecido"},
        {4, false, ""},
        {5, false, ""},
        {5, true, "nenhuma volta completa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "estado " << c.estado);
        AnaliseRoda r = confirmada;
        r.estado = c.estado;
        if (c.invalidas)
            for (auto& v : r.voltas) v.valida = false;
        for (int ciclo : {360, 720}) {
            const EscalaGraus e = nucleo::escalaPelaRoda(r, graus(ciclo));
            EXPECT_EQ(e.erro, c.erro);
            // The message and the stretches exclude each other: an empty scale carries a reason,
            // and a usable one has none.
            EXPECT_EQ(e.trechos.empty(), *c.erro != '\0');
            EXPECT_EQ(e.ciclo, ciclo);
            EXPECT_FALSE(e.manual);
            // A 360 degree cycle has no second turn to confuse, so its phase counts as identified
            // even without a scale.
            EXPECT_EQ(e.faseIdentificada, ciclo == 360);
        }
    }
    // Uma volta só (estado 4) já dá escala.
    const Escala uma({58, 58}, graus(360));
    EXPECT_EQ(uma.roda.estado, 4);
    EXPECT_EQ(uma.escala.trechos.size(), 1u);
}

TEST(EscalaPorMarcas, OrdemDasMarcasNaoImporta) {
    // The marks are 1 s apart and hold one cycle, which gives 720 degrees per second: 0.75 is 0.25
    // s before the first mark, so -180, or 540 within the cycle. The pms of 45 does not shift the
    // angles, which stay 0 and 720 at the marks.
    const EscalaGraus a = nucleo::escalaPorMarcas(1.0, 2.0, graus(720, 45));
    const EscalaGraus b = nucleo::escalaPorMarcas(2.0, 1.0, graus(720, 45));
    for (const EscalaGraus* e : {&a, &b}) {
        EXPECT_TRUE(e->manual);
        EXPECT_TRUE(e->faseIdentificada);
        EXPECT_EQ(e->ciclo, 720);
        ASSERT_EQ(e->trechos.size(), 1u);
        EXPECT_EQ(e->trechos[0].tempos, (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(e->trechos[0].angulos, (std::vector<double>{0.0, 720.0}));
        // Fora das marcas a velocidade é a mesma: antes da primeira, ângulo negativo.
        EXPECT_DOUBLE_EQ(anguloEm(*e, 0.75), -180.0);
        EXPECT_DOUBLE_EQ(anguloNoCiclo(*e, 0.75), 540.0);
        EXPECT_DOUBLE_EQ(anguloEm(*e, 3.5), 1800.0);
    }
    const EscalaGraus iguais = nucleo::escalaPorMarcas(1.5, 1.5, graus(360));
    EXPECT_EQ(iguais.erro, "separe as duas marcas");
    EXPECT_TRUE(iguais.trechos.empty());
    double x = 0.0, y = 0.0;
    // Starts true so that the final check proves the failed query cleared it.
    bool inteiro = true;
    EXPECT_FALSE(iguais.anguloEm(1.5, x));
    EXPECT_FALSE(iguais.tempoDoAngulo(0.0, 1.5, x));
    EXPECT_FALSE(iguais.cicloEm(1.5, x, y, inteiro));
    EXPECT_FALSE(inteiro);
}

// Roda de seis voltas com uma parada de 30 ms depois do dente 194: um trecho até o dente
// 194 (-360 a 840 graus) e outro do dente 195 (-234 graus) em diante.
Escala comParada() {
    std::vector<nucleo::Pulso> p = teste::pulsosDeCiclos({58, 58, 58, 58, 58, 58}, passo);
    // The shift is larger than any normal gap and breaks the scale in two. The second stretch
    // takes its zero from tooth 232, the first after the next wheel gap, and tooth 195 is counted
    // back from it.
    for (std::size_t i = 195; i < p.size(); ++i) p[i].inicio += 0.03;
    return Escala(std::move(p), graus(360));
}

TEST(TempoDoAngulo, OcorrenciaMaisPertoDaReferencia) {
    const Escala e(estavel, graus(360));
    const EscalaGraus& s = e.escala;
    struct Caso {
        double angulo, referencia, tempo;
    };
    // Teeth 116 and 174 both read zero within the cycle, so 0.1 ms to either side of their
    // midpoint decides which one is returned.
    const double meio = (e.dente(116) + e.dente(174)) / 2;
    const Caso casos[] = {
        {0, meio - 1e-4, e.dente(116)},      {360, meio - 1e-4, e.dente(116)},
        {0, meio + 1e-4, e.dente(174)},      {-360, meio + 1e-4, e.dente(174)},
        {90, e.dente(58), e.dente(73)},      {342, e.dente(58), e.dente(57)},
        {100, e.dente(241) + 1.0, 0.0},  // depois do fim: a última ocorrência, 820 graus
        {0, e.dente(0) - 1.0, e.dente(0)},   // antes do começo: -360 graus
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "angulo " << c.angulo << ", referência " << c.referencia);
        double t = NAN;
        ASSERT_TRUE(s.tempoDoAngulo(c.angulo, c.referencia, t));
        // A time of 0.0 in the table marks the case that does not fall on a tooth. Angle 100 would
        // next occur at 1180 degrees, past the end at 1134, so the answer is one turn earlier, at
        // 820.
        if (c.tempo > 0.0) EXPECT_NEAR(t, c.tempo, 1e-12);
        else EXPECT_NEAR(anguloEm(s, t), 820.0, 1e-9);
    }

    // Numa parada: a ocorrência mais perto nos dois trechos vizinhos.
    const Escala p = comParada();
    ASSERT_EQ(p.escala.trechos.size(), 2u);
    double t = NAN;
    // From 15 ms after tooth 194, the zero at tooth 174 is 35 ms back and the one at tooth 232 is
    // 55 ms ahead. In the next query, 1 ms before tooth 195, they are 50 and 40 ms away and the
    // choice flips.
    ASSERT_TRUE(p.escala.tempoDoAngulo(0.0, p.dente(194) + 0.015, t));
    EXPECT_DOUBLE_EQ(t, p.dente(174));
    ASSERT_TRUE(p.escala.tempoDoAngulo(0.0, p.dente(195) - 1e-3, t));
    EXPECT_DOUBLE_EQ(t, p.dente(232));

    // Manual: extrapola além das marcas.
    const EscalaGraus m = nucleo::escalaPorMarcas(1.0, 2.0, graus(360));
    ASSERT_TRUE(m.tempoDoAngulo(0.0, 5.2, t));
    EXPECT_NEAR(t, 5.0, 1e-12);
    // Half turns fall at -0.5 and -1.5, and -0.8 is nearer to the first.
    ASSERT_TRUE(m.tempoDoAngulo(180.0, -0.8, t));
    EXPECT_NEAR(t, -0.5, 1e-12);
}

TEST(CicloEm, CicloQueContemOTempoOuOMaisPerto) {
    const Escala e(estavel, graus(360));
    const Escala pms(estavel, graus(360, 90));
    const Escala p = comParada();
    struct Caso {
        const Escala* escala;
        double tempo, inicio, fim;
        bool inteiro;
    };
    // A time inside a stretch gets its own cycle even when the stretch cuts it short: tooth 235 is
    // in the cycle that starts at 1080 degrees, but the nodes end at 1134. A time in the stop gets
    // a whole cycle from one of the sides, not the cut piece next to it.
    const Caso casos[] = {
        {&e, e.dente(130), e.dente(116), e.dente(174), true},
        {&e, e.dente(10), e.dente(0), e.dente(58), true},
        {&e, e.dente(235), e.dente(232), e.dente(241), false},  // cortado no último nó
        {&e, e.dente(0) - 0.01, e.dente(0), e.dente(58), true},  // antes do trecho
        {&pms, pms.dente(2), pms.dente(0), pms.dente(15), false},  // cortado no primeiro nó
        {&p, p.dente(194) + 0.015, p.dente(116), p.dente(174), true},  // na parada
        {&p, p.dente(195) - 0.002, p.dente(232), p.dente(290), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo);
        double inicio = NAN, fim = NAN;
        // Starts as the opposite of the expected value, so a flag left unwritten fails the test.
        bool inteiro = !c.inteiro;
        ASSERT_TRUE(c.escala->escala.cicloEm(c.tempo, inicio, fim, inteiro));
        EXPECT_NEAR(inicio, c.inicio, 1e-12);
        EXPECT_NEAR(fim, c.fim, 1e-12);
        EXPECT_EQ(inteiro, c.inteiro);
    }
    double a = 0.0;
    // The same instant has a nearest cycle but no angle, since no stretch covers it.
    EXPECT_FALSE(p.escala.anguloEm(p.dente(194) + 0.015, a));

    // Manual: o ciclo das marcas repetido em qualquer tempo.
    const EscalaGraus m = nucleo::escalaPorMarcas(2.0, 1.0, graus(720));
    // The marks were given in reverse and still yield cycles of 1 s starting at 1.0.
    double inicio = 0.0, fim = 0.0;
    bool inteiro = false;
    ASSERT_TRUE(m.cicloEm(5.5, inicio, fim, inteiro));
    EXPECT_NEAR(inicio, 5.0, 1e-12);
    EXPECT_NEAR(fim, 6.0, 1e-12);
    EXPECT_TRUE(inteiro);
}

// Pulsos de fase nos ângulos contínuos dados, repetidos a cada 720 graus dentro do trecho.
std::vector<PulsoRoda> pulsosNosAngulos(const EscalaGraus& e, const std::vector<double>& angulos) {
    std::vector<PulsoRoda> p;
    const TrechoGraus& t = e.trechos.at(0);
    // Copies that fall outside the stretch are dropped rather than extrapolated. The range of k
    // covers the six turns used here, and a longer wheel would need more. With several angles the
    // pulses come out grouped by angle, not in time order.
    for (double a : angulos)
        for (int k = -1; k <= 3; ++k)
            if (const double x = a + 720.0 * k; x >= t.angulos.front() && x <= t.angulos.back())
                p.push_back({t.tempoDoAngulo(x, false), 1e-4});
    return p;
}

TEST(AcertarFase, VoltaPelosPulsosDeFase) {
    const std::vector<int> seisVoltas{58, 58, 58, 58, 58, 58};
    struct Caso {
        std::vector<double> angulos;
        bool trocar;
        int herdado;  // -1 sem escala anterior; senão o deslocamento dela
        double deslocamento;
        bool identificada;
    };
    // The offset puts the mean phase pulse in the first turn: 100 needs 0 and 500 needs 360, and
    // swapping the turn adds another 360. The mean is circular over 720, so 710 and 10 agree on 0.
    // An inherited turn resists small excursions: with an inherited 0, a pulse at 370 keeps it and
    // one at 385 changes it. Without pulses the inherited turn stays, but the phase is not
    // reported as identified.
    const Caso casos[] = {
        {{}, false, -1, 0, false},
        {{710, 10}, false, -1, 0, true},
        {{350, 10}, false, -1, 0, false},  // 340 graus separados: não concordam
        {{500}, false, -1, 360, true},
        {{100}, false, -1, 0, true},
        {{100}, true, -1, 360, true},
        {{370}, false, -1, 360, true},
        {{370}, false, 0, 0, true},  // herdado: dentro da margem
        {{385}, false, 0, 360, true},
        {{}, false, 360, 360, false},
        {{460}, false, 360, 360, true},  // 460 + 360 = 820 graus: primeira volta
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "pulsos " << c.angulos.size() << (c.angulos.empty() ? 0.0 : c.angulos[0])
                                        << ", herdado " << c.herdado << ", trocar " << c.trocar);
        const GrausPerfil g = graus(720, 0, c.trocar);
        Escala e(seisVoltas, g);
        EXPECT_FALSE(e.escala.faseIdentificada);
        EscalaGraus anterior = e.escala;
        // The previous scale is a copy with the same times, so only its offset can influence the
        // result.
        for (auto& t : anterior.trechos) t.deslocamento = c.herdado;
        nucleo::acertarFase(e.escala, pulsosNosAngulos(e.escala, c.angulos), g, c.herdado < 0 ? nullptr : &anterior,
                            0.0);
        ASSERT_EQ(e.escala.trechos.size(), 1u);
        EXPECT_EQ(e.escala.trechos[0].deslocamento, c.deslocamento);
        EXPECT_EQ(e.escala.faseIdentificada, c.identificada);
    }

    // Em 360 e em escala manual nada muda.
    Escala e360(seisVoltas, graus(360));
    // In a 720 degree cycle this pulse would move the offset to 360, as in the table above.
    nucleo::acertarFase(e360.escala, pulsosNosAngulos(e360.escala, {500}), graus(360), nullptr, 0.0);
    EXPECT_EQ(e360.escala.trechos[0].deslocamento, 0.0);
    EXPECT_TRUE(e360.escala.faseIdentificada);
    EscalaGraus manual = nucleo::escalaPorMarcas(0.0, 1.0, graus(720));
    // 0.7 s is 504 degrees, in the second turn, and still leaves a manual scale as it was.
    nucleo::acertarFase(manual, {{0.7, 1e-3}}, graus(720), nullptr, 0.0);
    EXPECT_EQ(manual.trechos[0].deslocamento, 0.0);
    EXPECT_TRUE(manual.faseIdentificada);
}

TEST(AcertarFase, HerdaAVoltaDoTrechoQueAndou) {
    // A escala seguinte começa uma volta depois e com a origem 50 ms adiante: o mesmo dente
    // lê 360 graus a menos, e a volta herdada compensa.
    const GrausPerfil g = graus(720);
    std::vector<nucleo::Pulso> p = teste::pulsosDeCiclos({58, 58, 58, 58, 58, 58}, passo);
    Escala anterior(p, g);
    const std::vector<PulsoRoda> fase = pulsosNosAngulos(anterior.escala, {100});
    nucleo::acertarFase(anterior.escala, fase, g, nullptr, 0.0);
    ASSERT_EQ(anterior.escala.trechos[0].deslocamento, 0.0);

    constexpr double avanco = 0.05;
    // Without the first 58 teeth the zero moves to the old tooth 116, which the previous scale
    // reads as 360. The origin then moves too, so an old time t becomes t - avanco.
    p.erase(p.begin(), p.begin() + 58);
    for (auto& x : p) x.inicio -= avanco;
    std::vector<PulsoRoda> faseDepois = fase;
    for (auto& x : faseDepois) x.inicio -= avanco;

    Escala semFase(p, g);
    // With no phase pulses the offset comes only from the previous scale, whose times are matched
    // by adding the advance.
    nucleo::acertarFase(semFase.escala, {}, g, &anterior.escala, avanco);
    EXPECT_EQ(semFase.escala.trechos[0].deslocamento, 360.0);
    EXPECT_FALSE(semFase.escala.faseIdentificada);

    Escala comFase(p, g);
    nucleo::acertarFase(comFase.escala, faseDepois, g, &anterior.escala, avanco);
    // The old 100 degrees reads as 460 within the new cycle, so the pulses lead to the same 360
    // that is inherited.
    EXPECT_EQ(comFase.escala.trechos[0].deslocamento, 360.0);
    EXPECT_TRUE(comFase.escala.faseIdentificada);
    // O mesmo instante lê o mesmo ângulo no ciclo nas duas escalas.
    const double t = anterior.dente(150);
    EXPECT_NEAR(anguloNoCiclo(comFase.escala, t - avanco), anguloNoCiclo(anterior.escala, t), 1e-9);

    // A escala anterior que só cobre o fim desta: herda por um nó mais adiante.
    std::vector<nucleo::Pulso> fim(p.begin() + 150, p.end());
    Escala curta(fim, g);
    // The offset is set by hand, so that inheriting it can be told apart from the default of 0.
    for (auto& x : curta.escala.trechos) x.deslocamento = 360.0;
    Escala longa(p, g);
    double a = 0.0;
    // A condition for the test to mean something: the first node has no counterpart in the
    // previous scale, so the search must go on to a later one.
    ASSERT_FALSE(curta.escala.anguloEm(longa.escala.trechos[0].tempos[0], a));
    nucleo::acertarFase(longa.escala, {}, g, &curta.escala, 0.0);
    // O dente 232 da roda lê 720 graus nesta e 0 + 360 na anterior: uma volta de diferença.
    EXPECT_EQ(longa.escala.trechos[0].deslocamento, 360.0);
}

TEST(PulsosEmGraus, MediaCircularEDispersao) {
    const EscalaGraus e = teste::escalaLinear(360, 0.1, 10);
    const auto pulsos = [](const std::vector<double>& angulos) {
        std::vector<PulsoRoda> p;
        // At 3600 degrees per second, pulse k falls in turn k at its own angle and lasts 5
        // degrees.
        for (std::size_t k = 0; k < angulos.size(); ++k) p.push_back({(angulos[k] + 360.0 * k) / 3600.0, 5.0 / 3600.0});
        return p;
    };
    struct Caso {
        std::vector<double> angulos;
        int contados;
        double inicio, dispersao;
        bool irregular;
    };
    // 350 and 10 average to 0 and not 180, because the mean is taken around the circle; each lies
    // 10 degrees from it. The two wide pairs frame the limit for irregular pulses: a dispersion of
    // 59 passes and 61 does not.
    const Caso casos[] = {
        {{350, 10}, 2, 0, 10, false},
        {{0, 122}, 2, 61, 61, true},
        {{0, 118}, 2, 59, 59, false},
        {{20, 20, 20}, 3, 20, 0, false},
        {{}, 0, 0, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "pulsos " << c.angulos.size());
        const nucleo::PulsosEmGraus r = nucleo::pulsosEmGraus(e, pulsos(c.angulos));
        EXPECT_EQ(r.canal, 0);
        EXPECT_EQ(r.pulsos, c.contados);
        EXPECT_NEAR(r.inicio, c.inicio, 1e-9);
        EXPECT_NEAR(r.dispersao, c.dispersao, 1e-9);
        EXPECT_EQ(r.irregular, c.irregular);
        EXPECT_NEAR(r.largura, c.contados ? 5.0 : 0.0, 1e-9);
        // The end is the mean start plus the width, brought back into the cycle, and it stays at
        // zero when no pulse was counted.
        EXPECT_NEAR(r.fim, c.contados ? nucleo::restoDoCiclo(c.inicio + 5.0, 360) : 0.0, 1e-9);
    }
    // Um pulso que passa do fim da escala não conta.
    EXPECT_EQ(nucleo::pulsosEmGraus(e, {{0.995, 0.01}, {0.5, 1e-3}}).pulsos, 1);
}

}  // namespace
