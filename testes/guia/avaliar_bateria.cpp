/*
 * Feeds synthetic recordings to the battery guide and compares the whole result, texts included.
 * Voltage levels become 8-bit codes in codigos(), bateria() puts them in the battery and ground
 * channels, and conferir() runs avaliarGuia() on each case. Small helpers build the expected lines
 * and results, so a changed text or limit in the evaluation shows up here as a mismatch.
 */
#include "guia/avaliar_bateria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/guia/resultado_impresso.h"

using nucleo::EntradaGuia;
using nucleo::LinhaResultado;
using nucleo::ResultadoGuia;
using Codigos = std::vector<std::uint8_t>;
using Lista = std::vector<std::string>;

namespace {

// At 10,000 samples per second, a point of 50 samples lasts 5 ms and one second has 200 points.
constexpr double taxa = 10'000.0;                  // pontos da série de 50 amostras
// Volts are code * 0.1 - 0.4, so 12.4 V is code 128, 9.6 V is 100 and 9 V is 94. Keeping the
// limits on whole codes lets the tests hit them exactly.
const nucleo::Escala escalaDaBateria{0.1, -0.4};   // 12,4 V, 9,6 V, 9 V, 6 V e 15 V caem em códigos inteiros
const nucleo::Escala escalaDoTerra{1.0 / 64, -50.0 / 64};  // código 50: 0 V; 2 códigos: 0,03125 V

// Trechos de tensão constante, cada um com um múltiplo de 5 ms.
struct Nivel {
    // With a multiple of 5 ms a point never mixes two levels, which keeps the expected means and
    // durations exact.
    double segundos;
    double volts;
};

// Códigos de cada trecho; uma tensão entre dois códigos vira um padrão de 10 amostras com a
// média certa (cada ponto da série tem cinco padrões).
Codigos codigos(const std::vector<Nivel>& niveis, const nucleo::Escala& escala) {
    Codigos v;
    for (const Nivel& n : niveis) {
        const double codigo = escala.codigo(n.volts);
        // The small margin keeps a code that comes out a hair under a whole number on that number.
        const double abaixo = std::floor(codigo + 1e-9);
        // Tenths of a code, so the battery scale can express steps of 0.01 V: 12.39 V is code
        // 127.9, written as nine samples of 128 and one of 127 in each ten.
        const long acima = std::lround((codigo - abaixo) * 10.0);
        // Rounded, because a product such as 0.145 * 10,000 may land just under the whole number
        // and truncation would drop a sample.
        const std::size_t amostras = static_cast<std::size_t>(std::lround(n.segundos * taxa));
        for (std::size_t k = 0; k < amostras; ++k)
            v.push_back(static_cast<std::uint8_t>(abaixo + (static_cast<long>(k % 10) < acima ? 1 : 0)));
    }
    return v;
}

// Index 2 is CH3, on the battery, and index 3 is CH4, on the motor ground. With no ground levels
// CH4 stays empty, and the expected results then have no ground line.
EntradaGuia bateria(const std::vector<Nivel>& niveis, const std::vector<Nivel>& terra = {}) {
    EntradaGuia e;
    e.taxa = taxa;
    e.escalas[2] = escalaDaBateria;
    e.escalas[3] = escalaDoTerra;
    e.canais[2] = codigos(niveis, escalaDaBateria);
    if (!terra.empty()) e.canais[3] = codigos(terra, escalaDoTerra);
    return e;
}

// Repouso, partida de 3 s e o motor parado de novo.
std::vector<Nivel> partida(double repouso, double naPartida, double depois = 2.0) {
    // The default recording lasts 6 s, and the drop starts at 1 s, which is also the default
    // instante in Caso.
    return {{1.0, repouso}, {3.0, naPartida}, {depois, repouso}};
}

// The caller says whether the battery counts as charged; the flag is not worked out from the text,
// so the two must agree. The limit is 12.4 V, inclusive.
LinhaResultado antes(const char* volts, bool carregada) {
    return {carregada ? 1 : 2, "Antes da partida", volts, "12,4 V ou mais"};
}
// The cases use grade 1 from 9.6 V up, 2 at 9.0 V and 3 at 8.9 V.
LinhaResultado durante(const char* volts, int nota) { return {nota, "Durante a partida", volts, "9,6 V ou mais"}; }
// Grade 0 goes with a line that only informs. The 6.50 V case needs grade 2 and another remark, so
// it writes its line by hand.
LinhaResultado menor(const char* volts) { return {0, "Menor tensão", volts, "é normal cair mais no início"}; }
LinhaResultado tempo(const char* texto) { return {0, "Tempo de partida", texto, "3 a 5 s"}; }
// Fits a return above 12 V. Exactly 12.00 V gets grade 2 and 13.50 V gets another remark, so those
// cases write their own lines.
LinhaResultado depois(const char* volts) { return {1, "Depois", volts, "volta acima de 12 V"}; }

// The ground cable stays on this list because CH4 did not rule it out.
const Lista semTerraConfirmado{"Se a partida ainda é lenta: cabo de terra, medindo com o CH4 no metal do motor",
                               "Cabo positivo e relé de partida", "Motor de partida"};
// Once CH4 has confirmed the ground, the ground cable leaves the list and the positive side comes
// first.
const Lista comTerraConfirmado{"Se a partida ainda é lenta: cabo positivo e relé de partida", "Motor de partida"};
const Lista fraca{"Contato da ponta e da garra nos polos; repita", "Teste de carga da bateria em uma loja",
                  "Motor de partida pesado ou travando"};

// Expected result for a good start. The ground tests pass the other list when CH4 confirms the
// ground; instante is left for conferir() to fill.
ResultadoGuia aguentou(std::vector<LinhaResultado> linhas, Lista procurar = semTerraConfirmado) {
    return {.nota = 1,
            .conclusivo = true,
            .resultado = "A bateria aguentou esta partida",
            .explicacao = "A tensão ficou acima de 9,6 V com a partida acionada.",
            .procurar = std::move(procurar),
            .linhas = std::move(linhas)};
}

struct Caso {
    const char* nome;
    EntradaGuia entrada;
    ResultadoGuia esperado;
    // Cases where no drop is evaluated must give 0.0 here. The short start keeps the default,
    // because its drop is found even though it is inconclusive.
    double instante = 1.0;  // a queda começa depois do primeiro segundo
};

void conferir(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaBateria, c.entrada);
        // The copy takes instante from the case, so a value set inside esperado would be
        // overwritten.
        ResultadoGuia esperado = c.esperado;
        esperado.instante = c.instante;
        EXPECT_EQ(r, esperado) << c.nome;
    }
}

