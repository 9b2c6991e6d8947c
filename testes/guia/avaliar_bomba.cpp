// O teste da bomba de combustível (tipo 7) sobre trechos montados à mão: o CH3 a 1.000 amostras
// por segundo, 0 V fora dos momentos ligados, e os pedidos de ligar a chave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/guia/resultado_impresso.h"

namespace {

using nucleo::LinhaResultado;
using nucleo::ResultadoGuia;
using Lista = std::vector<std::string>;

// Sample index and milliseconds coincide at this rate: second 2.2 is sample 2200. The 5 ms and 200
// ms limits exercised below are therefore 5 and 200 raw samples.
constexpr double taxa = 1000.0;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinito = std::numeric_limits<double>::infinity();
// Volts are 0.1 × code - 1.0, so 0 V sits ten codes above the bottom of the range and an idle
// channel does not look clipped.
const nucleo::Escala escalaDireta{0.1, -1.0};    // o código 10 lê 0 V, o 130 lê 12 V
// Here the code falls as the voltage rises, so a check that compared raw codes instead of volts
// would give the wrong answer with this scale.
const nucleo::Escala escalaInvertida{-0.1, 24.5};  // o código 245 lê 0 V, o 125 lê 12 V

// Shared tail of the motorcycle checklists, used both when some requests fail and when all of them
// do. The results are compared as whole vectors, so order and wording both count.
const Lista alimentacaoMoto = {"Fusível da bomba", "Relé da bomba e encaixe dele", "Fios e conector da bomba",
                               "Conector e terra da central", "A própria central, só depois dos itens acima"};
const Lista alimentacaoCarro = {"Relé da bomba e encaixe dele",
                                "Interruptor de inércia, que corta a bomba em batidas, se houver",
                                "Luz do imobilizador no painel: chave não reconhecida corta o comando",
                                "Fio do relé até o fusível", "Conector e terra da central",
                                "A própria central, só depois dos itens acima"};

// The first list is taken by value and extended, so the shared constants passed as the second
// argument stay unchanged between tests.
Lista juntar(Lista primeiros, const Lista& depois) {
    primeiros.insert(primeiros.end(), depois.begin(), depois.end());
    return primeiros;
}

// Um momento com a tensão dada no CH3.
struct Ligada {
    // Start and duration are in seconds. The defaults let a test write {5.2} for half a second at
    // 12 V starting at 5.2 s.
    double inicio = 0.0;
    double duracao = 0.5;
    double volts = 12.0;
};

// Describes a capture in seconds and volts; entrada() turns it into samples and avaliar() runs the
// guide on them. Tests change a field and evaluate again to compare variants of the same signal.
struct Trecho {
    double segundos = 45.0;
    std::vector<Ligada> ligadas;
    // Request times in seconds, passed on as written, with no sorting or filtering. The tests with
    // unordered and non-finite times depend on that.
    std::vector<double> pedidos;
    bool carro = false;
    nucleo::Escala escala = escalaDireta;

    // Rounds to the nearest code: 10.5 V on the direct scale gives 115. There is no clamping
    // before the narrowing cast, so the voltage must fit codes 0 to 255, which on that scale means
    // -1.0 V to 24.5 V.
    std::uint8_t codigo(double volts) const { return static_cast<std::uint8_t>(std::lround(escala.codigo(volts))); }

    nucleo::EntradaGuia entrada() const {
        nucleo::EntradaGuia e;
        std::vector<std::uint8_t>& ch3 = e.canais[2];
        // The whole channel starts at the code for 0 V, which depends on the scale (10 or 245),
        // not at code 0. The default 45 s give 45,000 samples.
        ch3.assign(static_cast<std::size_t>(std::lround(segundos * taxa)), codigo(0.0));
        // Moments are painted in list order, so a later one overwrites an earlier one where they
        // overlap. Adjacent ones join without a gap, which is how the tests build a voltage that
        // steps from 7 V to 4.5 V.
        for (const Ligada& l : ligadas) {
            // The start is not limited, so each moment has to begin at or after zero and inside
            // the capture.
            const auto de = static_cast<std::size_t>(std::lround(l.inicio * taxa));
            // The end is exclusive and limited to the capture length: 2.2 s for 0.5 s fills
            // samples 2200 to 2699.
            const auto ate = std::min(ch3.size(), static_cast<std::size_t>(std::lround((l.inicio + l.duracao) * taxa)));
            std::fill(ch3.begin() + static_cast<std::ptrdiff_t>(de), ch3.begin() + static_cast<std::ptrdiff_t>(ate),
                      codigo(l.volts));
        }
        e.escalas[2] = escala;
        e.taxa = taxa;
        e.carro = carro;
        e.tempos = pedidos;
        return e;
    }

