/*
 * Feeds hand-built pulse trains and voltage points to the fault search and checks the faults, the
 * typical values and the texts that come out. A test writes a list of intervals, trem turns it
 * into pulses, and buscar runs the search with the data ending one step later; tests that depend
 * on where the data ends call procurarFalhas directly. With a default BuscaPerfil the search
 * judges pulses against the train's own typical width and interval, while manual mode uses the
 * limits in the profile. The tests share only constants and helpers, so they can run in any order.
 */
#include "analise/medidas/busca_falhas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using nucleo::BuscaPerfil;
using nucleo::Falha;
using nucleo::PontoTendencia;
using nucleo::PulsoRoda;
using nucleo::ResultadoBusca;

namespace {

constexpr double taxa = 1e6;
// Multiples such as 30 * passo add up without rounding, which is why many start times can be
// compared without a hand-set tolerance. It is about 977 µs, or 977 samples at taxa.
constexpr double passo = 1.0 / 1024.0;  // intervalo típico exato em binário

// Pulsos que começam em 0 e seguem os intervalos dados; largura(i) dá a de cada um.
template <class Largura>
std::vector<PulsoRoda> trem(const std::vector<double>& intervalos, Largura largura) {
    std::vector<PulsoRoda> p;
    double t = 0.0;
    // One pulse more than there are intervals: an empty list still gives a single pulse at 0, and
    // the last pulse has no interval to add.
    for (std::size_t i = 0; i <= intervalos.size(); ++i) {
        p.push_back({t, largura(i)});
        if (i < intervalos.size()) t += intervalos[i];
    }
    return p;
}
// A double width picks this overload over the template. An int would match the template better and
// fail to compile, since it cannot be called.
std::vector<PulsoRoda> trem(const std::vector<double>& intervalos, double largura = 0.3 * passo) {
    return trem(intervalos, [=](std::size_t) { return largura; });
}

// n intervalos de um passo.
std::vector<double> regulares(std::size_t n) { return std::vector<double>(n, passo); }

// The odd interval runs from pulse antes to pulse antes + 1. With (30, 2.0, 30) there are 61
// intervals and 62 pulses, and the gap opens at p[30].
std::vector<double> comIntervalo(std::size_t antes, double razao, std::size_t depois) {
    std::vector<double> v = regulares(antes);
    v.push_back(razao * passo);
    v.insert(v.end(), depois, passo);
    return v;
}

// Fim dos dados um passo depois do último pulso.
ResultadoBusca buscar(const std::vector<PulsoRoda>& p, const BuscaPerfil& b = {}, double taxaDaBusca = taxa,
                      const std::vector<PontoTendencia>& minima = {}, const std::vector<PontoTendencia>& maxima = {}) {
    // back() is undefined on an empty vector, hence the fixed end. One step of silence after the
    // last pulse is a normal interval, so no stop at the end gets mixed into the results.
    const double fim = p.empty() ? 1.0 : p.back().inicio + passo;
    return nucleo::procurarFalhas(p, fim, taxaDaBusca, b, minima, maxima);
}

// Comparing this list checks the kind, number and order of the faults in one go.
std::vector<int> tipos(const ResultadoBusca& r) {
    std::vector<int> v;
    for (const Falha& f : r.falhas) v.push_back(f.tipo);
    return v;
}

TEST(BuscaDeFalhas, SemPulsosEUmPulso) {
    const ResultadoBusca vazio = buscar({});
    EXPECT_TRUE(vazio.falhas.empty());
    EXPECT_EQ(vazio.pulsos, 0u);
    EXPECT_EQ(vazio.larguraTipica, 0.0);
    EXPECT_EQ(vazio.intervaloTipico, 0.0);
    EXPECT_FALSE(vazio.cortado);

    // A single pulse is enough for a typical width but not for a typical interval, so the 9.9 s of
    // silence after it has nothing to be measured against.
    const ResultadoBusca um = nucleo::procurarFalhas({{0.1, 2e-4}}, 10.0, taxa, {}, {}, {});
    EXPECT_TRUE(um.falhas.empty());  // nem parada no fim: faltam 3 intervalos
    EXPECT_EQ(um.pulsos, 1u);
    EXPECT_DOUBLE_EQ(um.larguraTipica, 2e-4);
    EXPECT_EQ(um.intervaloTipico, 0.0);
    EXPECT_EQ(um.firmeAte, 0.0);  // menos de 7 pulsos
}

// Um intervalo de razao passos no meio de um trem regular.
struct CasoDeIntervalo {
    double razao;
    int tipo;  // -1: nenhuma falha
    int quantidade;
};

// The rows bracket two boundaries: 1.5 passes and 1.6 is a fault, 5.5 still has its missing pulses
// counted and 5.6 does not. The count is the rounded ratio less one: 1.6 rounds to 2 and gives 1,
// 4.0 gives 3.
TEST(BuscaDeFalhas, IntervalosLongosPelaRazao) {
    const CasoDeIntervalo casos[] = {
        {1.5, -1, 0},
        {1.6, nucleo::falhaFaltaramPulsos, 1},
        {2.0, nucleo::falhaFaltaramPulsos, 1},  // faltou um pulso
        {4.0, nucleo::falhaFaltaramPulsos, 3},  // faltaram três
        {5.5, nucleo::falhaFaltaramPulsos, 5},  // 5,5 arredonda para 6, longe do zero
        {5.6, nucleo::falhaPulsosSumiram, 0},
    };
    for (const CasoDeIntervalo& c : casos) {
        SCOPED_TRACE(c.razao);
        const std::vector<PulsoRoda> p = trem(comIntervalo(30, c.razao, 30));
        const ResultadoBusca r = buscar(p);
        EXPECT_EQ(r.dentesDaRoda, 0);
        EXPECT_DOUBLE_EQ(r.intervaloTipico, passo);
        if (c.tipo < 0) {
            EXPECT_TRUE(r.falhas.empty());
            continue;
        }
        ASSERT_EQ(r.falhas.size(), 1u);
        const Falha& f = r.falhas[0];
        EXPECT_EQ(f.tipo, c.tipo);
        // The fault is dated at the last pulse before the gap, not at the pulse that ends it.
        EXPECT_DOUBLE_EQ(f.tempo, p[30].inicio);
        // Ratios such as 1.6 are not exact in binary, so the start times after the gap carry
        // rounding and need a tolerance.
        EXPECT_NEAR(f.valor, c.razao * passo, 1e-12);
        EXPECT_DOUBLE_EQ(f.referencia, passo);
        EXPECT_EQ(f.quantidade, c.quantidade);
        EXPECT_FALSE(f.ateOFim);
    }
}

TEST(BuscaDeFalhas, IntervaloCurto) {
    // Um pulso espúrio parte um intervalo em dois: é o mais tarde que sobra, e estreito
    // como é, não vira "Pulso curto".
    {
        // Pulses 30, 31 and 32 start at 30, 30.5 and 31 steps. Dropping pulse 31 restores one
        // whole step, so it is the extra one.
        std::vector<double> v = regulares(30);
        v.push_back(0.5 * passo);
        v.push_back(0.5 * passo);
        v.insert(v.end(), 30, passo);
        const std::vector<PulsoRoda> p = trem(v, [](std::size_t i) { return i == 31 ? 0.05 * passo : 0.3 * passo; });
        const ResultadoBusca r = buscar(p);
        ASSERT_EQ(r.falhas.size(), 1u);
        EXPECT_EQ(r.falhas[0].tipo, nucleo::falhaPulsoAMais);
        EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[31].inicio);
        EXPECT_DOUBLE_EQ(r.falhas[0].valor, 0.5 * passo);
        EXPECT_DOUBLE_EQ(r.falhas[0].referencia, passo);
    }
    // Encaixes iguais dos dois lados: sai o pulso de largura menos típica.
    for (const std::size_t estreito : {31u, 32u}) {
        // Pulses 30 to 33 start at 30, 30.65, 31 and 31.65 steps. Dropping 31 or 32 leaves one
        // interval of exactly one step and one of 0.65, so timing cannot decide. The loop narrows
        // each in turn to show that width does, whichever comes first.
        std::vector<double> v = regulares(30);
        v.insert(v.end(), {0.65 * passo, 0.35 * passo, 0.65 * passo});
        v.insert(v.end(), 30, passo);
        const std::vector<PulsoRoda> p =
            trem(v, [=](std::size_t i) { return i == estreito ? 0.1 * passo : 0.3 * passo; });
        const ResultadoBusca r = buscar(p);
        ASSERT_EQ(r.falhas.size(), 1u);
        EXPECT_EQ(r.falhas[0].tipo, nucleo::falhaPulsoAMais);
        EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[estreito].inicio);
    }
    // Um pulso adiantado: o intervalo curto não se explica por um pulso a mais.
    {
        // Pulse 31 comes at 30.5 steps and pulse 32 at 32. Dropping 31 would leave a gap of 2
        // steps, and dropping 30 one of 1.5, so neither restores the rhythm. The 1.5 interval that
        // follows adds no second fault.
        std::vector<double> v = regulares(30);
        v.insert(v.end(), {0.5 * passo, 1.5 * passo});
        v.insert(v.end(), 30, passo);
        const std::vector<PulsoRoda> p = trem(v);
        const ResultadoBusca r = buscar(p);
        ASSERT_EQ(r.falhas.size(), 1u);
        EXPECT_EQ(r.falhas[0].tipo, nucleo::falhaForaDoRitmo);
        EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[30].inicio);
        EXPECT_DOUBLE_EQ(r.falhas[0].valor, 0.5 * passo);
    }
}

