// Análises das redes: CAN, LIN, linha K e MUT-II.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "aquisicao/demo_barramentos.h"
#include "nucleo/medidas_canal.h"
#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

using Serie = std::vector<double>;

// CAN-H e CAN-L de uma sequência de bits (0 dominante) com os níveis dados.
struct ParCan {
    // Both series share the sampling instants: the same index in h and l is the same moment on the
    // bus.
    Serie h;
    Serie l;
};

// dominanteEm receives the time in seconds and is evaluated separately for each wire, so it must
// depend on the time alone; a predicate that kept state could give CAN-H and CAN-L different bits.
// The default levels are 2,5 V at rest on both wires, with H rising to 3,5 V and L falling to 1,5
// V.
template <typename Nivel>
ParCan parCan(Nivel dominanteEm, double segundos, double taxa, double hParado = 2.5, double hAtivo = 3.5,
              double lParado = 2.5, double lAtivo = 1.5) {
    ParCan p;
    p.h = amostrar(segundos, taxa, [&](double t) { return dominanteEm(t) ? hAtivo : hParado; });
    p.l = amostrar(segundos, taxa, [&](double t) { return dominanteEm(t) ? lAtivo : lParado; });
    return p;
}

// Turns the demo's logic level into the predicate parCan expects, where true means dominant.
bool dominanteNaDemo(double t) { return aquisicao::nivelCan(t) == 0; }

// Bits pseudoaleatórios a uma taxa qualquer (corridas de 1 bit na metade das vezes).
struct BitsSorteados {
    double bitsPorSegundo;
    bool operator()(double t) const {
        // Truncation gives the bit number, so every sample within a bit gets the same answer. The
        // time must not be negative.
        auto i = static_cast<std::uint32_t>(t * bitsPorSegundo);
        // The mixing uses only the bit number and unsigned arithmetic, which wraps in a defined
        // way. The sequence is therefore the same on each run and for both wires.
        i = (i ^ 61u) ^ (i >> 16);
        i *= 9u;
        i ^= i >> 4;
        i *= 0x27D4EB2Du;
        i ^= i >> 15;
        return (i & 1u) != 0;
    }
};

// CAN-H goes in as the main series and CAN-L as the second one; swapping them would exchange the
// rows.
ResultadoAnalise can(const ParCan& p, double taxa) { return analisarTipo(nucleo::analiseCan, p.h, taxa, "V", p.l); }

TEST(AnaliseCan, DemonstracaoA10MSsENiveisNormais) {
    // At 500 kbit/s and 10 MS/s there are 20 samples per bit, enough for the tip about edges to
    // stay away.
    const ResultadoAnalise r = can(parCan(dominanteNaDemo, 2e-3, 10e6), 10e6);
    EXPECT_EQ(r.titulo, "Níveis de CAN normais");
    EXPECT_EQ(itens(r), (std::vector<std::string>{"CAN-H parado", "CAN-H ativo", "CAN-L parado", "CAN-L ativo",
                                                  "Diferença com bit ativo", "Velocidade da rede (aprox.)"}));
    EXPECT_EQ(linha(r, "CAN-H ativo")->medido, "3,50 V");
    EXPECT_EQ(linha(r, "CAN-L ativo")->medido, "1,50 V");
    EXPECT_EQ(linha(r, "Diferença com bit ativo")->medido, "2,00 V");
    EXPECT_EQ(linha(r, "Velocidade da rede (aprox.)")->medido, "500 kbit/s");
    EXPECT_EQ(linha(r, "Velocidade da rede (aprox.)")->esperado, "500 kbit/s é o mais comum no motor");
    // The speed is information only: its grade of 0 leaves the overall 1 to the level rows.
    EXPECT_EQ(linha(r, "Velocidade da rede (aprox.)")->nota, 0);
    EXPECT_EQ(r.nota, 1);
    EXPECT_TRUE(r.dica.empty());
    // A 1 MS/s são 2 amostras por bit.
    EXPECT_EQ(can(parCan(dominanteNaDemo, 4e-3, 1e6), 1e6).dica,
              "Poucas amostras por bit para julgar a forma das bordas (tempo de subida, degraus). As mensagens "
              "continuam sendo lidas abaixo.");
}