    // The input is rebuilt on each call, so changes made to the fields between two calls take
    // effect.
    ResultadoGuia avaliar() const { return nucleo::avaliarGuia(nucleo::guiaBombaDeCombustivel, entrada()); }
};

// Dez pedidos a cada 4 s desde 2 s, num trecho de 45 s; a bomba liga 0,2 s depois de cada um por
// 0,5 s, menos nos que falham. O primeiro acionamento dura 1 s, o do quarto pedido fica em 10,5 V.
Trecho dezPedidos(const std::vector<int>& falhas, bool carro = false) {
    Trecho t;
    t.carro = carro;
    for (int k = 1; k <= 10; ++k) {
        // Requests fall at 2, 6, 10 and so on up to 38 s. The last activation ends at 38.7 s,
        // which leaves the stretch after 40 s free for other tests to write into.
        const double pedido = 2.0 + 4.0 * (k - 1);
        t.pedidos.push_back(pedido);
        // The request has already been stored at this point, so a failure is a request with no
        // activation, not a missing request.
        if (std::find(falhas.begin(), falhas.end(), k) != falhas.end()) continue;
        // The odd first and fourth activations give the duration range and the lowest voltage
        // distinct values: 1.00 s as the longest and 10.5 V as the minimum. Failing request 1 or 4
        // removes that value.
        t.ligadas.push_back({pedido + 0.2, k == 1 ? 1.0 : 0.5, k == 4 ? 10.5 : 12.0});
    }
    return t;
}

// Checks the complete result, field by field, for an intermittent failure. The motorcycle gets a
// conclusive grade 3, while the same signal on a car gets an inconclusive grade 2.
TEST(AvaliarBomba, FalhasNosPedidosDoisCincoESete) {
    ResultadoGuia moto;
    moto.nota = 3;
    moto.conclusivo = true;
    moto.resultado = "A bomba ficou sem 12 V em 3 de 10 vezes";
    moto.explicacao = "Falha que vai e volta, se a chave foi ligada nessas vezes. Procure mau contato.";
    moto.procurar = juntar({"Repita: o programa não vê a chave, só o pedido da tela"}, alimentacaoMoto);
    // The seven remaining durations are one of 1.00 s and six of 0.5 s, so the typical value is
    // 500 ms while the range still shows the long one. The 10.5 V activation grades its row 2,
    // where 12.0 V gets 1 in the test with few requests.
    moto.linhas = {{3, "Vezes com 12 V", "7 de 10", "todas"},
                   {3, "Vezes que falharam", "2, 5 e 7", "nenhuma"},
                   {0, "Duração", "500 ms", "de 500 ms a 1,00 s"},
                   {2, "Menor tensão ligada", "10,5 V", "perto da bateria"}};
    moto.instante = 6.0;  // o pedido 2
    EXPECT_EQ(dezPedidos({2, 5, 7}).avaliar(), moto);

    // Starting from a copy demands that the title, the table rows and the instant be identical for
    // both vehicles; just the fields assigned below may differ.
    ResultadoGuia carro = moto;
    carro.nota = 2;
    carro.conclusivo = false;
    carro.explicacao =
        "Pode ser mau contato, ou a central deste carro não liga a bomba toda vez. Compare com um igual e bom.";
    carro.procurar = juntar({"Repita: o programa não vê a chave, só o pedido da tela"}, alimentacaoCarro);
    EXPECT_EQ(dezPedidos({2, 5, 7}, true).avaliar(), carro);
}

TEST(AvaliarBomba, NumerosDasVezesQueFalharam) {
    // The three cases cover the ways of joining numbers: one alone, two with "e", and several with
    // commas and "e" before the last. Keep each list ascending, because the expected instant is
    // computed from its first element.
    const std::pair<std::vector<int>, const char*> casos[] = {
        {{5}, "5"}, {{1, 10}, "1 e 10"}, {{2, 3, 4, 9}, "2, 3, 4 e 9"}};
    for (const auto& [falhas, texto] : casos) {
        const ResultadoGuia r = dezPedidos(falhas).avaliar();
        ASSERT_GE(r.linhas.size(), 2u);
        EXPECT_EQ(r.linhas[1], (LinhaResultado{3, "Vezes que falharam", texto, "nenhuma"})) << texto;
        EXPECT_EQ(r.resultado, "A bomba ficou sem 12 V em " + std::to_string(falhas.size()) + " de 10 vezes");
        // The instant is the time of the first failed request, not of an activation: failure 5
        // gives 2 + 4 × 4 = 18 s. These values are whole numbers, so exact comparison works.
        EXPECT_EQ(r.instante, 2.0 + 4.0 * (falhas.front() - 1));
    }
}

TEST(AvaliarBomba, TodasAtendidas) {
    struct Caso {
        bool carro;
        std::size_t pedidos;
        const char* titulo;
        const char* explicacao;
        Lista procurar;
    };
    const Lista moto = {"Conector da bomba, do lado do tanque", "A bomba", "Pressão de combustível, com manômetro"};
    const Lista carro = {"Fio e conector entre o fusível e a bomba", "Terra da bomba", "A bomba",
                         "Pressão de combustível, com manômetro"};
    // Fewer than ten requests changes the explanation but not the grade: 9 and even 3 answered
    // requests still give a conclusive 1.
    const Caso casos[] = {
        {false, 10, "A bomba recebeu 12 V nas 10 vezes",
         "O comando funcionou em todas. Se a bomba às vezes não zumbe, procure depois deste ponto.", moto},
        {true, 10, "O fusível da bomba recebeu 12 V nas 10 vezes",
         "O relé e o comando funcionaram em todas. Se a bomba às vezes não zumbe, procure depois do fusível.", carro},
        {false, 9, "A bomba recebeu 12 V nas 9 vezes", "Uma falha rara pode escapar com poucas vezes. O ideal são 10.",
         moto},
        {true, 3, "O fusível da bomba recebeu 12 V nas 3 vezes",
         "Uma falha rara pode escapar com poucas vezes. O ideal são 10.", carro},
    };
    for (const Caso& c : casos) {
        Trecho t = dezPedidos({}, c.carro);
        // Cuts the requests but leaves all ten activations in the signal. The surplus ones fall in
        // the last request's window, which runs to the end of the capture, and do not change the
        // count.
        t.pedidos.resize(c.pedidos);
        const ResultadoGuia r = t.avaliar();
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(r.nota, 1);
        EXPECT_TRUE(r.conclusivo);
        EXPECT_EQ(r.resultado, c.titulo);
        EXPECT_EQ(r.explicacao, c.explicacao);
        EXPECT_EQ(r.procurar, c.procurar);
        ASSERT_FALSE(r.linhas.empty());
        EXPECT_EQ(r.linhas[0], (LinhaResultado{1, "Vezes com 12 V",
                                               std::to_string(c.pedidos) + " de " + std::to_string(c.pedidos), "todas"}));
        // Ten activations put the middle one at index 5, the sixth: 2 + 4 × 5 + 0.2 = 22.2 s. It
        // is the same with 3 requests, so the middle is taken over the activations, not the
        // requests.
        EXPECT_NEAR(r.instante, 22.2, 1e-9);  // o acionamento do meio dos dez
    }
}

// Um pulso de 150 ms depois de cada pedido liga a corrida, mas não é acionamento.
TEST(AvaliarBomba, NenhumaAtendida) {
    Trecho t;
    // The last request, at 14 s, has 6 s of signal after it, enough to count as unanswered; that
    // is why 4 is expected and not 3.
    t.segundos = 20.0;
    t.pedidos = {2.0, 6.0, 10.0, 14.0};
    // 150 ms is 30 points of 5 ms, below the 40 an activation needs, yet the pulses reach 12 V and
    // so supply the highest voltage seen.
    for (double p : t.pedidos) t.ligadas.push_back({p + 0.2, 0.15});

    ResultadoGuia moto;
    moto.nota = 3;
    moto.resultado = "Nenhum 12 V em 4 vezes";
    moto.explicacao = "Se a chave foi mesmo ligada, a bomba não recebe energia. A central também pode cortar a saída "
                      "ao notar a bomba desconectada.";
    moto.procurar = juntar({"Contato da ponta e do resistor", "Pinos certos do motor da bomba"}, alimentacaoMoto);
    moto.linhas = {{3, "Vezes com 12 V", "0 de 4", "todas"}, {2, "Maior tensão vista", "12,0 V", "~12 V"}};
    // With no activation to point at, the instant is the first unanswered request.
    moto.instante = 2.0;
    EXPECT_EQ(t.avaliar(), moto);

    t.carro = true;
    ResultadoGuia carro = moto;
    carro.explicacao = "Se a chave foi mesmo ligada e o ponto está certo, a bomba não recebe energia.";
    carro.procurar = juntar({"Contato da ponta, e se o fusível é mesmo o da bomba",
                             "Ouça a bomba ao ligar a chave: se ela zumbe, o ponto está errado"},
                            alimentacaoCarro);
    EXPECT_EQ(t.avaliar(), carro);

    // Sem nada acima de 1,5 V, nenhuma linha da maior tensão.
    for (Ligada& l : t.ligadas) l.volts = 1.5;
    // The limit is exclusive: exactly 1.5 V already removes the row, leaving the count alone.
    EXPECT_EQ(t.avaliar().linhas, (std::vector<LinhaResultado>{{3, "Vezes com 12 V", "0 de 4", "todas"}}));
}

// Sem pedidos, o título conta os acionamentos: 7 V abre a corrida, acima de 4 V ela segue, e
// de 40 pontos (200 ms) para cima ela é um acionamento.
TEST(AvaliarBomba, CorridasLigadas) {
    struct Caso {
        const char* nome;
        std::vector<Ligada> ligadas;
        int acionamentos;
        const char* duracao;  // a linha "Duração", quando há acionamento
    };
    // The fourth case lasts 100 + 200 = 300 ms because 4.5 V keeps an open run going; at 4 V the
    // run closes after 100 ms and is too short. In the sixth, the 4.5 V before the opening is not
    // added, so 100 ms remain. In the last, 5 ms at 0 V is enough to split the signal into runs of
    // 300 and 400 ms, and the reported duration is the upper of the two.
    const Caso casos[] = {
        {"6 V nunca abre", {{2.0, 1.0, 6.0}}, 0, ""},
        {"150 ms", {{2.0, 0.15}}, 0, ""},
        {"200 ms", {{2.0, 0.2}}, 1, "200 ms"},
        {"7 V e depois 4,5 V", {{2.0, 0.1, 7.0}, {2.1, 0.2, 4.5}}, 1, "300 ms"},
        {"7 V e depois 4 V", {{2.0, 0.1, 7.0}, {2.1, 0.2, 4.0}}, 0, ""},
        {"4,5 V sem ter passado de 7 V", {{2.0, 0.5, 4.5}, {2.5, 0.1, 12.0}}, 0, ""},
        {"dois, com um ponto de 0 V entre eles", {{2.0, 0.3}, {2.305, 0.4}}, 2, "400 ms"},
    };
    for (const Caso& c : casos) {
        Trecho t;
        t.segundos = 5.0;
        t.ligadas = c.ligadas;
        const ResultadoGuia r = t.avaliar();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r.resultado, "Acionamentos vistos: " + std::to_string(c.acionamentos));
        EXPECT_EQ(r.explicacao,
                  "Esta captura não diz quando a chave foi ligada, então não dá para saber se alguma vez falhou.");
        EXPECT_EQ(r.nota, 2);
        EXPECT_FALSE(r.conclusivo);
        EXPECT_TRUE(r.procurar.empty());
        // Without requests there is no row counting answered times, so the duration moves to index
        // 0. With no activation either, the table is empty.
        ASSERT_EQ(r.linhas.size(), c.acionamentos ? 2u : 0u);
        if (c.acionamentos) {
            EXPECT_EQ(r.linhas[0].medido, c.duracao);
        }
    }
}