// Larguras medidas a 10 kS/s (100 µs por amostra), típica de 5 amostras.
struct CasoDeLargura {
    double amostras;  // largura do pulso 20
    int tipo;
    bool depoisDeUmBuraco;  // falta o pulso antes dele
};

// Distances from the typical 5 samples are 3.5 for 1.5 and 8.5, which pass, and 4.5 for 0.5 and
// 9.5, which are faults. A step is about 9.8 samples here, so even the widest pulse ends before
// the next one starts.
TEST(BuscaDeFalhas, LargurasSoComQuatroAmostrasDeDiferenca) {
    constexpr double taxaBaixa = 1e4;
    constexpr double amostra = 1.0 / taxaBaixa;
    const CasoDeLargura casos[] = {
        {1.5, -1, false},                     // razão 0,3 mas só 3,5 amostras
        {0.5, nucleo::falhaPulsoCurto, false},  // 4,5 amostras
        {8.5, -1, false},
        {9.5, nucleo::falhaPulsoLongo, false},
        {9.5, -1, true},  // pulsos largos: ao lado de um buraco não se julga a largura
    };
    for (const CasoDeLargura& c : casos) {
        SCOPED_TRACE(c.amostras);
        // Both trains have 41 pulses. The double interval lies between pulses 19 and 20, which
        // puts pulse 20 right after the hole.
        const std::vector<double> v = c.depoisDeUmBuraco ? comIntervalo(19, 2.0, 20) : regulares(40);
        const std::vector<PulsoRoda> p =
            trem(v, [&](std::size_t i) { return (i == 20 ? c.amostras : 5.0) * amostra; });
        const ResultadoBusca r = buscar(p, {}, taxaBaixa);
        std::vector<int> esperado;
        if (c.depoisDeUmBuraco) esperado.push_back(nucleo::falhaFaltaramPulsos);
        if (c.tipo >= 0) esperado.push_back(c.tipo);
        EXPECT_EQ(tipos(r), esperado);
        if (c.tipo >= 0) {
            // Index 0 is the width fault because no row expects both a hole and a width fault.
            EXPECT_DOUBLE_EQ(r.falhas[0].valor, c.amostras * amostra);
            EXPECT_DOUBLE_EQ(r.falhas[0].referencia, 5.0 * amostra);
        }
    }
}