TEST(AnaliseCan, RedeParada) {
    // With neither wire moving there are no active levels to judge, so a single row shows both
    // voltages.
    const ResultadoAnalise r = can({Serie(1000, 2.5), Serie(1000, 2.5)}, 1e6);
    EXPECT_EQ(r.titulo, "Sem mensagens na rede");
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0].item, "CAN-H / CAN-L");
    EXPECT_EQ(r.linhas[0].medido, "2,50 V / 2,50 V");
    EXPECT_EQ(r.linhas[0].esperado, "2,5 V parados, pulsando com mensagens");
    EXPECT_EQ(r.nota, 3);
    EXPECT_EQ(r.dica, "Ligue a chave. Se os dois ficam parados em 2,5 V, ninguém está falando na rede.");
    // Só o CAN-L parado: as linhas de nível aparecem.
    ParCan p = parCan(dominanteNaDemo, 2e-3, 10e6);
    // Flattens CAN-L but keeps its length, so it still pairs with a CAN-H that goes on pulsing.
    p.l.assign(p.l.size(), 2.5);
    const ResultadoAnalise soL = can(p, 10e6);
    EXPECT_EQ(linha(soL, "CAN-L ativo")->nota, 3);
    EXPECT_EQ(soL.titulo, "Nível fora do normal: procure curto ou fio aberto");
}

// Cinco amostras no nível parado, cinco no ativo e seis soltas entre eles: os níveis de
// medirSerie saem exatamente os dois valores (a média de cinco cópias é exata).
Serie dosNiveis(double parado, double ativo) {
    Serie v;
    for (int i = 0; i < 5; ++i) {
        v.push_back(parado);
        v.push_back(ativo);
    }
    // These six bring the series to 16 samples and stay away from both ends, so they do not
    // disturb the two groups of equal values. The formula also works downwards: for CAN-L, from
    // 2,8 V to 1,0 V, f = 0,15 gives 2,53 V.
    for (const double f : {0.15, 0.25, 0.35, 0.65, 0.75, 0.85}) v.push_back(parado + f * (ativo - parado));
    return v;
}

TEST(AnaliseCan, BordasDasJanelasDeNivel) {
    // H parado, H ativo, L parado, L ativo; a diferença é H ativo - L ativo.
    struct Caso {
        std::tuple<double, double, double, double> niveis;
        // Grades in row order: the four levels as listed above, then the difference.
        std::vector<int> notas;
    };
    // The limits themselves are accepted: 2,2 to 2,8 V at rest, 3,1 to 4,0 V for active H and 1,0
    // to 1,9 V for active L. Values 0,01 or 0,02 V outside fail. The difference is judged on its
    // own: in the fourth case all levels fail, yet 3,09 - 0,99 = 2,10 V passes, and in the last
    // one only the difference fails.
    const Caso casos[] = {
        {{2.2, 4.0, 2.8, 1.0}, {1, 1, 1, 1, 1}},  // diferença 3,0
        {{2.8, 3.1, 2.2, 1.6}, {1, 1, 1, 1, 1}},  // diferença 1,5
        {{2.5, 3.5, 2.5, 1.9}, {1, 1, 1, 1, 1}},
        {{2.19, 3.09, 2.81, 0.99}, {3, 3, 3, 3, 1}},
        {{2.5, 4.01, 2.5, 1.92}, {1, 3, 1, 3, 1}},
        {{2.5, 3.2, 2.5, 1.75}, {1, 1, 1, 1, 3}},  // diferença 1,45
    };
    for (const Caso& c : casos) {
        const auto [hp, ha, lp, la] = c.niveis;
        SCOPED_TRACE(std::to_string(hp) + " " + std::to_string(ha) + " " + std::to_string(lp) + " " +
                     std::to_string(la));
        const ParCan p{dosNiveis(hp, ha), dosNiveis(lp, la)};
        // Measures the series first, so that a change in how levels are extracted stops the test
        // here instead of looking like a wrong window.
        const nucleo::MedidasCanal h = nucleo::medirSerie(p.h, 1e6);
        const nucleo::MedidasCanal l = nucleo::medirSerie(p.l, 1e6);
        ASSERT_EQ(h.nivelBaixo, hp);
        ASSERT_EQ(h.nivelAlto, ha);
        // CAN-L is inverted: its resting level is the high one and its active level the low one.
        ASSERT_EQ(l.nivelAlto, lp);
        ASSERT_EQ(l.nivelBaixo, la);
        const ResultadoAnalise r = can(p, 1e6);
        ASSERT_GE(r.linhas.size(), 5u);
        std::vector<int> notas;
        // Only the five level rows are compared; a speed row may follow them and is not part of
        // this test.
        for (std::size_t i = 0; i < 5; ++i) notas.push_back(r.linhas[i].nota);
        EXPECT_EQ(notas, c.notas);
        EXPECT_EQ(r.titulo, c.notas == std::vector<int>(5, 1) ? "Níveis de CAN normais"
                                                               : "Nível fora do normal: procure curto ou fio aberto");
    }
}