// A janela de um pedido abre 1 s antes dele; a do anterior fecha ali.
TEST(AvaliarBomba, AcionamentoAntesDoPedido) {
    // For the request at 10 s the window opens at 9 s. A start at 9.1 s answers it; one at 8.9 s
    // belongs to the request at 5 s, even though it stays on until 9.4 s, so the start decides and
    // request 2 fails.
    const std::pair<double, const char*> casos[] = {{0.9, "3 de 3"}, {1.1, "2 de 3"}, {0.0, "3 de 3"}};
    for (const auto& [antes, vezes] : casos) {
        Trecho t;
        t.segundos = 25.0;
        t.pedidos = {5.0, 10.0, 15.0};
        t.ligadas = {{5.2}, {10.0 - antes}, {15.2}};
        const ResultadoGuia r = t.avaliar();
        ASSERT_FALSE(r.linhas.empty());
        EXPECT_EQ(r.linhas[0].medido, vezes) << antes;
    }
}

// Um último pedido sem resposta a menos de 3,5 s do fim fica fora da conta.
TEST(AvaliarBomba, UltimoPedidoPertoDoFim) {
    // With 3 s left the request is at 22 s and is dropped, giving 3 of 3; with 4 s left it is at
    // 21 s and counts as a failure, giving 3 of 4.
    const std::pair<double, const char*> casos[] = {{3.0, "3 de 3"}, {4.0, "3 de 4"}};
    for (const auto& [antesDoFim, vezes] : casos) {
        Trecho t;
        t.segundos = 25.0;
        t.pedidos = {5.0, 10.0, 15.0, 25.0 - antesDoFim};
        t.ligadas = {{5.2}, {10.2}, {15.2}};
        const ResultadoGuia r = t.avaliar();
        ASSERT_FALSE(r.linhas.empty());
        EXPECT_EQ(r.linhas[0].medido, vezes) << antesDoFim;
    }
    // Ele encerra a conta: o pedido depois dele nem é olhado.
    Trecho t;
    t.segundos = 25.0;
    t.pedidos = {5.0, 10.0, 15.0, 22.0, 23.0};
    // The activation at 23.2 s would answer the request at 23 s, but the unanswered one at 22 s, 3
    // s from the end, stops the count first.
    t.ligadas = {{5.2}, {10.2}, {15.2}, {23.2}};
    EXPECT_EQ(t.avaliar().linhas[0].medido, "3 de 3");
}

