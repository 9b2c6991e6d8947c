// O teste da compressão relativa (tipo 9): o veredito é o da análise "Compressão relativa" do
// perfil sobre os mesmos valores, com a nota 0 levada a 2 e o que procurar quando um cilindro é fraco.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analise/perfil/analise_perfil.h"
#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "nucleo/tipo_analise.h"
#include "testes/guia/compressao_sintetica.h"
#include "testes/guia/resultado_impresso.h"

namespace {

using nucleo::ResultadoAnalise;
using nucleo::ResultadoGuia;
using Lista = std::vector<std::string>;

// One sample lasts 0.1 ms here, ten times longer than in the tests of the command lines.
constexpr double taxa = 10'000.0;
const nucleo::Escala escalaDaPinca{1.0, -16.0};  // 1 A por código; o código 16 lê 0 A
// Code 127 reads 0 V and code 227 reads 0.1 * 227 - 12.7 = 10 V, the two levels that entrada
// writes for the spark.
const nucleo::Escala escalaDaFaisca{0.1, -12.7};

// Expected only with nota 3. A cylinder slightly low, with nota 2, gets no list.
const Lista procurarFraco = {
    "Confirme com o manômetro de compressão no cilindro apontado, e compare com um vizinho bom.",
    "Pingue um pouco de óleo no cilindro e meça de novo: se a pressão subir, são os anéis; se não, válvula ou junta.",
    "Dois cilindros vizinhos fracos juntos apontam a junta do cabeçote entre eles.",
    "Todos fracos e parecidos: sincronismo da correia ou corrente fora do ponto."};

// A partida sintética com a pinça no CH3 e, se ligada, a faísca do cilindro 1 no CH4.
struct Partida {
    compressao_teste::Partida motor;
    bool faisca = true;
    bool interrompida = false;