// Two readings choose the verdict: the rest voltage against 12.4 V and the cranking voltage
// against 9.6 V and 9 V. A good start with low charge (12.39 V and 9.6 V) is still grade 2, and 9
// V changes its advice when the rest is 12.0 V: charge the battery first rather than blame it.
TEST(AvaliarBateria, TensaoNaPartidaECarga) {
    // In the downward spike case, 6.5 V lasts 100 ms at the start of the drop. The cranking
    // voltage stays at 10.00 V and the verdict stays good, while the lowest voltage shows 6.50 V
    // with a warning.
    conferir({
        {"boa", bateria(partida(12.6, 10.0)),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("3,00 s"),
                   depois("12,60 V")})},
        // 12,4 V conta como carregada, 9,6 V como boa.
        {"nos limites", bateria(partida(12.4, 9.6)),
         aguentou({antes("12,40 V", true), durante("9,60 V", 1), menor("9,60 V"), tempo("3,00 s"),
                   depois("12,40 V")})},
        {"12,39 V", bateria(partida(12.39, 9.6)),
         {.nota = 2,
          .conclusivo = true,
          .resultado = "Aguentou a partida, mas está com pouca carga",
          .explicacao = "Carregue a bateria. Se a carga cair de novo, procure a causa.",
          .procurar = {"Carga da bateria", "Sistema de carga do veículo", "Consumo com a chave desligada"},
          .linhas = {antes("12,39 V", false), durante("9,60 V", 1), menor("9,60 V"), tempo("3,00 s"),
                     depois("12,39 V")}}},
        {"9 V", bateria(partida(12.6, 9.0)),
         {.nota = 2,
          .conclusivo = true,
          .resultado = "Tensão no limite durante a partida",
          .explicacao = "A bateria está fraca ou o motor de partida puxa corrente demais.",
          .procurar = fraca,
          .linhas = {antes("12,60 V", true), durante("9,00 V", 2), menor("9,00 V"), tempo("3,00 s"),
                     depois("12,60 V")}}},
        {"abaixo de 9 V", bateria(partida(12.6, 8.9)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "A tensão cai demais na partida",
          .explicacao = "A bateria está fraca ou o motor de partida puxa corrente demais.",
          .procurar = fraca,
          .linhas = {antes("12,60 V", true), durante("8,90 V", 3), menor("8,90 V"), tempo("3,00 s"),
                     depois("12,60 V")}}},
        {"sem carga", bateria(partida(12.0, 9.0)),
         {.nota = 2,
          .conclusivo = true,
          .resultado = "Tensão baixa na partida, com a bateria sem carga completa",
          .explicacao = "Carregue a bateria e repita antes de condená-la.",
          .procurar = {"Carga da bateria", "Teste de carga em uma loja", "Sistema de carga do veículo"},
          .linhas = {antes("12,00 V", false), durante("9,00 V", 2), menor("9,00 V"), tempo("3,00 s"),
                     {2, "Depois", "12,00 V", "volta acima de 12 V"}}}},
        // Os primeiros 200 ms ficam fora da tensão da partida, não da menor.
        {"pico para baixo", bateria({{1.0, 12.6}, {0.1, 6.5}, {2.9, 10.0}, {2.0, 13.5}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), {2, "Menor tensão", "6,50 V", "a central pode reiniciar"},
                   tempo("3,00 s"), {1, "Depois", "13,50 V", "o motor pegou?"}})},
    });
}