// Two requests, both answered, are still below the minimum of 3. The verdict is inconclusive but
// the table is filled in all the same.
TEST(AvaliarBomba, PoucasVezes) {
    Trecho t;
    t.segundos = 12.0;
    t.pedidos = {2.0, 6.0};
    t.ligadas = {{2.2}, {6.2, 0.7}};
    ResultadoGuia esperado;
    esperado.resultado = "Inconclusivo: poucas vezes";
    esperado.explicacao = "Ligue a chave pelo menos 3 vezes. O ideal são as 10.";
    // With two durations, 500 and 700 ms, the typical value is the upper one, and the instant
    // likewise is the second activation, at 6.2 s.
    esperado.linhas = {{1, "Vezes com 12 V", "2 de 2", "todas"},
                       {0, "Duração", "700 ms", "de 500 ms a 700 ms"},
                       {1, "Menor tensão ligada", "12,0 V", "perto da bateria"}};
    esperado.instante = 6.2;
    const ResultadoGuia r = t.avaliar();
    EXPECT_NEAR(r.instante, esperado.instante, 1e-9);
    // The instant was compared with a tolerance above; copying it lets the exact comparison cover
    // the remaining fields without failing on rounding.
    esperado.instante = r.instante;
    EXPECT_EQ(r, esperado);
}

