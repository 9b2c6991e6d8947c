// As ondinhas do comutador: a busca no espectro, as ondinhas uma a uma, as lâminas e o desenho por lâmina.
#include "guia/comutador_partida.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Serie = std::vector<double>;

// Position k of the spectrum stands for k times the band width, so a peak at index 100 with 10 Hz
// bands is 1,000 Hz. A result of 0 means nothing was found.
TEST(FrequenciaDoComutador, QuatroVezesAMedianaELimitesDaBusca) {
    // Faixas de 10 Hz, todas 1 menos as dadas.
    const auto somas = [](std::size_t faixas, std::initializer_list<std::pair<std::size_t, double>> picos) {
        // With nearly all bands at 1 the median is 1, so the peak heights in the table read
        // directly as multiples of the median.
        Serie s(faixas, 1.0);
        for (const auto& [k, v] : picos) s[k] = v;
        return s;
    };
    struct Caso {
        const char* nome;
        Serie somas;
        double taxa, esperado;
    };
    // The upper limits fit a search that stops before the smaller of an eighth of the rate and
    // 8,000 Hz: 40,000 / 8 = 5,000 leaves out index 500, while at 100 kSa/s the 8,000 Hz limit
    // applies. The last two rows do the same at the low end: 2,720 / 8 = 340 Hz leaves bands 30 to
    // 33, too few, and 2,800 / 8 = 350 Hz adds band 34.
    const Caso casos[] = {
        {"exatamente 4 vezes a mediana não acha", somas(1001, {{100, 4.0}}), 50'000, 0},
        {"acima de 4 vezes acha", somas(1001, {{100, 4.001}}), 50'000, 1000},
        {"abaixo de 300 Hz fica fora", somas(1001, {{29, 9.0}}), 50'000, 0},
        {"a primeira das maiores", somas(1001, {{100, 5.0}, {200, 5.0}}), 50'000, 1000},
        {"a 40 kSa/s a busca vai até antes de 5.000 Hz", somas(1001, {{500, 9.0}}), 40'000, 0},
        {"4.990 Hz a 40 kSa/s", somas(1001, {{499, 9.0}}), 40'000, 4990},
        {"5.000 Hz a 100 kSa/s", somas(1001, {{500, 9.0}}), 100'000, 5000},
        {"a 100 kSa/s até antes de 8.000 Hz", somas(1001, {{800, 9.0}}), 100'000, 0},
        {"7.990 Hz a 1 MSa/s", somas(1001, {{799, 9.0}}), 1'000'000, 7990},
        {"até a penúltima faixa", somas(500, {{499, 9.0}}), 100'000, 0},
        {"a penúltima", somas(500, {{498, 9.0}}), 100'000, 4980},
        {"busca de 4 faixas", somas(1001, {{32, 9.0}}), 2'720, 0},    // de 30 a 33
        {"busca de 5 faixas", somas(1001, {{32, 9.0}}), 2'800, 320},  // de 30 a 34
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(nucleo::frequenciaDoComutador(c.somas, 10.0, c.taxa), c.esperado) << c.nome;
    // A zero band width and an empty spectrum must also give 0 instead of dividing by zero or
    // reading a missing band.
    EXPECT_EQ(nucleo::frequenciaDoComutador(somas(1001, {{100, 9.0}}), 0.0, 50'000), 0.0);
    EXPECT_EQ(nucleo::frequenciaDoComutador({}, 10.0, 50'000), 0.0);
}

TEST(LamelasPelaCorrelacao, MenorDivisorComForca) {
    // Correlações de cada retardo 0..40, 0 menos as dadas.
    const auto correlacoes = [](std::initializer_list<std::pair<std::size_t, double>> dadas) {
        Serie c(41, 0.0);
        for (const auto& [retardo, v] : dadas) c[retardo] = v;
        return c;
    };
    struct Caso {
        const char* nome;
        Serie corr;
        int esperado;
    };
    // The strongest lag is chosen first, and a divisor of it wins when it reaches 0.85 of that
    // strength. With 0.9 at lag 24 the bar is 0.765, so 0.78 at lag 6 passes and 0.76 at lag 12
    // doesn't. Strength alone is not enough: 0.89 at lag 7 is ignored because 24 is not a multiple
    // of 7.
    const Caso casos[] = {
        {"24 com 12 a 0,85 dele", correlacoes({{24, 0.9}, {12, 0.765}}), 12},
        {"o 6 também chega", correlacoes({{24, 0.9}, {12, 0.8}, {6, 0.78}}), 6},
        {"12 abaixo de 0,85", correlacoes({{24, 0.9}, {12, 0.76}}), 24},
        {"o 7 não divide 24", correlacoes({{24, 0.9}, {7, 0.89}}), 24},
        {"o mais forte abaixo de 0,3", correlacoes({{12, 0.29}}), 0},
        {"o mais forte em 0,3", correlacoes({{12, 0.3}}), 12},
        {"o primeiro dos iguais", correlacoes({{15, 0.9}, {35, 0.9}}), 15},
        {"nenhuma", correlacoes({}), 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(nucleo::lamelasPelaCorrelacao(c.corr), c.esperado) << c.nome;
}

using Ondinhas = std::vector<nucleo::IntervaloOndinha>;

// n ondinhas válidas de 20 amostras; a altura segue a lâmina (n + primeira) % 12, com a 7 vezes ruim.
Ondinhas validas(std::size_t n, double ruim = 2.2, std::size_t primeira = 0) {
    Ondinhas o;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t lamina = (k + primeira) % 12;
        // The small sine gives each blade its own height, up to 4% off, so the pattern repeats
        // every 12 ripples even with ruim at 1.
        const double altura = (1.0 + 0.04 * std::sin(1.7 * lamina)) * (lamina == 7 ? ruim : 1.0);
        // The width wobbles by 0.1 around 20 samples at a pace unrelated to the 12 blades, so no
        // blade comes out clearly wider than the others.
        o.push_back({20.0 + 0.1 * std::sin(0.3 * k), altura, false, true});
    }
    return o;
}

// Takes a by value and returns it extended, so calls can be nested and the caller's list stays as
// it was.
Ondinhas juntar(Ondinhas a, const Ondinhas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MedirOndinhas, ContagensEFrequenciasDe20Validas) {
    const nucleo::IntervaloOndinha recortada{20.0, 1.0, true, false}, irregular{40.0, 1.0, false, false};
    nucleo::AnaliseCorrentePartida a;
    // One valid ripple short of 20: the counts are still filled in, but the frequencies and the
    // amplitude stay at 0.
    nucleo::medirOndinhas(juntar(validas(19), {recortada, irregular}), 50'000, a);
    EXPECT_EQ(a.intervalos, 21);
    EXPECT_EQ(a.intervalosValidos, 19);
    EXPECT_EQ(a.intervalosIrregulares, 1);  // a recortada não é válida nem irregular
    EXPECT_EQ(a.frequenciaMediana, 0.0);
    EXPECT_EQ(a.amplitudeComutador, 0.0);

    nucleo::AnaliseCorrentePartida b;
    Ondinhas vinte(20, {25.0, 3.0, false, true});
    // Two slow ripples are needed because the low frequency is read at index 1 of the sorted list.
    // With only one it would come out as 2,000 Hz. The single fast one sits at index 19, past the
    // index 18 used for the high frequency.
    vinte[0].intervalo = vinte[1].intervalo = 50.0;
    vinte[19].intervalo = 20.0;
    nucleo::medirOndinhas(vinte, 50'000, b);
    // 1.000, 1.000, 2.000 ... 2.000, 2.500 Hz: índices 10, trunc(19 x 0,05 + 0,5) = 1 e trunc(19 x 0,95 + 0,5) = 18.
    EXPECT_DOUBLE_EQ(b.frequenciaMediana, 2000.0);
    EXPECT_DOUBLE_EQ(b.frequenciaBaixa, 1000.0);
    EXPECT_DOUBLE_EQ(b.frequenciaAlta, 2000.0);
    EXPECT_DOUBLE_EQ(b.amplitudeComutador, 3.0);
}

TEST(MedirOndinhas, LaminasDe80SeguidasEDesenhoDe10Voltas) {
    struct Caso {
        const char* nome;
        Ondinhas ondinhas;
        int lamelas, voltas;
    };
    // Turns are whole groups of 12 ripples: 80 give 6, 108 give 9 and 120 give 10. The blade count
    // needs 80 ripples in a row, while the heights per blade and the odd blade wait for 10 turns,
    // so the middle rows have 12 blades but an empty drawing and -1.
    const Caso casos[] = {
        {"79 seguidas não contam", validas(79), 0, 0},
        {"80 contam", validas(80), 12, 6},
        {"9 voltas não publicam", validas(108), 12, 9},
        {"10 voltas publicam", validas(120), 12, 10},
    };
    for (const Caso& c : casos) {
        nucleo::AnaliseCorrentePartida a;
        nucleo::medirOndinhas(c.ondinhas, 50'000, a);
        EXPECT_EQ(a.lamelas, c.lamelas) << c.nome;
        EXPECT_EQ(a.voltas, c.voltas) << c.nome;
        EXPECT_EQ(a.alturaPorLamela.size(), c.voltas >= 10 ? 12u : 0u) << c.nome;
        EXPECT_EQ(a.lamelaDiferente, c.voltas >= 10 ? 7 : -1) << c.nome;
        if (c.lamelas > 0) {
            EXPECT_GT(a.correlacaoLamelas, 0.9) << c.nome;
        }
    }
}

TEST(MedirOndinhas, SequenciasAlinhadasPelaReferencia) {
    // Duas sequências de 7 voltas separadas por uma ondinha perdida, a segunda começando em outra
    // lâmina: o giro põe a lâmina ruim no lugar da referência (a primeira, com mais voltas nos empates).
    const nucleo::IntervaloOndinha perdida{40.0, 1.0, false, false};
    // 84 ripples are exactly 7 turns. The second run starts at blade 5, so the bad blade is at
    // position 2 there and at 7 in the first. Added up without turning the second run, the bad
    // blade would show up in two places.
    const Ondinhas o = juntar(juntar(validas(84), {perdida}), validas(84, 2.2, 5));
    nucleo::AnaliseCorrentePartida a;
    nucleo::medirOndinhas(o, 50'000, a);
    ASSERT_EQ(a.lamelas, 12);
    EXPECT_EQ(a.voltas, 14);
    EXPECT_EQ(a.lamelaDiferente, 7);
    double media = 0.0;  // a altura média da volta
    for (const nucleo::IntervaloOndinha& volta : validas(12)) media += volta.amplitude / 12.0;
    // The deviation is relative to the mean of the whole turn, the bad blade included. The
    // tolerance is tight because both runs repeat the same heights exactly.
    EXPECT_NEAR(a.desvioAltura, validas(12)[7].amplitude / media - 1.0, 1e-9);
    EXPECT_NEAR(a.desvioLargura, 0.0, 0.01);
}

TEST(PassosDeLamela, OndinhaPerdidaContaAsLaminasQueCobre) {
    const auto o = [](double intervalo, bool valido) {
        return nucleo::IntervaloOndinha{intervalo, 1.0, false, valido};
    };
    struct Caso {
        const char* nome;
        Ondinhas ondinhas;
        std::vector<double> passos;
    };
    // A lost ripple counts its width divided by the typical width T of the valid ones around it,
    // rounded, and at least 1. In the row with 10 before and 30 after, T is 20 and 40 samples
    // count 2. The ripples before alone would give 4, and those after alone 1. A valid ripple
    // counts 1 whatever its width, as the one of 90 samples shows, and with no valid neighbour
    // there is no T, so each counts 1.
    const Caso casos[] = {
        {"1,8 T entre válidas conta 2",
         {o(20, true), o(20, true), o(36, false), o(20, true), o(20, true)},
         {1, 1, 2, 1, 1}},
        {"2,5 T arredonda para 3", {o(20, true), o(50, false), o(20, true)}, {1, 3, 1}},
        {"duas antes e duas depois",
         {o(10, true), o(10, true), o(10, true), o(40, false), o(30, true), o(30, true), o(30, true)},
         {1, 1, 1, 2, 1, 1, 1}},
        {"uma antes e três depois",
         {o(10, true), o(60, false), o(30, true), o(30, true), o(30, true), o(90, true)},
         {1, 2, 1, 1, 1, 1}},
        {"curta demais conta 1", {o(20, true), o(4, false), o(20, true)}, {1, 1, 1}},
        {"sem válidas", {o(40, false), o(60, false)}, {1, 1}},
    };
    for (const Caso& c : casos) EXPECT_EQ(nucleo::passosDeLamela(c.ondinhas), c.passos) << c.nome;
}

// Uma ondinha de 1.000 Hz e 5 A sobre 100 A, a 50 kSa/s, em d amostras; recortes nos índices dados.
struct Janela {
    std::vector<float> correntes;
    std::vector<std::uint8_t> codigos;
};

Janela ondinha(std::size_t d, std::initializer_list<std::size_t> recortes = {}) {
    Janela j{std::vector<float>(d), std::vector<std::uint8_t>(d, 128)};
    for (std::size_t i = 0; i < d; ++i)
        j.correntes[i] = static_cast<float>(100.0 + 5.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / 50'000.0));
    // Only the code goes to the top of the scale and the current keeps its clean sine, so a window
    // can be rejected only through the codes.
    for (const std::size_t i : recortes) j.codigos[i] = 255;
    return j;
}

TEST(AnalisarComutador, DoisEspectrosNoMinimo) {
    constexpr std::size_t w = 2'500;  // 50 ms a 50 kSa/s
    struct Caso {
        const char* nome;
        Janela janela;
        bool acha;
    };
    // Lengths are in windows of W: 3 W leaves room for one spectrum, 4 W for two and 6 W for four.
    // Two unclipped ones are the minimum, so losing two of four still finds the ripple and losing
    // three doesn't.
    const Caso casos[] = {
        {"menos de 3 janelas", ondinha(3 * w - 1), false},
        {"só uma janela", ondinha(3 * w), false},
        {"duas janelas", ondinha(4 * w), true},
        // Janelas em W, 2W, 3W e 4W; o recorte em 2,1 W tira as duas primeiras, o de 4,9 W a última.
        {"todas recortadas menos uma", ondinha(6 * w, {21 * w / 10, 49 * w / 10}), false},
        {"duas sem recorte", ondinha(6 * w, {21 * w / 10}), true},
    };
    for (const Caso& c : casos) {
        nucleo::AnaliseCorrentePartida a;
        const nucleo::TabelaDePosicoes t =
            nucleo::analisarComutador({c.janela.correntes, c.janela.codigos, 50'000, 1'000, {}}, a);
        if (!c.acha) {
            EXPECT_EQ(a.frequenciaComutador, 0.0) << c.nome;
            EXPECT_TRUE(t.tempos.empty()) << c.nome;
            // The checks below read the first times of the table, which is empty here.
            continue;
        }
        // The frequency is only as fine as the spectrum: a band of 50,000 / 8,192 is about 6.1 Hz,
        // so the true value may be up to half of that away.
        EXPECT_NEAR(a.frequenciaComutador, 1000.0, 50'000.0 / 8192.0 / 2.0) << c.nome;
        // Uma subida por ciclo, contada a partir da amostra 1.000 do trecho.
        ASSERT_GE(t.tempos.size(), 2u) << c.nome;
        EXPECT_NEAR(t.tempos[1] - t.tempos[0], 0.001, 1e-5) << c.nome;
        // Times count from the start of the stretch and not from the sample where the search
        // begins, so the first rise comes after 0.02 s.
        EXPECT_GT(t.tempos[0], 1'000.0 / 50'000.0) << c.nome;
        // Positions start at 0 and go up by one per rise, so the last equals the count less one. A
        // skipped or doubled ripple would break this.
        EXPECT_EQ(t.posicoes.back(), static_cast<double>(t.posicoes.size() - 1)) << c.nome;
    }
}

}  // namespace