TEST(BuscaDeFalhas, ParadaNoFimEFirmeza) {
    const std::vector<PulsoRoda> p = trem(regulares(20));
    // aberto is the silence after the last pulse, in steps. It follows the same boundary as a gap
    // between pulses: 5.6 steps is a stop.
    for (const auto& [aberto, para] : {std::pair{5.0, false}, std::pair{5.6, true}}) {
        const ResultadoBusca r = nucleo::procurarFalhas(p, p.back().inicio + aberto * passo, taxa, {}, {}, {});
        // Results are firm only up to the seventh pulse from the end, here pulse 14 of 0 to 20,
        // whether or not the train stopped.
        EXPECT_DOUBLE_EQ(r.firmeAte, p[p.size() - 7].inicio);
        ASSERT_EQ(r.falhas.size(), para ? 1u : 0u);
        if (!para) continue;
        EXPECT_EQ(r.falhas[0].tipo, nucleo::falhaPulsosSumiram);
        EXPECT_TRUE(r.falhas[0].ateOFim);
        EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p.back().inicio);
        EXPECT_NEAR(r.falhas[0].valor, aberto * passo, 1e-12);
        EXPECT_DOUBLE_EQ(r.falhas[0].referencia, passo);
        EXPECT_EQ(nucleo::descreverFalha(r.falhas[0], "V"), "Sem pulsos até o fim: 5,47 ms");
    }
}