// As paradas antes de olhar os pedidos, na ordem em que vêm.
TEST(AvaliarBomba, VereditosAntesDosPedidos) {
    struct Caso {
        const char* nome;
        Trecho trecho;
        int nota;
        const char* titulo;
        const char* explicacao;
        Lista procurar;
        // The car tolerates one clipped sample in a thousand: 45 of 45,000 pass and 46 do not. The
        // motorcycle stops at the first one.
        std::size_t saturadas = 0;  // códigos 0 postos no começo
        std::size_t pulsados = 0;   // blocos de 5 ms entre 0 e 12 V, um sim e um não
        bool interrompida = false;
        bool desligado = false;
    };
    Trecho moto = dezPedidos({});
    Trecho carro = dezPedidos({}, true);
    Trecho carroInvertido = carro;
    carroInvertido.escala = escalaInvertida;
    Trecho semparar;
    // On from the first to the last sample, so the signal never goes off. The requests are kept to
    // show that this verdict comes before they are counted.
    semparar.ligadas = {{0.0, 45.0}};
    semparar.pedidos = moto.pedidos;
    Trecho semparaCarro = semparar;
    semparaCarro.carro = true;
    // The ten activations remain in the signal, so without requests the title counts them instead
    // of answered times.
    Trecho semPedidos = moto;
    semPedidos.pedidos.clear();

    const Lista pulsada = {"Contato firme da ponta no fusível; repita", "Ponto em que a ponta está",
                           "Diagrama elétrico do carro"};
    const Lista todoTempo = {"Pino em que a ponta está", "Diagrama elétrico do veículo", "Relé da bomba colado"};
    const char* todas = "A bomba recebeu 12 V nas 10 vezes";
    const char* todasCarro = "O fusível da bomba recebeu 12 V nas 10 vezes";
    const char* explicacaoTodas =
        "O comando funcionou em todas. Se a bomba às vezes não zumbe, procure depois deste ponto.";
    const char* explicacaoTodasCarro =
        "O relé e o comando funcionaram em todas. Se a bomba às vezes não zumbe, procure depois do fusível.";
    const Lista procurarTodas = {"Conector da bomba, do lado do tanque", "A bomba",
                                 "Pressão de combustível, com manômetro"};
    const Lista procurarTodasCarro = {"Fio e conector entre o fusível e a bomba", "Terra da bomba", "A bomba",
                                      "Pressão de combustível, com manômetro"};
    // The trailing fields left out of a row keep their defaults: no clipping, no pulses, not
    // interrupted, channel on. The limits come in pairs, 45 and 46 clipped samples, 99 and 100
    // pulsed blocks, so that moving either limit breaks a row.
    const Caso casos[] = {
        {"CH3 desligado", moto, 2, "CH3 desligado", "Use os ajustes do teste e repita.", {}, 0, 0, false, true},
        {"moto com um código cortado", moto, 3, "PARE: tensão fora da escala",
         "Desligue a chave antes de mexer em qualquer ligação.",
         {"Bomba realmente desconectada", "Chave x10 da ponta", "Pino em que a ponta está"}, 1},
        {"carro com um cortado em mil", carro, 1, todasCarro, explicacaoTodasCarro, procurarTodasCarro, 45},
        {"carro com um a mais", carro, 2, "Tensão fora da escala",
         "Desligue a chave e confira a ligação antes de repetir.",
         {"Chave x10 da ponta", "Ponto em que a ponta está", "Garra no terra"}, 46},
        {"carro com 99 blocos pulsados", carro, 1, todasCarro, explicacaoTodasCarro, procurarTodasCarro, 0, 99},
        {"carro com 100 blocos pulsados", carro, 2, "Tensão pulsada na bomba",
         "Parece bomba controlada por módulo. Este teste não serve para ela.", pulsada, 0, 100},
        {"carro invertido com 100 blocos pulsados", carroInvertido, 2, "Tensão pulsada na bomba",
         "Parece bomba controlada por módulo. Este teste não serve para ela.", pulsada, 0, 100},
        {"moto com 100 blocos pulsados", moto, 1, todas, explicacaoTodas, procurarTodas, 0, 100},
        {"captura interrompida", moto, 2, "Inconclusivo: captura interrompida",
         "A captura foi interrompida durante o teste. Repita.", {}, 0, 0, true},
        {"moto ligada o tempo todo", semparar, 2, "12 V o tempo todo",
         "Este pino não é desligado. Pode ser o pino errado, ou a central pode ligar a bomba pelo lado do terra.",
         todoTempo},
        {"carro ligado o tempo todo", semparaCarro, 2, "12 V o tempo todo",
         "Este ponto não é desligado. O fusível pode ficar antes do relé: meça na saída do relé, em geral o pino 87.",
         todoTempo},
        {"sem pedidos", semPedidos, 2, "Acionamentos vistos: 10",
         "Esta captura não diz quando a chave foi ligada, então não dá para saber se alguma vez falhou.", {}},
    };
    for (const Caso& c : casos) {
        nucleo::EntradaGuia e = c.trecho.entrada();
        std::vector<std::uint8_t>& ch3 = e.canais[2];
        // The clipped samples occupy at most the first 46 ms, well before the first activation at
        // 2.2 s, so they do not alter the ten answered requests.
        std::fill_n(ch3.begin(), c.saturadas, 0);
        // Depois dos 40 s, longe dos acionamentos: 5 amostras de 12 V e 0 V alternados, e 5 de 0 V.
        for (std::size_t b = 0; b < c.pulsados; ++b)
            for (std::size_t k = 0; k < 5; ++k) ch3[40'000 + 10 * b + k] = c.trecho.codigo(k % 2 ? 0.0 : 12.0);
        e.interrompida = c.interrompida;
        // An empty channel stands for one that is switched off. It is emptied last because the
        // writes above need the samples to exist.
        if (c.desligado) ch3.clear();
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaBombaDeCombustivel, e);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(r.nota, c.nota);
        // In this table grade 1 alone is conclusive; even the grade 3 that tells the user to stop
        // is not.
        EXPECT_EQ(r.conclusivo, c.nota == 1);
        EXPECT_EQ(r.resultado, c.titulo);
        EXPECT_EQ(r.explicacao, c.explicacao);
        EXPECT_EQ(r.procurar, c.procurar);
    }
}

