/*
 * Checks what surrounds every profile analysis: the empty result for type 0, the demand for enough
 * samples on the channels used, the fallback verdict, the overall grade and the table of names.
 * The helpers build a profile and constant series, and analisar sends them through the public
 * entry point, so the tests look at the result's frame and not at signal quality.
 */
#include <gtest/gtest.h>

#include "analise/perfil/analise_perfil.h"
#include "nucleo/resultado_analise.h"

using nucleo::AnalisePerfil;
using nucleo::ResultadoAnalise;
using nucleo::SeriesDosCanais;

namespace {

AnalisePerfil analiseDo(int tipo, int a = 0, int b = 1, int c = 2) {
    AnalisePerfil p;
    p.tipo = tipo;
    p.a = a;
    p.b = b;
    p.c = c;
    return p;
}

// The lengths go to the channels in order, and channels without an entry stay empty, which stands
// for a channel that is off.
SeriesDosCanais canais(std::initializer_list<std::size_t> tamanhos) {
    SeriesDosCanais s;
    std::size_t k = 0;
    for (const std::size_t n : tamanhos) s[k++].assign(n, 1.0);
    return s;
}

// The rate is fixed and the units are left empty, since no expectation here depends on them.
ResultadoAnalise analisar(const AnalisePerfil& p, const SeriesDosCanais& s) {
    return nucleo::analisarPerfil(p, s, 1000.0, {});
}

TEST(MolduraDaAnalise, TipoZeroVoltaVazioMesmoSemAmostras) {
    const ResultadoAnalise r = analisar(analiseDo(0), {});
    EXPECT_EQ(r.tipo, 0);
    EXPECT_EQ(r.nota, 0);
    EXPECT_TRUE(r.titulo.empty());
    EXPECT_TRUE(r.dica.empty());
    EXPECT_TRUE(r.linhas.empty());
    EXPECT_EQ(r.calombo, -1.0);
}

struct CasoCanais {
    AnalisePerfil analise;
    SeriesDosCanais series;
    const char* dica;  // nula: os canais bastam
};

TEST(MolduraDaAnalise, CanaisExigidosEADicaComOsCanaisLidos) {
    // Sixteen samples are enough and 15 are not. The hint names the whole set of channels the type
    // needs, not just the missing one. Indexes are clamped to 0..3, so a = 7 reads CH4 and a = -2
    // reads CH1.
    const CasoCanais casos[] = {
        {analiseDo(6, 0, 1), canais({16, 0}), "Canais usados: CH1, CH2."},
        {analiseDo(6, 0, 1), canais({16, 16}), nullptr},
        {analiseDo(12, 0, 1, 2), canais({16, 16, 15}), "Canais usados: CH1, CH2, CH3."},
        {analiseDo(8, 2, 3), canais({16, 16, 0, 16}), "Canais usados: CH3, CH4."},
        {analiseDo(1, 0), canais({15}), "Canais usados: CH1."},
        {analiseDo(11, 0, 1, 2), canais({16}), nullptr},  // as fases não conferem b e c
        // o índice fora da faixa lê o canal da ponta, e a dica diz esse canal
        {analiseDo(1, 7), canais({16, 16, 16, 0}), "Canais usados: CH4."},
        {analiseDo(1, 7), canais({0, 0, 0, 16}), nullptr},
        {analiseDo(6, -2, 9), canais({16, 16, 16, 0}), "Canais usados: CH1, CH4."},
        {analiseDo(1, -2), canais({16}), nullptr},
    };
    for (const CasoCanais& c : casos) {
        const ResultadoAnalise r = analisar(c.analise, c.series);
        SCOPED_TRACE(testing::Message() << "tipo " << c.analise.tipo << " a " << c.analise.a);
        EXPECT_EQ(r.tipo, c.analise.tipo);
        if (c.dica) {
            EXPECT_EQ(r.nota, 2);
            EXPECT_EQ(r.titulo, "Ligue os canais que esta análise usa");
            EXPECT_EQ(r.dica, c.dica);
            EXPECT_TRUE(r.linhas.empty());
        } else {
            // A constant series may get any verdict from the analysis itself, so the test just
            // rules out the request for channels.
            EXPECT_NE(r.titulo, "Ligue os canais que esta análise usa");
        }
    }
}

TEST(MolduraDaAnalise, TipoDesconhecidoCaiNoSemVeredito) {
    // 22 is the first number past the table; 99 and -1 lie further out on each side. The 100
    // samples get past the channel check, so the fallback is what answers, and the result keeps
    // the type asked for.
    for (const int tipo : {22, 99, -1}) {
        const ResultadoAnalise r = analisar(analiseDo(tipo), canais({100}));
        EXPECT_EQ(r.tipo, tipo);
        EXPECT_EQ(r.nota, 2);
        EXPECT_EQ(r.titulo, "Não consegui analisar este trecho");
        EXPECT_EQ(r.dica, "Confira o tempo na tela e se o sinal é o que o perfil espera.");
    }
}

TEST(ResultadoAnalise, NotaEAPiorLinhaEZeroNuncaSobe) {
    ResultadoAnalise r;
    // The worst grade comes third and a milder one follows, so keeping the last grade instead of
    // the highest would fail. The lines stay in the order they were added.
    for (const int nota : {1, 0, 3, 2}) r.adicionar(nota, "item", "medido", "");
    EXPECT_EQ(r.nota, 3);
    ASSERT_EQ(r.linhas.size(), 4u);
    EXPECT_EQ(r.linhas[2].nota, 3);

    ResultadoAnalise so;
    so.adicionar(0, "a", "b", "c");
    so.adicionar(0, "d", "e", "f");
    EXPECT_EQ(so.nota, 0);
}

TEST(NomeDaAnalise, TabelaEForaDaFaixa) {
    EXPECT_STREQ(nucleo::nomeDaAnalise(0), "Nenhuma");
    EXPECT_STREQ(nucleo::nomeDaAnalise(2), "Comando PWM");
    EXPECT_STREQ(nucleo::nomeDaAnalise(11), "Fases do gerador");
    EXPECT_STREQ(nucleo::nomeDaAnalise(21), "Mitsubishi MUT-II");
    // Both ends outside the table give the same text as entry 0, so a type read from elsewhere can
    // be named without a check first.
    EXPECT_STREQ(nucleo::nomeDaAnalise(22), "Nenhuma");
    EXPECT_STREQ(nucleo::nomeDaAnalise(-3), "Nenhuma");
}

}  // namespace