// Covers how the drop is delimited. It begins 0.5 V below rest, so a 12.6 V rest puts the
// threshold at 12.1 V. Durations come from the joined pieces: 1.0 + 0.1 + 1.0 gives 2.10 s, and
// 0.955 + 0.145 + 1.5 gives 2.60 s.
TEST(AvaliarBateria, AQueda) {
    // With a gap of 30 points the second drop starts at 1.0 + 0.955 + 0.15 = 2.105 s. In the slow
    // return, 11.5 V is still under the 12.1 V threshold but above the midpoint (12.6 + 10.0) / 2
    // = 11.3 V, so those 200 ms are trimmed and 2.00 s remain. For the rise the threshold is 13.3
    // V: 13.2 V does not count and 13.4 V does.
    conferir({
        // Um buraco de 100 ms acima do limiar fica dentro da queda; um de 200 ms separa duas, e
        // das iguais vale a primeira.
        {"100 ms", bateria({{1.0, 12.6}, {1.0, 10.0}, {0.1, 12.6}, {1.0, 10.0}, {2.0, 12.6}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("2,10 s"),
                   depois("12,60 V")})},
        {"200 ms", bateria({{1.0, 12.6}, {1.0, 10.0}, {0.2, 12.6}, {1.0, 10.0}, {2.0, 12.6}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("1,00 s"),
                   depois("12,60 V")})},
        // 29 pontos fora ainda emendam; 30 fecham, e a segunda, maior, fica.
        {"29 pontos", bateria({{1.0, 12.6}, {0.955, 10.0}, {0.145, 12.6}, {1.5, 10.0}, {2.0, 12.6}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("2,60 s"),
                   depois("12,60 V")})},
        {"30 pontos", bateria({{1.0, 12.6}, {0.955, 10.0}, {0.15, 12.6}, {1.5, 10.0}, {2.0, 12.6}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("1,50 s"),
                   depois("12,60 V")}),
         2.105},
        // A volta devagar, já acima da média entre a partida e o repouso, sai do fim.
        {"volta devagar", bateria({{1.0, 12.6}, {2.0, 10.0}, {0.2, 11.5}, {2.0, 12.6}}),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("2,00 s"),
                   depois("12,60 V")})},
        // "Depois" só com 0,8 s de série depois da queda.
        {"0,75 s depois", bateria(partida(12.6, 10.0, 0.75)),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("3,00 s")})},
        {"0,8 s depois", bateria(partida(12.6, 10.0, 0.8)),
         aguentou({antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"), tempo("3,00 s"),
                   depois("12,60 V")})},
        {"curta", bateria({{1.0, 12.6}, {0.45, 10.0}, {2.0, 12.6}}),
         {.resultado = "Inconclusivo: partida curta",
          .explicacao = "A tensão só ficou caída por 450 ms. Repita com uma partida de 3 a 5 s.",
          .linhas = {antes("12,60 V", true)}}},
        // 12,2 V não chega a 0,5 V abaixo do repouso, nem 13,2 V a 0,7 V acima.
        {"não caiu", bateria({{2.0, 12.6}, {1.0, 12.2}, {1.0, 13.2}}),
         {.resultado = "A tensão não caiu",
          .explicacao = "Se você acionou a partida, o motor de partida quase não puxou corrente.",
          .procurar = {"Confirme que a partida foi acionada durante a gravação", "Terminais e cabo positivo da bateria",
                       "Relé de partida", "Motor de partida"},
          .linhas = {antes("12,60 V", true)}},
         0.0},
        {"só subiu", bateria({{2.0, 12.6}, {1.0, 13.4}}),
         {.resultado = "Inconclusivo: a tensão só subiu",
          .explicacao = "A partida pode ter começado antes da gravação. Espere 2 s depois de apertar Começar.",
          .linhas = {antes("12,60 V", true)}},
         0.0},
    });
}