// Os tempos vêm da nota de uma captura: "inf" e "nan" não contam como pedido nem viram o
// instante; fora de ordem, a janela fica vazia e o pedido fica sem resposta.
TEST(AvaliarBomba, TemposQueNaoServem) {
    Trecho limpo;
    limpo.segundos = 25.0;
    limpo.pedidos = {2.0, 6.0, 10.0, 14.0};
    limpo.ligadas = {{6.2}, {14.2}};
    const ResultadoGuia esperado = limpo.avaliar();
    // Fixes the reference before it is used: requests 2 and 4 are answered, 1 and 3 are not.
    // Comparing against a reference without failures would not reveal a shift in the numbering.
    ASSERT_EQ(esperado.linhas[1].medido, "1 e 3");
    ASSERT_EQ(esperado.instante, 2.0);
    // Non-finite values at the start, middle and end must leave the result identical. They have to
    // be dropped before the numbering, or failures 1 and 3 would get other numbers.
    const std::vector<std::vector<double>> sujos = {
        {nan, 2.0, 6.0, 10.0, 14.0},
        {2.0, -infinito, 6.0, nan, 10.0, 14.0, infinito},
        {2.0, 6.0, 10.0, 14.0, nan},
    };
    for (const std::vector<double>& tempos : sujos) {
        Trecho t = limpo;
        t.pedidos = tempos;
        const ResultadoGuia r = t.avaliar();
        EXPECT_EQ(r, esperado) << tempos.size();
        EXPECT_TRUE(std::isfinite(r.instante));
    }
    Trecho nenhum = limpo;
    // When no finite time remains, the result is that of a capture without requests, and the two
    // activations are counted.
    nenhum.pedidos = {nan, infinito, -infinito};
    EXPECT_EQ(nenhum.avaliar().resultado, "Acionamentos vistos: 2");

    struct ForaDeOrdem {
        std::vector<double> pedidos;
        const char* vezes;
        const char* falhas;
        double instante;
    };
    // In the first case the windows are [9, 4), [4, 14) and [14, 25): the first is empty, the
    // second holds 5.2 and 10.2, and the third holds 15.2. In the last case the request at -2 s
    // has the window [-3, 4), which holds no activation.
    const ForaDeOrdem casos[] = {
        {{10.0, 5.0, 15.0}, "2 de 3", "1", 10.0},       // [9, 4) vazia
        {{15.0, 10.0, 5.0}, "1 de 3", "1 e 2", 15.0},   // só a última janela, [4, 25), pega alguma coisa
        {{-2.0, 5.0, 10.0, 15.0}, "3 de 4", "1", 0.0},  // antes do começo: o instante fica em 0
    };
    for (const ForaDeOrdem& c : casos) {
        Trecho t;
        t.segundos = 25.0;
        t.pedidos = c.pedidos;
        t.ligadas = {{5.2}, {10.2}, {15.2}};
        const ResultadoGuia r = t.avaliar();
        ASSERT_GE(r.linhas.size(), 2u);
        EXPECT_EQ(r.linhas[0].medido, c.vezes);
        EXPECT_EQ(r.linhas[1].medido, c.falhas);
        // The instant follows list order, not time: the first case expects 10.0, the first failed
        // entry, although 5.0 is earlier.
        EXPECT_EQ(r.instante, c.instante);
    }
}

}  // namespace