TEST(BuscaDeFalhas, PorLimites) {
    BuscaPerfil b;
    b.manual = true;
    const std::vector<PulsoRoda> p = trem(comIntervalo(10, 3.0, 10));
    const double fim = p.back().inicio + 4 * passo;
    // Manual mode with no limits set reports nothing, not even the triple interval, and is firm
    // right up to the end of the data.
    const ResultadoBusca nada = nucleo::procurarFalhas(p, fim, taxa, b, {}, {});
    EXPECT_TRUE(nada.falhas.empty());
    EXPECT_DOUBLE_EQ(nada.firmeAte, fim);

    b.pulso_min_s = 0.5 * passo;   // todos os pulsos são curtos
    b.intervalo_max_s = 2.5 * passo;
    b.intervalo_min_s = 1.5 * passo;  // e todos os intervalos também
    const ResultadoBusca r = nucleo::procurarFalhas(p, fim, taxa, b, {}, {});
    // Por pulso, na ordem: curto, intervalo curto ou longo; o intervalo aberto no fim.
    std::vector<int> esperado;
    // The widths of 0.3 step fall under the 0.5 minimum. The last pulse has no closed interval, so
    // it adds only its width fault.
    for (std::size_t i = 0; i < p.size(); ++i) {
        esperado.push_back(nucleo::falhaPulsoCurto);
        if (i == 10)
            esperado.push_back(nucleo::falhaIntervaloLongo);
        else if (i + 1 < p.size())
            esperado.push_back(nucleo::falhaIntervaloCurto);
    }
    // The open interval of 4 steps exceeds the 2.5 maximum and is judged like a closed one.
    esperado.push_back(nucleo::falhaIntervaloLongo);
    EXPECT_EQ(tipos(r), esperado);
    for (const Falha& f : r.falhas) EXPECT_EQ(f.referencia, 0.0);
    // Pulses 0 to 9 give two faults each and pulse 10 gives its width first, so its long interval
    // lands at 2 * 10 + 1 = 21.
    EXPECT_DOUBLE_EQ(r.falhas[21].valor, 3.0 * passo);
    EXPECT_FALSE(r.falhas[21].ateOFim);
    EXPECT_TRUE(r.falhas.back().ateOFim);
    EXPECT_DOUBLE_EQ(r.falhas.back().tempo, p.back().inicio);
    EXPECT_DOUBLE_EQ(r.falhas.back().valor, 4 * passo);
}