// Covers the outcomes that come before any drop is judged. They leave nota and conclusivo at their
// starting values, and instante at 0.0.
TEST(AvaliarBateria, AntesDaQueda) {
    EntradaGuia interrompida = bateria(partida(12.6, 10.0));
    // The recording holds a complete, good start, yet the interruption must win: the rest line is
    // still given, but no verdict on the start.
    interrompida.interrompida = true;
    Codigos comPico = bateria(partida(12.6, 10.0)).canais[2];
    // One sample at the top code, 10 ms into the rest, is enough to call the whole recording out
    // of scale.
    comPico[100] = 255;
    // bateria({}) supplies the rate and the scales with an empty channel, and the recording with
    // the spike then takes its place.
    EntradaGuia saturada = bateria({});
    saturada.canais[2] = comPico;
    const ResultadoGuia inesperada{.resultado = "", .explicacao = "Não parece uma bateria de 12 V.",
                                   .procurar = {"Contato da ponta no polo positivo", "Garra no polo negativo",
                                                "Chave x10 da ponta"}};
    // Takes the voltage twice because the title shows one decimal and the line shows two.
    const auto tensaoInesperada = [&](const char* volts, const char* linha) {
        ResultadoGuia r = inesperada;
        r.resultado = std::string("Tensão inesperada: ") + volts;
        r.linhas = {antes(linha, false)};
        return r;
    };
    const ResultadoGuia naoCaiu{
        .resultado = "A tensão não caiu",
        .explicacao = "Se você acionou a partida, o motor de partida quase não puxou corrente.",
        .procurar = {"Confirme que a partida foi acionada durante a gravação", "Terminais e cabo positivo da bateria",
                     "Relé de partida", "Motor de partida"}};
    // 6.0 V and 15.0 V are still accepted as a 12 V battery, so they go on to "did not drop"; 5.9
    // V and 15.1 V do not.
    ResultadoGuia em12V6 = naoCaiu, em6V = naoCaiu, em15V = naoCaiu, em15V1 = tensaoInesperada("15,1 V", "15,10 V");
    em12V6.linhas = {antes("12,60 V", true)};
    em6V.linhas = {antes("6,00 V", false)};
    // Replaces the line from the helper: 15.10 V is unexpected, but it is above 12.4 V and so
    // keeps grade 1.
    em15V1.linhas = {antes("15,10 V", true)};
    em15V.linhas = {antes("15,00 V", true)};
    // At 0.99 s the recording is too short even for the rest line; at 1 s, or 200 points, the rest
    // is measured and the evaluation goes on.
    conferir({
        {"CH3 desligado", EntradaGuia{},
         {.resultado = "CH3 desligado", .explicacao = "Use os ajustes do teste e repita."}, 0.0},
        {"fora da escala", saturada,
         {.resultado = "Tensão fora da escala",
          .explicacao = "Passou de cerca de 15 V ou o ajuste da ponta está errado.",
          .procurar = {"Chave x10 da ponta", "Se o motor pegou: regulador de tensão"}},
         0.0},
        {"0,99 s", bateria({{0.99, 12.6}}),
         {.resultado = "Inconclusivo: gravação curta", .explicacao = "Repita com a gravação completa."}, 0.0},
        {"1 s", bateria({{1.0, 12.6}}), em12V6, 0.0},
        {"6 V", bateria({{2.0, 6.0}}), em6V, 0.0},
        {"15 V", bateria({{2.0, 15.0}}), em15V, 0.0},
        {"5,9 V", bateria({{2.0, 5.9}}), tensaoInesperada("5,9 V", "5,90 V"), 0.0},
        {"15,1 V", bateria({{2.0, 15.1}}), em15V1, 0.0},
        {"interrompida", interrompida,
         {.resultado = "Inconclusivo: captura interrompida",
          .explicacao = "A captura foi interrompida durante o teste. Repita.",
          .linhas = {antes("12,60 V", true)}},
         0.0},
    });
}