    // Builds a new input on each call, so a test can change faisca or motor and call again without
    // touching an input it already holds.
    nucleo::EntradaGuia entrada() const {
        nucleo::EntradaGuia e;
        // The count comes from the firing order, so the two cannot disagree.
        e.motor.cilindros = static_cast<int>(motor.ordem.size());
        e.motor.ordem = motor.ordem;
        e.taxa = taxa;
        e.interrompida = interrompida;
        e.escalas[2] = escalaDaPinca;
        e.escalas[3] = escalaDaFaisca;
        for (std::size_t i = 0; i < motor.amostras(taxa); ++i) {
            bool centelha = false;
            const double amperes = motor.amperes(static_cast<double>(i) / taxa, &centelha);
            // The current is rounded to the nearest code, not truncated. It has to stay between
            // -16 A and 239 A, since the cast to 8 bits would wrap anything outside codes 0 to
            // 255.
            e.canais[2].push_back(static_cast<std::uint8_t>(std::lround(escalaDaPinca.codigo(amperes))));
            // Without the spark nothing is pushed, and the empty channel is what marks CH4 as off.
            if (faisca) e.canais[3].push_back(static_cast<std::uint8_t>(centelha ? 227 : 127));
        }
        return e;
    }
};

// A análise do perfil sobre os mesmos códigos levados à unidade, com a pinça em "A".
ResultadoAnalise analiseDoPerfil(const nucleo::EntradaGuia& e, int sinc) {
    nucleo::SeriesDosCanais series;
    // Only CH3 and CH4 are converted; the series of the first two channels stay empty.
    for (std::size_t c = 2; c < 4; ++c)
        for (const std::uint8_t codigo : e.canais[c]) series[c].push_back(e.escalas[c].valor(codigo));
    nucleo::AnalisePerfil a;
    a.tipo = nucleo::analiseCompressao;
    a.a = 2;
    a.b = 2;
    a.c = 3;
    a.motor = e.motor;
    // Index of the channel that holds the reference spark: 3 for CH4, or -1 to run without one.
    a.sinc = sinc;
    nucleo::UnidadesDosCanais unidades;
    unidades[2].push_back('A');
    return nucleo::analisarPerfil(a, series, e.taxa, unidades);
}

// Derives the guide's result from the profile analysis instead of repeating its texts. An
// interruption keeps the nota and the list but removes the conclusion: a weak cylinder still gives
// nota 3, with conclusivo false. Too little time has nota 0 in the analysis and becomes an
// inconclusive 2.
ResultadoGuia esperadoDa(const ResultadoAnalise& a, bool interrompida) {
    ResultadoGuia r;
    r.nota = a.nota == 0 ? 2 : a.nota;
    r.conclusivo = (a.nota == 1 || a.nota == 3) && !interrompida;
    r.resultado = a.titulo;
    r.explicacao = (interrompida ? "A captura foi interrompida durante o teste: repita para confirmar. " : "") + a.dica;
    if (a.nota == 3) r.procurar = procurarFraco;
    r.linhas = a.linhas;
    return r;
}

TEST(AvaliarCompressao, OVereditoDaAnaliseDoPerfil) {
    struct Caso {
        const char* nome;
        Partida partida;
        int notaDaAnalise;
        const char* titulo;
    };
    const Caso casos[] = {
        {"parecidos", {}, 1, "Compressões parecidas em todos os cilindros"},
        {"cilindro 3 fraco", {.motor = {.forca = {{3, 0.75}}}}, 3, "Cilindro 3 com compressão baixa (74% do maior)"},
        {"cilindro 3 um pouco abaixo", {.motor = {.forca = {{3, 0.85}}}}, 2, "Compressões parecidas em todos os cilindros"},
        {"fraco e interrompida", {.motor = {.forca = {{3, 0.75}}}, .interrompida = true}, 3,
         "Cilindro 3 com compressão baixa (74% do maior)"},
        {"parecidos e interrompida", {.interrompida = true}, 1, "Compressões parecidas em todos os cilindros"},
        {"sem a faísca", {.motor = {.forca = {{3, 0.75}}}, .faisca = false}, 3, "1 cilindro com compressão baixa"},
        {"pouco tempo", {.motor = {.girando = 0.2, .parado = 0.05}}, 0, "Pouco tempo na tela"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const nucleo::EntradaGuia e = c.partida.entrada();
        const ResultadoAnalise a = analiseDoPerfil(e, c.partida.faisca ? 3 : -1);
        // The analysis is pinned to a known nota and title first. Otherwise the guide and the
        // analysis could agree on a wrong answer and the comparison below would still pass.
        ASSERT_EQ(a.nota, c.notaDaAnalise) << testing::PrintToString(esperadoDa(a, false));
        EXPECT_EQ(a.titulo, c.titulo);
        // An empty hint would make the explanation comparison pass without checking any text.
        EXPECT_FALSE(a.dica.empty());
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaCompressao, e);
        EXPECT_EQ(r, esperadoDa(a, c.partida.interrompida));
        // Repeats the two effects of an interruption without going through esperadoDa, so a
        // mistake in that helper cannot hide them.
        if (c.partida.interrompida) {
            EXPECT_FALSE(r.conclusivo);
            EXPECT_TRUE(r.explicacao.starts_with("A captura foi interrompida durante o teste: repita para confirmar. "));
        }
    }
}

// Com o CH4, a análise numera os cilindros pela faísca; sem ele, roda sem a referência.
TEST(AvaliarCompressao, FaiscaDoCilindroUmSoComOCh4) {
    Partida p;
    p.motor.forca = {{3, 0.75}};
    const nucleo::EntradaGuia e = p.entrada();
    const ResultadoGuia com = nucleo::avaliarGuia(nucleo::guiaCompressao, e);
    EXPECT_EQ(com.linhas, analiseDoPerfil(e, 3).linhas);
    // Shows that the reference changes the rows for this input; without this, the equality above
    // would not prove that the guide used CH4.
    EXPECT_NE(com.linhas, analiseDoPerfil(e, -1).linhas);
    const auto temCiclosPelaFaisca = [](const ResultadoGuia& r) {
        for (const nucleo::LinhaResultado& l : r.linhas)
            if (l.item == "Ciclos medidos (pela faísca do cilindro 1)") return true;
        return false;
    };
    EXPECT_TRUE(temCiclosPelaFaisca(com));

    p.faisca = false;
    const ResultadoGuia sem = nucleo::avaliarGuia(nucleo::guiaCompressao, p.entrada());
    EXPECT_FALSE(temCiclosPelaFaisca(sem));
}

TEST(AvaliarCompressao, SemOSinalDaPinca) {
    ResultadoGuia esperado;
    esperado.resultado = "Sem o sinal da pinça";
    esperado.explicacao = "Ligue o CH3 com a pinça de corrente e repita.";
    // The missing clamp decides the verdict by itself: the result is the same with or without the
    // spark on CH4.
    for (bool faisca : {false, true}) {
        Partida p;
        p.faisca = faisca;
        nucleo::EntradaGuia e = p.entrada();
        // Emptied after the input is built, so the firing order, the scales and any spark stay as
        // in a normal run.
        e.canais[2].clear();
        EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaCompressao, e), esperado) << faisca;
    }
}

}  // namespace