TEST(BuscaDeFalhas, TensaoForaDaFaixa) {
    BuscaPerfil b;
    b.manual = true;
    b.tensao_min_v = 1.0;
    b.tensao_max_v = 13.0;
    // Pontos a cada 10 ms: cai a 0,5 V e volta; sobe a 14 V e fica até o fim.
    std::vector<PontoTendencia> minima, maxima;
    const double valores[] = {5, 0.8, 0.5, 0.9, 5, 5, 5, 13.5, 14, 13.8};
    for (int i = 0; i < 10; ++i) {
        minima.push_back({0.005 + 0.01 * i, valores[i]});
        maxima.push_back({0.005 + 0.01 * i, valores[i]});
    }
    // Voltage is checked even with no pulses. Points 1 to 3, at 15, 25 and 35 ms, are low and span
    // 10 to 40 ms; points 7 to 9 are high and span 70 to 100 ms, where the data ends.
    ResultadoBusca r = nucleo::procurarFalhas({}, 0.1, taxa, b, minima, maxima);
    ASSERT_EQ(tipos(r), (std::vector<int>{nucleo::falhaTensaoBaixa, nucleo::falhaTensaoAlta}));
    EXPECT_NEAR(r.falhas[0].tempo, 0.010, 1e-12);
    EXPECT_NEAR(r.falhas[0].valor, 0.030, 1e-12);  // 3 pontos e 5 ms de cada lado
    EXPECT_DOUBLE_EQ(r.falhas[0].extremo, 0.5);
    EXPECT_FALSE(r.falhas[0].ateOFim);
    EXPECT_TRUE(r.falhas[1].ateOFim);
    EXPECT_DOUBLE_EQ(r.falhas[1].extremo, 14.0);
    EXPECT_NEAR(r.falhas[1].valor, 0.030, 1e-12);
    EXPECT_EQ(nucleo::descreverFalha(r.falhas[0], "V"), "Tensão caiu a 0,50 V");

    // Mais um ponto de fora: a mesma falha cresce.
    maxima.push_back({0.105, 13.6});
    r = nucleo::procurarFalhas({}, 0.11, taxa, b, minima, maxima);
    ASSERT_EQ(r.falhas.size(), 2u);
    EXPECT_NEAR(r.falhas[1].valor, 0.040, 1e-12);
    EXPECT_TRUE(r.falhas[1].ateOFim);

    // No modo automático a tensão não é conferida.
    b.manual = false;
    EXPECT_TRUE(nucleo::procurarFalhas({}, 0.11, taxa, b, minima, maxima).falhas.empty());
}

TEST(BuscaDeFalhas, CorteEmVinteMilSoComPulsos) {
    BuscaPerfil b;
    b.manual = true;
    b.pulso_min_s = 1.0;
    // With only a minimum width set, each pulse gives exactly one fault, and there is one pulse
    // more than the maximum. The cut keeps the earliest faults.
    const std::vector<PulsoRoda> p = trem(regulares(nucleo::kMaximoDeFalhas));
    const ResultadoBusca r = buscar(p, b);
    EXPECT_EQ(r.pulsos, nucleo::kMaximoDeFalhas + 1);
    EXPECT_TRUE(r.cortado);
    ASSERT_EQ(r.falhas.size(), nucleo::kMaximoDeFalhas);
    EXPECT_DOUBLE_EQ(r.falhas.back().tempo, p[nucleo::kMaximoDeFalhas - 1].inicio);

    // Só tensão: as falhas são ordenadas, não cortadas.
    BuscaPerfil t;
    t.manual = true;
    t.tensao_max_v = 1.0;
    std::vector<PontoTendencia> maxima;
    // The 0 V point between two high ones ends the fault; neighbouring high points would merge
    // into one and the count would never pass the maximum.
    for (std::size_t i = 0; i <= nucleo::kMaximoDeFalhas; ++i) {
        maxima.push_back({0.02 * i, 2.0});
        maxima.push_back({0.02 * i + 0.01, 0.0});
    }
    const ResultadoBusca s = nucleo::procurarFalhas({}, 1e3, taxa, t, {}, maxima);
    EXPECT_EQ(s.falhas.size(), nucleo::kMaximoDeFalhas + 1);
    EXPECT_FALSE(s.cortado);
}

TEST(BuscaDeFalhas, OrdemEstavelNoMesmoTempo) {
    BuscaPerfil b;
    b.manual = true;
    b.pulso_max_s = 1e-6;
    b.intervalo_min_s = 2 * passo;
    const ResultadoBusca r = buscar(trem(regulares(3)), b);
    // Type 4 (long pulse) and type 6 (short interval) share the start time of their pulse, so
    // sorting by time must keep width before interval. The literals also pin the type numbers.
    EXPECT_EQ(tipos(r), (std::vector<int>{4, 6, 4, 6, 4, 6, 4}));
}