TEST(AnaliseCan, VelocidadeEncaixadaNasNominais) {
    struct Caso {
        const char* nome;
        double bitsPorSegundo;
        double taxa;
        const char* mostrada;
    };
    // The first and last cases have about 20 and 80 samples per bit; the three in the middle have
    // exactly 2. Among those, 950 k is close enough to be shown as 1 M, while 650 k is shown as it
    // was estimated.
    const Caso casos[] = {
        {"498 k vira 500 k", 498000.0, 10e6, "500 kbit/s"},
        // Sem taxa reconhecida (2 amostras por bit) vale a estimativa pelas corridas mais
        // curtas, encaixada só quando perto de uma nominal; a lista de reserva não tem 800 k.
        {"longe de todas fica a estimativa", 650000.0, 1.3e6, "650 kbit/s"},
        {"800 k pela reserva", 800000.0, 1.6e6, "800 kbit/s"},
        {"1 M pela reserva", 950000.0, 1.9e6, "1,00 Mbit/s"},
        {"125 k", 125000.0, 10e6, "125 kbit/s"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case lasts 400 bits whatever its speed; at 650 kbit/s that is about 0,6 ms or 800
        // samples.
        const ResultadoAnalise r = can(parCan(BitsSorteados{c.bitsPorSegundo}, 400.0 / c.bitsPorSegundo, c.taxa), c.taxa);
        ASSERT_NE(linha(r, "Velocidade da rede (aprox.)"), nullptr);
        EXPECT_EQ(linha(r, "Velocidade da rede (aprox.)")->medido, c.mostrada);
    }
}

TEST(AnaliseLin, DemonstracaoEFioParado) {
    constexpr double taxa = 200e3;
    // At 200 kS/s a 19,2 kbit/s bit takes about 10 samples.
    const Serie lin = amostrar(0.05, taxa, [](double t) { return aquisicao::nivelLin(t, false) == 1 ? 12.4 : 0.9; });
    const ResultadoAnalise r = analisarTipo(nucleo::analiseLin, lin, taxa);
    EXPECT_EQ(r.titulo, "Níveis de LIN normais");
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Nível parado (alto)", "Nível ativo (baixo)", "Velocidade (aprox.)"}));
    EXPECT_EQ(linha(r, "Nível parado (alto)")->medido, "12,4 V");
    EXPECT_EQ(linha(r, "Nível ativo (baixo)")->medido, "0,9 V");
    EXPECT_EQ(linha(r, "Velocidade (aprox.)")->medido, "19,2 kbit/s");
    EXPECT_EQ(linha(r, "Velocidade (aprox.)")->esperado, "19,2 kbit/s é o mais comum");
    EXPECT_EQ(r.nota, 1);
    EXPECT_TRUE(r.dica.empty());

    // Variação de exatamente 1 V ainda é analisada; abaixo dela o fio está parado.
    const Serie umVolt = quadrada(1000.0, 0.5, 11.0, 12.0, 0.02, taxa);
    EXPECT_EQ(analisarTipo(nucleo::analiseLin, umVolt, taxa).titulo, "Nível de LIN fora do normal");
    // A still wire is only doubtful when it rests high enough: 8,5 V gives 2, but 8,0 V already
    // counts as a fault, just like 2,0 V.
    for (const auto& [media, nota] : {std::pair{8.0, 3}, {8.5, 2}, {2.0, 3}}) {
        SCOPED_TRACE(media);
        const ResultadoAnalise p = analisarTipo(nucleo::analiseLin, Serie(1000, media), taxa);
        EXPECT_EQ(p.titulo, "Sem mensagens no fio LIN");
        ASSERT_EQ(p.linhas.size(), 1u);
        EXPECT_EQ(p.linhas[0].item, "Nível");
        EXPECT_EQ(p.linhas[0].esperado, "perto da bateria, com pulsos até perto de 0 V");
        EXPECT_EQ(p.linhas[0].nota, nota);
        EXPECT_TRUE(p.dica.empty());
    }
}

TEST(AnaliseLinhaK, KwpEMutIIMudamSoADicaEOEsperadoDaVelocidade) {
    constexpr double taxa = 250e3;
    struct Caso {
        int tipo;
        bool variante;
        // Start of the captured stretch on the demo's own clock; the signal is sampled from t0 to
        // t0 + 0,3 s.
        double t0;
        const char* velocidade;
        const char* esperado;
        const char* dica;
    };
    // Both types must give the same titles and rows. At 250 kS/s a bit has about 24 samples at
    // 10,4 kbit/s and 16 at 15,6 kbit/s.
    const Caso casos[] = {
        {nucleo::analiseLinhaK, false, 0.3, "10,4 kbit/s", "10,4 kbit/s é o mais comum",
         "A central só fala quando o scanner pergunta. Ligue o scanner e peça dados."},
        {nucleo::analiseMut, true, 2.3, "15,6 kbit/s", "15,6 kbit/s na MUT-II",
         "A central só responde depois do init de 5 baud e com o pino 1 do conector aterrado. Ligue o scanner e "
         "peça dados."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const Serie k = amostrar(0.3, taxa, [&](double t) {
            return aquisicao::nivelLinhaK(c.t0 + t, c.variante) == 1 ? 12.2 : 1.1;
        });
        const ResultadoAnalise r = analisarTipo(c.tipo, k, taxa);
        EXPECT_EQ(r.titulo, "Níveis do fio K normais");
        EXPECT_EQ(itens(r), (std::vector<std::string>{"Nível parado (alto)", "Nível ativo (baixo)", "Velocidade"}));
        EXPECT_EQ(linha(r, "Velocidade")->medido, c.velocidade);
        EXPECT_EQ(linha(r, "Velocidade")->esperado, c.esperado);
        // The tip about the scanner belongs to a silent wire, so it must be empty while there is
        // traffic.
        EXPECT_TRUE(r.dica.empty());

        const ResultadoAnalise parado = analisarTipo(c.tipo, Serie(1000, 12.0), taxa);
        EXPECT_EQ(parado.titulo, "Sem conversa no fio K");
        ASSERT_EQ(parado.linhas.size(), 1u);
        EXPECT_EQ(parado.linhas[0].esperado, "perto da bateria, com bytes até perto de 0 V");
        // Silence at battery level is doubtful and not a fault, since the wire rests high when
        // nobody is talking.
        EXPECT_EQ(parado.linhas[0].nota, 2);
        EXPECT_EQ(parado.dica, c.dica);
    }
    // Sem velocidade reconhecida ficam só as linhas de nível; baixo alto demais é defeito.
    const ResultadoAnalise lento = analisarTipo(nucleo::analiseLinhaK, quadrada(10.0, 0.5, 3.0, 12.0, 0.5, taxa), taxa);
    EXPECT_EQ(itens(lento), (std::vector<std::string>{"Nível parado (alto)", "Nível ativo (baixo)"}));
    EXPECT_EQ(linha(lento, "Nível ativo (baixo)")->nota, 3);
    EXPECT_EQ(lento.titulo, "Nível do fio K fora do normal");
}

}  // namespace
