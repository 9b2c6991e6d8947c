/*
 * Checks the detector of command pulses and the verdicts built on it, using lines of 8-bit codes
 * drawn in memory. Helpers paint stretches over a resting level; the detector tests pass these
 * lines straight to detectarPulsosDeComando, while the verdict tests put them on CH3 and CH4
 * beside a synthetic crankshaft on CH2 and call avaliarGuia. Expected results are compared with
 * their full texts, so one changed word in a message fails here. The instant of the result is
 * zeroed before that comparison and has a test of its own. The shared constants are read-only, so
 * no test depends on another having run.
 */
#include "guia/avaliar_comando.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/guia/resultado_impresso.h"

using nucleo::EntradaGuia;
using nucleo::LinhaResultado;
using nucleo::PulsosDeComando;
using nucleo::ResultadoGuia;
using Codigos = std::vector<std::uint8_t>;
using Lista = std::vector<std::string>;

namespace {

// One sample lasts 10 µs at this rate, so 100 samples make 1 ms. Dividing a position by 100,000
// gives its time: a stretch that starts at sample 5000 begins at 0.05 s.
constexpr double taxa = 100'000.0;
const nucleo::Escala escalaDaLinha{0.1, -1.0};  // código 10: 0 V
// Each code is the voltage plus 1, times 10: code 130 reads 0.1 * 130 - 1 = 12.0 V and code 14
// reads 0.4 V. Type A rests at 12 V and is active near 0 V; type B rests at 0 V and is active at 5
// V. In type A, 4 V belongs to neither level.
constexpr std::uint8_t em12V = 130, em0V4 = 14, em0V = 10, em5V = 60, em0V5 = 15, em1V5 = 25, em4V = 50;

// Uma linha parada no código base, com trechos {primeira amostra, amostras} no código dado.
struct Trecho {
    // Both are counts of samples, not times. inicio must not lie past the end of the line, because
    // linha clamps only the end of a stretch.
    std::size_t inicio, amostras;
    std::uint8_t codigo;
};
// Stretches are painted in the order given, so a later one overwrites an earlier one where they
// overlap. The case with 4 V in the middle relies on this: 300 samples of 0.4 V from 5000, then 50
// of them repainted at 4 V from 5100.
Codigos linha(std::size_t n, std::uint8_t base, const std::vector<Trecho>& trechos = {}) {
    Codigos v(n, base);
    // The end is cut at n, so a stretch that asks for more samples than remain just runs to the
    // end of the line.
    for (const Trecho& t : trechos)
        std::fill(v.begin() + static_cast<std::ptrdiff_t>(t.inicio),
                  v.begin() + static_cast<std::ptrdiff_t>(std::min(n, t.inicio + t.amostras)), t.codigo);
    return v;
}

// Pulsos de 3 ms a cada 120 ms (duas voltas a 1000 rpm) desde 50 ms: 8 em 1 s; tirando os de
// índice dado.
Codigos pulsosRegulares(std::uint8_t repouso, std::uint8_t ativo, const std::vector<std::size_t>& sem = {}) {
    std::vector<Trecho> pulsos;
    // The last pulse starts at 5000 + 12,000 * 7 = 89,000 and ends at 89,300, so the line is back
    // at rest before its end and the eighth pulse is complete. Skipping an index leaves a gap
    // without moving the others: without index 4, the neighbours at 0.41 s and 0.65 s are 240 ms
    // apart.
    for (std::size_t k = 0; k < 8; ++k)
        if (std::find(sem.begin(), sem.end(), k) == sem.end()) pulsos.push_back({5000 + 12'000 * k, 300, ativo});
    return linha(100'000, repouso, pulsos);
}

// Fixes the rate and the scale for the detector tests. The default is type A, which rests high and
// pulses low; the type B cases pass false.
PulsosDeComando detectar(const Codigos& v, bool tipoA = true) {
    return nucleo::detectarPulsosDeComando(v, taxa, escalaDaLinha, tipoA);
}

// Start times are enough to tell which stretches were accepted, and comparing the whole vector
// also catches an extra pulse.
std::vector<double> inicios(const PulsosDeComando& p) {
    std::vector<double> t;
    for (const nucleo::PulsoDeComando& pulso : p.pulsos) t.push_back(pulso.inicio);
    return t;
}

// ---- Detector ----

TEST(DetectarPulsosDeComando, LarguraDe0v1a60msInclusive) {
    // The low stretches last 0.1 ms, 60 ms and 61 ms. The first two sit exactly on the limits and
    // are kept; the third is just over and is dropped.
    const PulsosDeComando p =
        detectar(linha(50'000, em12V, {{1000, 10, em0V4}, {10'000, 6000, em0V4}, {30'000, 6100, em0V4}}));
    EXPECT_EQ(p.situacao, nucleo::comandoComPulsos);
    ASSERT_EQ(p.pulsos.size(), 2u);
    EXPECT_EQ(inicios(p), (std::vector<double>{0.01, 0.1}));
    EXPECT_EQ(p.larguraMinima, 0.0001);
    EXPECT_EQ(p.larguraMaxima, 0.06);
    // With an even number of widths the expected median is the upper of the two middle ones, not
    // their average: of 0.1 ms and 60 ms it is 60 ms.
    EXPECT_EQ(p.larguraMediana, 0.06);
    // Intervals run from start to start: 0.1 - 0.01 = 0.09 s.
    EXPECT_DOUBLE_EQ(p.intervaloMediano, 0.09);
    EXPECT_EQ(p.intervalosLongos, 0);
    EXPECT_DOUBLE_EQ(p.nivelRepouso, 12.0);
    EXPECT_DOUBLE_EQ(p.nivelAtivo, 0.4);
    // The mean covers the whole line, including the stretch rejected as a pulse: 10 + 6000 + 6100
    // = 12,110 samples at 0.4 V and the rest at 12 V, about 9.19 V.
    EXPECT_NEAR(p.media, (12.0 * (50'000 - 12'110) + 0.4 * 12'110) / 50'000, 1e-9);

    // Só pulsos de 61 ms: nenhum pulso, a linha só mudou de nível.
    const PulsosDeComando longos = detectar(linha(100'000, em12V, {{0, 6100, em0V4}, {30'000, 6100, em0V4}}));
    // The line is low for 12,200 of 100,000 samples, so 87.8 % is at rest. That is too little to
    // count as parked, but both levels together cover the whole line, which makes it a change of
    // level.
    EXPECT_TRUE(longos.pulsos.empty());
    EXPECT_EQ(longos.situacao, nucleo::comandoMudouDeNivel);
    // Zero here means that nothing was measured, not a pulse of zero width.
    EXPECT_EQ(longos.larguraMediana, 0.0);
    EXPECT_EQ(longos.intervaloMediano, 0.0);
}

// The detector has to carry the last defined level, rest or active, across undefined samples. Each
// case disturbs one end of that path, and except in the row that only drops to 4 V, an ordinary
// pulse remains to show that detection still works around the disturbance.
TEST(DetectarPulsosDeComando, SoOPulsoQueSaiDoRepousoEVoltaAEle) {
    struct Caso {
        const char* nome;
        Codigos codigos;
        std::vector<double> inicios;
    };
    // In the last row nothing defined comes before sample 5000, so that low stretch is lost. Its
    // return to 12 V at 5300 still supplies the rest that the pulse at 0.1 s needs.
    const Caso casos[] = {
        // Ativo desde o começo e ativo no fim: só os dois do meio.
        {"nas pontas",
         linha(20'000, em12V, {{0, 200, em0V4}, {5000, 300, em0V4}, {10'000, 300, em0V4}, {19'800, 200, em0V4}}),
         {0.05, 0.1}},
        // Uma queda de 12 V para 4 V e de volta não é pulso.
        {"até 4 V", linha(20'000, em12V, {{5000, 300, em4V}, {10'000, 300, em4V}}), {}},
        // O nível indefinido no meio nem termina o pulso nem o abre de novo.
        {"4 V no meio", linha(20'000, em12V, {{5000, 300, em0V4}, {5100, 50, em4V}, {10'000, 300, em0V4}}),
         {0.05, 0.1}},
        // Do repouso a 4 V e daí ao ativo: o último nível definido antes dele foi o repouso.
        {"passa por 4 V", linha(20'000, em12V, {{4950, 50, em4V}, {5000, 300, em0V4}, {10'000, 300, em0V4}}),
         {0.05, 0.1}},
        // O último fecha nas cinco amostras depois do último bloco de oito.
        {"fecha no fim", linha(20'005, em12V, {{5000, 300, em0V4}, {19'990, 12, em0V4}}), {0.05, 0.1999}},
        // Começa indefinido: o primeiro pulso não veio do repouso.
        {"começa em 4 V", linha(20'000, em12V, {{0, 5000, em4V}, {5000, 300, em0V4}, {10'000, 300, em0V4}}), {0.1}},
    };
    for (const Caso& c : casos) EXPECT_EQ(inicios(detectar(c.codigos)), c.inicios) << c.nome;
}