TEST(BuscaDeFalhas, ExecutarCopiaTrechoGeracaoEFirmeDesde) {
    nucleo::EntradaBusca e;
    e.pulsos = trem(regulares(50));
    e.duracao = e.pulsos.back().inicio + passo;
    e.taxa = taxa;
    e.trecho = 1234;
    e.geracao = 7;
    nucleo::FeitoDaBusca f = nucleo::executarBusca(e);
    EXPECT_TRUE(f.pronto);
    EXPECT_EQ(f.trecho, 1234u);
    EXPECT_EQ(f.geracao, 7);
    EXPECT_EQ(f.resultado.firmeDesde, 0.0);
    EXPECT_EQ(f.resultado.pulsos, 51u);

    e.primeiroPulso = 100;  // a lista foi cortada numa janela
    f = nucleo::executarBusca(e);
    // With earlier pulses cut off, the first eight lack enough history to be firm; when
    // primeiroPulso is 0 the list holds the real start and firmeDesde stays 0.
    EXPECT_DOUBLE_EQ(f.resultado.firmeDesde, e.pulsos[8].inicio);
}

TEST(BuscaDeFalhas, AjustesIguaisComLimitesDeTensaoAusentes) {
    BuscaPerfil a, b;
    // Two absent limits must compare equal, which a NaN under plain == would not do.
    EXPECT_EQ(a, b);  // os dois sem limite de tensão
    b.tensao_min_v = 0.0;
    EXPECT_NE(a, b);  // presente, mesmo que 0, não é ausente
    a.tensao_min_v = 0.0;
    EXPECT_EQ(a, b);
    a.tensao_max_v = 12.0;
    b.tensao_max_v = 12.5;
    EXPECT_NE(a, b);
}

TEST(BuscaDeFalhas, RotulosEDescricoes) {
    const char* rotulos[] = {"Faltaram pulsos", "Pulsos sumiram", "Pulso a mais",     "Pulso curto",  "Pulso longo",
                             "Fora do ritmo",   "Intervalo curto", "Intervalo longo", "Tensão baixa", "Tensão alta"};
    // The position in rotulos is the type number, so a new type needs its label added here in the
    // same place.
    for (int t = 0; t < nucleo::kTiposDeFalha; ++t) EXPECT_STREQ(nucleo::rotuloDaFalha(t), rotulos[t]);
    EXPECT_STREQ(nucleo::rotuloDaFalha(10), "");

    struct Caso {
        Falha falha;
        const char* texto;
    };
    // Fields left out keep the defaults of Falha. A row without referencia shows no "normal" part,
    // durations carry three significant digits, and voltages two decimals, so 14.256 becomes
    // 14,26. ateOFim leaves the text of type 7 unchanged.
    const Caso casos[] = {
        {{.tipo = 0, .valor = 0.0046, .referencia = 0.0023, .quantidade = 1}, "Faltou 1 pulso em 4,60 ms"},
        {{.tipo = 0, .valor = 0.008, .quantidade = 3}, "Faltaram 3 pulsos em 8,00 ms"},
        {{.tipo = 1, .valor = 0.0153}, "Sem pulsos por 15,3 ms"},
        {{.tipo = 2, .valor = 0.001, .referencia = 0.002}, "Pulso a mais"},
        {{.tipo = 3, .valor = 1e-4, .referencia = 2e-4}, "Pulso curto: 100 µs; normal 200 µs"},
        {{.tipo = 4, .valor = 3e-4}, "Pulso longo: 300 µs"},
        {{.tipo = 5, .valor = 5e-4, .referencia = 1e-3}, "Fora do ritmo: 500 µs; normal 1,00 ms"},
        {{.tipo = 6, .valor = 5e-4}, "Intervalo curto: 500 µs"},
        {{.tipo = 7, .valor = 2.5, .ateOFim = true}, "Intervalo longo: 2,50 s"},
        {{.tipo = 9, .extremo = 14.256}, "Tensão subiu a 14,26 A"},
    };
    for (const Caso& c : casos) EXPECT_EQ(nucleo::descreverFalha(c.falha, "A"), c.texto);
}

}  // namespace