// The ground levels change at the same instants as the battery levels, so the loss is read within
// the drop.
TEST(AvaliarBateria, TerraDoMotor) {
    // O CH4 em 0 V antes e depois; na partida, a perda dada.
    const auto terra = [](double perda) { return std::vector<Nivel>{{1.0, 0.0}, {3.0, perda}, {2.0, 0.0}}; };
    // The battery side is the same good start in these cases, so differences in the result come
    // from CH4.
    const std::vector<LinhaResultado> base{antes("12,60 V", true), durante("10,00 V", 1), menor("10,00 V"),
                                           tempo("3,00 s"), depois("12,60 V")};
    // Works on a copy, which keeps one case from adding its line to another. The ground line comes
    // last.
    const auto com = [&](LinhaResultado linha) {
        std::vector<LinhaResultado> l = base;
        l.push_back(std::move(linha));
        return l;
    };
    // An unconfirmed ground warns in its own line but leaves the battery verdict at grade 1, with
    // the ground cable still among the things to check.
    const LinhaResultado naoConfirmada{2, "Perda no terra do motor", "não confirmada", "confira o contato do CH4"};
    // A loss of 51/64 V, shown as 0.80 V, overrides the good battery verdict with grade 3, while
    // 0.5 V only gives its line grade 2. Three codes, 3/64 V or 0.05 V, are enough to confirm the
    // contact. In the last case CH4 does move, by 0.1 V, but it rests at 0.5 V instead of near
    // zero and so confirms nothing.
    conferir({
        {"perde 0,8 V", bateria(partida(12.6, 10.0), terra(51.0 / 64)),
         {.nota = 3,
          .conclusivo = true,
          .resultado = "O terra do motor perde 0,8 V na partida",
          .explicacao = "Há resistência entre o polo negativo e o motor. Isso deixa a partida lenta, mesmo com a "
                        "bateria boa.",
          .procurar = {"Contato da ponta do CH4 no metal; repita", "Terminal negativo na bateria",
                       "Cabo de terra no quadro e no motor: limpar e apertar", "O cabo de terra"},
          .linhas = com({3, "Perda no terra do motor", "0,80 V", "até ~0,3 V"})}},
        // 0,5 V ainda confirma o terra, com atenção.
        {"perde 0,5 V", bateria(partida(12.6, 10.0), terra(0.5)),
         aguentou(com({2, "Perda no terra do motor", "0,50 V", "até ~0,3 V"}), comTerraConfirmado)},
        {"perde três códigos", bateria(partida(12.6, 10.0), terra(3.0 / 64)),
         aguentou(com({1, "Perda no terra do motor", "0,05 V", "até ~0,3 V"}), comTerraConfirmado)},
        // Dois códigos não bastam para dizer que o CH4 estava no motor.
        {"parado", bateria(partida(12.6, 10.0), terra(2.0 / 64)), aguentou(com(naoConfirmada))},
        {"longe de 0 V", bateria(partida(12.6, 10.0), {{1.0, 0.5}, {3.0, 0.6}, {2.0, 0.5}}),
         aguentou(com(naoConfirmada))},
    });
}

}  // namespace