// Without pulses, situacao follows from the share of samples in each class. The limits are strict:
// 9500 of 10,000 samples at 12 V is not yet parked, 9501 is. Half at 12 V and half at 0.4 V adds
// up to 100 % with neither side above 95 %, so the line changed level.
TEST(DetectarPulsosDeComando, SituacaoSemPulsos) {
    struct Caso {
        const char* nome;
        Codigos codigos;
        bool tipoA;
        int situacao;
        double media;
    };
    // The last row has 9700 of 10,000 samples at rest, which by share alone would be parked, yet
    // the single pulse decides the situation. Means are weighted by samples: 500 at 4 V and 9500
    // at 12 V give 0.2 + 11.4 = 11.6 V.
    const Caso casos[] = {
        {"12 V", linha(10'000, em12V), true, nucleo::comandoEmRepouso, 12.0},
        {"0,5 V", linha(10'000, em0V5), true, nucleo::comandoSempreAtivo, 0.5},
        // Ativo no tipo A, mas com média acima de 0,8 V: nível inesperado.
        {"1,5 V", linha(10'000, em1V5), true, nucleo::comandoNivelIndefinido, 1.5},
        {"4 V", linha(10'000, em4V), true, nucleo::comandoNivelIndefinido, 4.0},
        {"metade e metade", linha(10'000, em12V, {{0, 5000, em0V4}}), true, nucleo::comandoMudouDeNivel, 6.2},
        // Parada é mais de 95 % numa classe; mudou de nível, mais de 80 % nas duas.
        {"95 % em 12 V", linha(10'000, em12V, {{0, 500, em4V}}), true, nucleo::comandoMudouDeNivel, 11.6},
        {"95,01 % em 12 V", linha(10'000, em12V, {{0, 499, em4V}}), true, nucleo::comandoEmRepouso, 11.6008},
        {"80 % em 12 V", linha(10'000, em12V, {{0, 2000, em4V}}), true, nucleo::comandoNivelIndefinido, 10.4},
        {"80,01 % em 12 V", linha(10'000, em12V, {{0, 1999, em4V}}), true, nucleo::comandoMudouDeNivel, 10.4008},
        {"tipo B em 0 V", linha(10'000, em0V), false, nucleo::comandoEmRepouso, 0.0},
        {"tipo B em 5 V", linha(10'000, em5V), false, nucleo::comandoSempreAtivo, 5.0},
        {"um pulso", linha(10'000, em12V, {{5000, 300, em0V4}}), true, nucleo::comandoUmPulso, 11.652},
    };
    for (const Caso& c : casos) {
        const PulsosDeComando p = detectar(c.codigos, c.tipoA);
        EXPECT_EQ(p.situacao, c.situacao) << c.nome;
        EXPECT_NEAR(p.media, c.media, 1e-9) << c.nome;
        // The median width stays 0 even in the row with one pulse, so it cannot be used to tell
        // whether a pulse was seen.
        EXPECT_EQ(p.larguraMediana, 0.0) << c.nome;
    }
}

TEST(DetectarPulsosDeComando, IntervalosLongosDeQuatroPulsos) {
    // Three pulses give intervals of 20 and 60 ms, and the count of long ones stays at 0 in spite
    // of the difference.
    const PulsosDeComando tres =
        detectar(linha(60'000, em12V, {{1000, 300, em0V4}, {3000, 300, em0V4}, {9000, 300, em0V4}}));
    EXPECT_EQ(tres.pulsos.size(), 3u);
    EXPECT_EQ(tres.intervalosLongos, 0);

    // Intervalos de 20, 20 e 40 ms: o mediano é 20 ms e só o último passa de 1,7 vez ele.
    const PulsosDeComando quatro = detectar(
        linha(60'000, em12V, {{1000, 300, em0V4}, {3000, 300, em0V4}, {5000, 300, em0V4}, {9000, 300, em0V4}}));
    EXPECT_EQ(quatro.pulsos.size(), 4u);
    EXPECT_DOUBLE_EQ(quatro.intervaloMediano, 0.02);
    // The limit is 1.7 * 20 = 34 ms, which 40 ms exceeds.
    EXPECT_EQ(quatro.intervalosLongos, 1);
}

TEST(DetectarPulsosDeComando, ForaDaEscalaOuSemAmostras) {
    Codigos comPico = pulsosRegulares(em12V, em0V4);
    // Sample 70,000 is at rest between the pulses that start at 65,000 and 77,000, so the peak
    // touches neither. One sample at the top code is enough to mark the line, and the eight pulses
    // are still counted.
    comPico[70'000] = 255;
    const PulsosDeComando p = detectar(comPico);
    EXPECT_EQ(p.situacao, nucleo::comandoForaDaEscala);
    EXPECT_EQ(p.pulsos.size(), 8u);
    Codigos emZero = pulsosRegulares(em12V, em0V4);
    // Code 0 is the other end of the range and marks the line in the same way, again with a single
    // sample.
    emZero[10] = 0;
    EXPECT_EQ(detectar(emZero).situacao, nucleo::comandoForaDaEscala);

    EXPECT_EQ(detectar({}).situacao, nucleo::comandoNaoAvaliado);
    // A rate of zero or below gives no time base, and that outranks the scale check: comPico still
    // holds its 255, yet the result is "not evaluated" rather than "out of scale".
    for (double semTaxa : {0.0, -1.0}) {
        const PulsosDeComando nada = nucleo::detectarPulsosDeComando(comPico, semTaxa, escalaDaLinha, true);
        EXPECT_EQ(nada.situacao, nucleo::comandoNaoAvaliado);
        EXPECT_TRUE(nada.pulsos.empty());
        EXPECT_EQ(nada.media, 0.0);
    }
}

// ---- Avaliações ----

const nucleo::Escala escalaHall{1.0 / 32, -1.25};

// CH2 com a roda 60-2 a 1000 rpm por 1 s (16 voltas inteiras); o bico e a bobina dados.
EntradaGuia entrada(Codigos bico, Codigos bobina, bool comVirabrequim = true) {
    // Both lines arrive by value and are moved into their channels. carro is not set here, so the
    // cases that stand for a test in the car set it on the returned object.
    EntradaGuia e;
    e.taxa = taxa;
    e.escalas = {escalaHall, escalaHall, escalaDaLinha, escalaDaLinha};
    // Index 1 is CH2, index 2 is CH3 with the injector and index 3 is CH4 with the coil. An empty
    // vector stands for a disconnected channel, so passing false here or {} for a line switches
    // that channel off.
    if (comVirabrequim) e.canais[1] = teste::rodaSintetica(taxa, 1.0, [](double) { return 1000.0; });
    e.canais[2] = std::move(bico);
    e.canais[3] = std::move(bobina);
    return e;
}

// The first number grades the row: in the expected results 1 marks a good reading, 2 a doubtful or
// missing one, 3 a line out of scale and 0 a plain measurement.
const LinhaResultado girando{1, "Motor girando", "1000 rpm", "confirmado pelo CH2"};
const LinhaResultado semGiro{2, "Motor girando", "não confirmado", "CH2 desligado"};
const char semCH2[] =
    "O CH2 não confirmou que o motor girou, então a falta de pulsos não prova nada. Ligue o CH2 no sinal do "
    "virabrequim e repita.";
// Shared tail of the lists for a missing command. Vectors compare in order, so moving an item here
// means that the evaluator must give it in the new position too.
const Lista central{"Conector da central", "Alimentação e terra da central", "Sinal de rotação até a central",
                    "A própria central, só depois dos itens acima"};
// Goes ahead of the other items when carro is true, and is absent otherwise.
const Lista imobilizador{"Luz do imobilizador no painel: chave não reconhecida corta o comando",
                         "Repita em outro cilindro: se só este falha, procure no fio dele"};

template <class T>
std::vector<T> juntar(std::initializer_list<std::vector<T>> partes) {
    // The caller has to name T, since nested braces give the compiler nothing to deduce it from.
    // With T known, {girando} becomes a vector of one row and can be joined with longer ones.
    std::vector<T> l;
    for (const std::vector<T>& p : partes) l.insert(l.end(), p.begin(), p.end());
    return l;
}
using Linhas = std::vector<LinhaResultado>;

// As linhas de uma linha de comando com os 8 pulsos regulares (ou 7, sem o quinto).
Linhas linhasComPulsos(const std::string& nome, bool semOQuinto = false) {
    // The figures follow from pulsosRegulares: 300 samples are 3.00 ms, and 120 ms between starts
    // is two turns of 60 ms at 1000 rpm. Without the fifth pulse one interval grows to 240 ms, but
    // the median of the six stays at 120 ms, so the repetition is still 2.0 turns and one interval
    // passes 1.7 * 120 = 204 ms.
    return {
        {1, nome, semOQuinto ? "7 pulsos" : "8 pulsos", "pulsos de 12 V para 0 V"},
        {0, "Duração", "3,00 ms", "de 3,00 ms a 3,00 ms"},
        {1, "Níveis", "12,0 V e 0,4 V", "~12 V e até ~1 V"},
        {0, "Repetição", "a cada 2,0 voltas", "em geral 1 ou 2"},
        {semOQuinto ? 2 : 1, "Intervalos longos", semOQuinto ? "1" : "0", "nenhum"},
    };
}

// Expected results use designated initializers, and a field left out keeps its default. That is
// how the inconclusive rows express their nota and conclusivo.
struct Caso {
    const char* nome;
    int tipo;
    EntradaGuia entrada;
    ResultadoGuia esperado;
};

void conferir(const Caso& c) {
    ResultadoGuia r = nucleo::avaliarGuia(c.tipo, c.entrada);
    // The rows of the tables don't state an instant, so it is cleared here to keep it out of the
    // comparison.
    r.instante = 0.0;
    EXPECT_EQ(r, c.esperado) << c.nome;
}

TEST(AvaliarComando, UmaLinhaSo) {
    // Builds the row of a line without a usable pulse train. The last text depends on the type,
    // because type B is expected to pulse upwards from 0 V.
    const auto linhaDa = [](const char* nome, const char* medido, bool tipoA = true) {
        return LinhaResultado{2, nome, medido, tipoA ? "pulsos de 12 V para 0 V" : "pulsos de 0 V para 5 V"};
    };
    const Lista porContato{"Contato da ponta e do resistor", "Alimentação de 12 V durante a partida",
                           "Repita já com a chave ligada"};
    EntradaGuia noCarro = entrada({}, linha(100'000, em0V));
    noCarro.carro = true;
    // 90,000 samples are 0.9 s, while the crankshaft channel still lasts 1 s. Rotation is
    // therefore confirmed, and the length of the line itself is what prevents a conclusion; the
    // lines of 1 s in the other cases are long enough.
    EntradaGuia curta = entrada({}, linha(90'000, em12V));
    // A line parked or held low is conclusive only when CH2 confirms rotation: the same 12 V line
    // gets nota 3 with CH2 and no conclusion without it. An unexpected voltage, a change of level
    // or a type B line held high stays inconclusive even with the motor turning. In the last row
    // the pulses are on CH4, but the injector guide reads CH3 and reports the missing channel.
    const Caso casos[] = {
        {"bico com pulsos", nucleo::guiaComandoBico, entrada(pulsosRegulares(em12V, em0V4), {}),
         {.nota = 1,
          .conclusivo = true,
          .resultado = "A central comanda o bico",
          .explicacao = "Os pulsos se repetem durante a partida. Se o motor não pega, procure depois deste ponto.",
          .procurar = {"Pressão de combustível", "O bico e o conector dele"},
          .linhas = juntar<LinhaResultado>({{girando}, linhasComPulsos("Comando do bico")})}},
        {"bobina com pulsos", nucleo::guiaBobinaTipoA, entrada({}, pulsosRegulares(em12V, em0V4)),
         {.nota = 1,
          .conclusivo = true,
          .resultado = "A central comanda a bobina",
          .explicacao = "Os pulsos se repetem durante a partida. Se o motor não pega, procure depois deste ponto.",
          .procurar = {"A bobina e o conector dela", "A vela"},
          .linhas = juntar<LinhaResultado>({{girando}, linhasComPulsos("Comando da bobina")})}},
        // Sem o quinto pulso, com o virabrequim regular.
        {"intervalo longo", nucleo::guiaComandoBico, entrada(pulsosRegulares(em12V, em0V4, {4}), {}),
         {.nota = 2,
          .conclusivo = true,
          .resultado = "A central comanda o bico, com intervalos longos",
          .explicacao = "O comando pode ter parado em alguns momentos, com o virabrequim regular. Confira na tela.",
          .procurar = {"Contato da ponta e do resistor", "Fio e conector do bico", "Conector da central"},
          .linhas = juntar<LinhaResultado>({{girando}, linhasComPulsos("Comando do bico", true)})}},
        {"um pulso", nucleo::guiaComandoBico, entrada(linha(100'000, em12V, {{5000, 300, em0V4}}), {}),
         {.resultado = "Inconclusivo: só um pulso",
          .explicacao = "Pode ser comando ou ruído ao ligar a chave. Repita com uma partida de 2 a 5 s.",
          .linhas = {girando, linhaDa("Comando do bico", "só 1 pulso")}}},
        {"bobina A em 12 V", nucleo::guiaBobinaTipoA, entrada({}, linha(100'000, em12V)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Sem comando da bobina, com o motor girando",
          .explicacao = "A central pode cortar a saída ao notar a peça desconectada. Não a condene só com este teste.",
          .procurar = juntar<std::string>({{"Fio de comando da bobina"}, central}),
          .linhas = {girando, linhaDa("Comando da bobina", "parado em 12,0 V")}}},
        // No tipo B parado em 0 V, conferir o tipo vem antes do fio; no carro, o imobilizador antes de tudo.
        {"bobina B em 0 V, carro", nucleo::guiaBobinaTipoB, noCarro,
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Sem comando da bobina, com o motor girando",
          .explicacao = "A central pode cortar a saída ao notar a peça desconectada. Não a condene só com este teste.",
          .procurar = juntar<std::string>(
              {imobilizador, {"Confirme se a bobina é mesmo tipo B", "Fio de comando da bobina"}, central}),
          .linhas = {girando, linhaDa("Comando da bobina", "parado em 0,0 V", false)}}},
        {"bobina A em 12 V sem CH2", nucleo::guiaBobinaTipoA, entrada({}, linha(100'000, em12V), false),
         {.resultado = "Inconclusivo: nenhum comando visto",
          .explicacao = semCH2,
          .linhas = {semGiro, linhaDa("Comando da bobina", "parado em 12,0 V")}}},
        {"curta", nucleo::guiaBobinaTipoA, curta,
         {.resultado = "Inconclusivo: nenhum comando visto",
          .explicacao = "A captura é curta demais para dizer que falta comando. Repita com uma partida de 2 a 5 s.",
          .linhas = {girando, linhaDa("Comando da bobina", "parado em 12,0 V")}}},
        {"bobina A em 0,5 V", nucleo::guiaBobinaTipoA, entrada({}, linha(100'000, em0V5)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Linha em 0 V o tempo todo",
          .explicacao = "Falta a alimentação de 12 V ou o fio de comando está em curto com o terra.",
          .procurar = {"Contato da ponta e do resistor", "Fusível e relé da alimentação", "12 V no conector da bobina",
                       "Fio de comando em curto com o terra"},
          .linhas = {girando, linhaDa("Comando da bobina", "sempre em 0,5 V")}}},
        {"bico em 0,5 V sem CH2", nucleo::guiaComandoBico, entrada(linha(100'000, em0V5), {}, false),
         {.resultado = "Inconclusivo: linha sempre em 0,5 V",
          .explicacao = semCH2,
          .linhas = {semGiro, linhaDa("Comando do bico", "sempre em 0,5 V")}}},
        {"bobina A em 1,5 V", nucleo::guiaBobinaTipoA, entrada({}, linha(100'000, em1V5)),
         {.resultado = "Tensão inesperada: 1,5 V",
          .explicacao = "Não parece a linha de comando da bobina.",
          .procurar = {"Chave x10 da ponta", "Pino em que a ponta está", "Ligação do resistor"},
          .linhas = {girando, linhaDa("Comando da bobina", "média de 1,5 V")}}},
        {"bobina B em 5 V", nucleo::guiaBobinaTipoB, entrada({}, linha(100'000, em5V)),
         {.resultado = "Linha alta o tempo todo",
          .explicacao = "Não é o repouso de uma bobina tipo B.",
          .procurar = {"Pino em que a ponta está", "Tipo da bobina", "Fio de comando em curto com 5 V ou 12 V"},
          .linhas = {girando, linhaDa("Comando da bobina", "sempre em 5,0 V", false)}}},
        {"bico mudou de nível", nucleo::guiaComandoBico, entrada(linha(100'000, em12V, {{50'000, 50'000, em0V4}}), {}),
         {.resultado = "A tensão mudou, mas sem pulsos",
          .explicacao = "A alimentação pode ter ligado ou caído durante o teste.",
          .procurar = porContato,
          .linhas = {girando, linhaDa("Comando do bico", "mudou de nível, sem pulsos")}}},
        {"bico desligado", nucleo::guiaComandoBico, entrada({}, pulsosRegulares(em12V, em0V4)),
         {.resultado = "Falta um canal do teste",
          .explicacao = "Use os ajustes do teste e repita.",
          .linhas = {girando, linhaDa("Comando do bico", "canal desligado")}}},
    };
    for (const Caso& c : casos) conferir(c);
}

// The middle is index size / 2. Eight pulses give index 4, at 50 + 4 * 120 = 530 ms. In the last
// check the coil lacks its first two pulses, so six remain and index 3 is the one at 50 + 5 * 120
// = 650 ms.
TEST(AvaliarComando, Instante) {
    // O pulso do meio (índice 4 de 8) começa em 530 ms; sem pulsos, o dente do meio da roda.
    EXPECT_DOUBLE_EQ(nucleo::avaliarGuia(nucleo::guiaComandoBico, entrada(pulsosRegulares(em12V, em0V4), {})).instante,
                     0.53);
    const EntradaGuia parada = entrada({}, linha(100'000, em12V));
    const nucleo::ChecagemVirabrequim roda = nucleo::checarVirabrequim(parada);
    // An assertion that stops the test, because the index into dentes below needs a wheel that was
    // recognised.
    ASSERT_TRUE(roda.confirmado);
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaBobinaTipoA, parada).instante,
              roda.roda.dentes[roda.roda.dentes.size() / 2].tempo);
    // With neither pulses nor a wheel there is no moment to point at, and the instant stays at 0.
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaBobinaTipoA, entrada({}, linha(100'000, em12V), false)).instante, 0.0);
    // No bico e bobina, o bico primeiro; sem pulsos nele, a bobina.
    EXPECT_DOUBLE_EQ(nucleo::avaliarGuia(nucleo::guiaBicoEBobina,
                                         entrada(linha(100'000, em12V), pulsosRegulares(em12V, em0V4, {0, 1})))
                         .instante,
                     0.05 + 0.12 * 5);
}

// The rows keep a fixed order of rotation, injector and coil, even when only the coil has pulses.
// The verdict comes from the pair of situations, so each case combines two lines instead of
// repeating the tests of a single one.
TEST(AvaliarInjetorEBobina, PelosDoisLados) {
    const Linhas bicoComPulsos = linhasComPulsos("Comando do bico");
    const Linhas bobinaComPulsos = linhasComPulsos("Comando da bobina");
    // The text is fixed at 12 V to 0 V because this guide expects a type A coil beside the
    // injector.
    const auto parada = [](const char* nome, const char* medido) {
        return Linhas{{2, nome, medido, "pulsos de 12 V para 0 V"}};
    };
    // The coil keeps its eight pulses, but one sample at 255 takes precedence: its five rows
    // shrink to one graded 3, and the verdict tells the user to stop, without being conclusive,
    // although the injector line is good.
    Codigos bobinaComPico = pulsosRegulares(em12V, em0V4);
    bobinaComPico[70'000] = 255;
    EntradaGuia nenhumNoCarro = entrada(linha(100'000, em12V), linha(100'000, em12V));
    nenhumNoCarro.carro = true;
    // When one side pulses, the list leaves out the power supply and rotation signal of the
    // control unit, since its response on the other side already speaks for them; with no pulses
    // on either side they come back. Two lines held low form a pair of their own, while pulses
    // beside 1.5 V match no pair and send the user to the separate tests.
    const Caso casos[] = {
        {"os dois", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), pulsosRegulares(em12V, em0V4)),
         {.nota = 1,
          .conclusivo = true,
          .resultado = "A central comanda o bico e a bobina",
          .explicacao = "Se o motor não pega, procure depois deste ponto.",
          .procurar = {"Vela e bobina", "Pressão de combustível", "O bico"},
          .linhas = juntar<LinhaResultado>({{girando}, bicoComPulsos, bobinaComPulsos})}},
        {"um código 255 na bobina", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), bobinaComPico),
         {.nota = 3,
          .resultado = "PARE: tensão fora da escala",
          .explicacao = "Desligue a chave antes de mexer em qualquer ligação. Pode ser pico de uma peça ligada ou "
                        "ajuste errado da ponta.",
          .procurar = {"Bobina e bico realmente desconectados", "Chave x10 da ponta", "Pino em que a ponta está",
                       "Tipo da bobina"},
          .linhas = juntar<LinhaResultado>(
              {{girando}, bicoComPulsos, {{3, "Comando da bobina", "fora da escala", "pulsos de 12 V para 0 V"}}})}},
        {"intervalo longo na bobina", nucleo::guiaBicoEBobina,
         entrada(pulsosRegulares(em12V, em0V4), pulsosRegulares(em12V, em0V4, {4})),
         {.nota = 2,
          .conclusivo = true,
          .resultado = "A central comanda os dois, com intervalos longos",
          .explicacao = "O comando pode ter parado em alguns momentos, com o virabrequim regular. Confira na tela.",
          .procurar = {"Contato das pontas e dos resistores", "Fio e conector da peça que falhou", "Conector da central"},
          .linhas = juntar<LinhaResultado>({{girando}, bicoComPulsos, linhasComPulsos("Comando da bobina", true)})}},
        {"só o bico", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), linha(100'000, em12V)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Há comando do bico, mas não da bobina",
          .explicacao = "A central responde à partida. Procure primeiro no lado da bobina.",
          .procurar = {"Confirme se a bobina é mesmo tipo A", "Fio de comando da bobina", "Conector da central",
                       "A própria central, só depois dos itens acima"},
          .linhas = juntar<LinhaResultado>(
              {{girando}, bicoComPulsos, parada("Comando da bobina", "parado em 12,0 V")})}},
        {"só a bobina", nucleo::guiaBicoEBobina, entrada(linha(100'000, em12V), pulsosRegulares(em12V, em0V4)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Há comando da bobina, mas não do bico",
          .explicacao = "A central responde à partida. Procure primeiro no lado do bico.",
          .procurar = {"Fio de comando do bico", "Conector da central", "A própria central, só depois dos itens acima"},
          .linhas = juntar<LinhaResultado>(
              {{girando}, parada("Comando do bico", "parado em 12,0 V"), bobinaComPulsos})}},
        {"nenhum, no carro", nucleo::guiaBicoEBobina, nenhumNoCarro,
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Nenhum comando, com o motor girando",
          .explicacao = "A central não libera a partida ou corta as saídas ao notar as peças desconectadas. Não a "
                        "condene só com este teste.",
          .procurar = juntar<std::string>({imobilizador, central}),
          .linhas = juntar<LinhaResultado>({{girando}, parada("Comando do bico", "parado em 12,0 V"),
                                            parada("Comando da bobina", "parado em 12,0 V")})}},
        {"os dois em 0 V", nucleo::guiaBicoEBobina, entrada(linha(100'000, em0V5), linha(100'000, em0V5)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "Os dois em 0 V o tempo todo",
          .explicacao = "Falta a alimentação de 12 V ou os fios de comando estão em curto com o terra.",
          .procurar = {"Fusível e relé da alimentação", "Contato dos resistores", "Fios de comando em curto com o terra"},
          .linhas = juntar<LinhaResultado>({{girando}, parada("Comando do bico", "sempre em 0,5 V"),
                                            parada("Comando da bobina", "sempre em 0,5 V")})}},
        {"outro par", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), linha(100'000, em1V5)),
         {.resultado = "Não dá para concluir com os dois juntos",
          .explicacao = "Faça o teste de cada peça separado.",
          .procurar = {"Contato das pontas e dos resistores", "12 V em cada conector"},
          .linhas = juntar<LinhaResultado>({{girando}, bicoComPulsos, parada("Comando da bobina", "média de 1,5 V")})}},
        // O motivo vem da linha mais curta: a bobina com 0,9 s.
        {"bobina curta", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), linha(90'000, em12V)),
         {.resultado = "Inconclusivo: falta comando em pelo menos um",
          .explicacao = "A captura é curta demais para dizer que falta comando. Repita com uma partida de 2 a 5 s.",
          .linhas = juntar<LinhaResultado>(
              {{girando}, bicoComPulsos, parada("Comando da bobina", "parado em 12,0 V")})}},
        {"sem a bobina", nucleo::guiaBicoEBobina, entrada(pulsosRegulares(em12V, em0V4), {}),
         {.resultado = "Falta um canal do teste",
          .explicacao = "Use os ajustes do teste e repita.",
          .linhas = juntar<LinhaResultado>({{girando}, bicoComPulsos, parada("Comando da bobina", "canal desligado")})}},
    };
    for (const Caso& c : casos) conferir(c);
}

}  // namespace
