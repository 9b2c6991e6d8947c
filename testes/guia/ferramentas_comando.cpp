/*
 * Checks the path from raw CH2 samples and measured command pulses to the rows and verdicts shown
 * for a guided test. A synthetic crankshaft signal goes through the crankshaft check, and its
 * outcome then feeds the row builders and the verdict functions. Where one condition is enough,
 * the check or the pulse record is filled in by hand, so a failure points at a single rule. The
 * row builders append to the result they receive, so the tests empty it between cases. Texts are
 * compared in full, which makes a change of wording fail here too.
 */
#include <gtest/gtest.h>

#include <limits>

#include "guia/ferramentas_guia.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/guia/resultado_impresso.h"

using nucleo::ChecagemVirabrequim;
using nucleo::LinhaResultado;
using nucleo::PulsosDeComando;
using nucleo::ResultadoGuia;

namespace {

// At this rate 0.5 s is 50,000 samples. One turn at 1000 rpm takes 60 ms, or 6,000 samples, so
// that capture holds about eight turns.
constexpr double taxa = 100'000.0;

// CH2 com uma roda 60-2 a 1000 rpm, códigos 40 e 200 (ou os dados), 0,1 V por código.
nucleo::EntradaGuia comVirabrequim(double segundos, std::uint8_t baixo = 40, std::uint8_t alto = 200) {
    nucleo::EntradaGuia e;
    e.taxa = taxa;
    e.escalas[1] = {0.1, 0.0};
    e.canais[1] = teste::rodaSintetica(taxa, segundos, [](double) { return 1000.0; });
    // Each sample is rewritten once from its original code: 200 becomes alto, anything else
    // becomes baixo. Edge times stay the same, so only the voltage gap between the levels varies
    // from test to test.
    for (std::uint8_t& c : e.canais[1]) c = c == 200 ? alto : baixo;
    return e;
}

// Returns the first row with that item, or nullptr when there is none. The pointer aims into
// r.linhas, so it is valid only while r lives and its rows are not changed.
const LinhaResultado* linha(const ResultadoGuia& r, const std::string& item) {
    for (const LinhaResultado& l : r.linhas)
        if (l.item == item) return &l;
    return nullptr;
}

TEST(ChecarVirabrequim, ConfirmaPelosDentesDoCH2) {
    const ChecagemVirabrequim roda = nucleo::checarVirabrequim(comVirabrequim(0.5));
    EXPECT_TRUE(roda.canalLigado);
    EXPECT_TRUE(roda.confirmado);
    EXPECT_EQ(roda.roda.estado, nucleo::rodaConfirmada);
    EXPECT_NEAR(roda.roda.rpmMedia, 1000.0, 1.0);

    const ChecagemVirabrequim desligado = nucleo::checarVirabrequim(nucleo::EntradaGuia{});
    EXPECT_FALSE(desligado.canalLigado || desligado.confirmado);
    EXPECT_TRUE(desligado.roda.dentes.empty());

    // Níveis a 1,5 V um do outro: nem chega à roda, por mais limpos que sejam os pulsos.
    const ChecagemVirabrequim fraco = nucleo::checarVirabrequim(comVirabrequim(0.5, 40, 55));
    // A connected channel with a poor signal is kept apart from a disconnected one, because the
    // row built later gives a different hint for each.
    EXPECT_TRUE(fraco.canalLigado);
    EXPECT_FALSE(fraco.confirmado);
    EXPECT_EQ(fraco.roda.estado, nucleo::rodaSemDados);
    EXPECT_TRUE(fraco.roda.dentes.empty());

    // 25 ms: uns 25 dentes, ainda sem a falha.
    const ChecagemVirabrequim curto = nucleo::checarVirabrequim(comVirabrequim(0.025));
    // A turn lasts 60 ms here, so 25 ms cannot contain a whole one. Confirmation needs only good
    // pulses, while the wheel state stays below one turn and no rpm can be relied on.
    EXPECT_TRUE(curto.confirmado);
    EXPECT_LT(curto.roda.estado, nucleo::rodaUmaVolta);

    // Zero, negative and NaN rates leave CH2 connected but unconfirmed. The huge rate is still
    // finite and positive, so it must confirm: no upper limit on the rate is applied.
    for (double t : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        nucleo::EntradaGuia e = comVirabrequim(0.05);
        e.taxa = t;
        const ChecagemVirabrequim c = nucleo::checarVirabrequim(e);
        EXPECT_TRUE(c.canalLigado) << t;
        EXPECT_EQ(c.confirmado, t == 1e300) << t;
    }
}

TEST(LinhasDoVirabrequim, GirandoOuNaoECortes) {
    ResultadoGuia r;
    nucleo::linhasDoVirabrequim(nucleo::checarVirabrequim(comVirabrequim(0.5)), r);
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0], (LinhaResultado{1, "Motor girando", "1000 rpm", "confirmado pelo CH2"}));

    ChecagemVirabrequim curto = nucleo::checarVirabrequim(comVirabrequim(0.025));
    r = {};
    nucleo::linhasDoVirabrequim(curto, r);
    // Without a full turn the row shows the number of teeth found instead of the rpm. The expected
    // text is built from the same count, so it does not depend on exactly where the capture ends.
    EXPECT_EQ(r.linhas[0].medido, std::to_string(curto.roda.dentes.size()) + " pulsos");

    // Two calls without emptying r in between leave two rows, which shows that the function
    // appends. Both get nota 2, and the last column tells a weak signal from a disconnected
    // channel.
    r = {};
    nucleo::linhasDoVirabrequim(nucleo::checarVirabrequim(comVirabrequim(0.5, 40, 55)), r);
    nucleo::linhasDoVirabrequim(ChecagemVirabrequim{}, r);
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0], (LinhaResultado{2, "Motor girando", "não confirmado", "pulsos no CH2"}));
    EXPECT_EQ(r.linhas[1], (LinhaResultado{2, "Motor girando", "não confirmado", "CH2 desligado"}));

    // Cuts get their own row with nota 3 even when rotation was not confirmed. With zero cuts that
    // row is absent, as the single row in the first case shows.
    ChecagemVirabrequim cortes;
    cortes.roda.cortes = 2;
    r = {};
    nucleo::linhasDoVirabrequim(cortes, r);
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[1], (LinhaResultado{3, "Cortes no virabrequim", "2", "nenhum"}));
}

// The summary fields are set directly and do not follow from the pulse list: pulses start 0.1 s
// apart, yet the median interval is 0.12 s. Rows must therefore use the summary fields, not
// recompute them.
PulsosDeComando comPulsos(std::size_t n, double repouso = 12.0, double ativo = 0.4) {
    PulsosDeComando p;
    p.situacao = nucleo::comandoComPulsos;
    for (std::size_t k = 0; k < n; ++k) p.pulsos.push_back({0.1 * static_cast<double>(k), 0.003});
    p.larguraMediana = 0.003;
    p.larguraMinima = 0.0025;
    p.larguraMaxima = 0.0031;
    p.intervaloMediano = 0.12;
    p.nivelRepouso = repouso;
    p.nivelAtivo = ativo;
    return p;
}

TEST(LinhasDoComando, LinhaDaSituacao) {
    struct Caso {
        int situacao;
        int nota;
        const char* medido;
    };
    // Situation 9 is outside the known ones and must read like 0, a disconnected channel. The mean
    // of 11.84 V is printed as 11,8, with one decimal place and a comma.
    const Caso casos[] = {
        {0, 2, "canal desligado"},        {2, 2, "só 1 pulso"},           {3, 2, "parado em 11,8 V"},
        {4, 2, "sempre em 11,8 V"},       {5, 2, "mudou de nível, sem pulsos"}, {6, 2, "média de 11,8 V"},
        {7, 3, "fora da escala"},         {9, 2, "canal desligado"},
    };
    for (const Caso& c : casos) {
        PulsosDeComando p;
        p.situacao = c.situacao;
        p.media = 11.84;
        // The command type changes only the expected column. Without pulses there is just this one
        // row, with no duration, levels or repetition.
        for (bool tipoA : {true, false}) {
            ResultadoGuia r;
            nucleo::linhasDoComando("Comando da bobina", p, tipoA, {}, false, r);
            ASSERT_EQ(r.linhas.size(), 1u) << c.situacao;
            EXPECT_EQ(r.linhas[0], (LinhaResultado{c.nota, "Comando da bobina", c.medido,
                                                   tipoA ? "pulsos de 12 V para 0 V" : "pulsos de 0 V para 5 V"}))
                << c.situacao;
        }
    }
}

TEST(LinhasDoComando, ComPulsos) {
    // Only the wheel state and rpm are filled in, and confirmado stays false. The repetition row
    // therefore depends on the wheel state, not on that flag.
    ChecagemVirabrequim girando;
    girando.roda.estado = nucleo::rodaConfirmada;
    girando.roda.rpmMedia = 1000.0;

    ResultadoGuia r;
    nucleo::linhasDoComando("Comando do bico", comPulsos(3), true, girando, true, r);
    // At 1000 rpm a turn takes 0.06 s, so the 0.12 s median interval gives 2.0 turns. The 0.1 s
    // spacing of the pulse list would have given 1.7.
    const std::vector<LinhaResultado> tres{
        {1, "Comando do bico", "3 pulsos", "pulsos de 12 V para 0 V"},
        {0, "Duração", "3,00 ms", "de 2,50 ms a 3,10 ms"},
        {1, "Níveis", "12,0 V e 0,4 V", "~12 V e até ~1 V"},
        {0, "Repetição", "a cada 2,0 voltas", "em geral 1 ou 2; com distribuidor, menos"},
    };
    EXPECT_EQ(r.linhas, tres);

    // De 4 pulsos em diante, os intervalos longos; sem carro, a repetição sem distribuidor.
    PulsosDeComando quatro = comPulsos(4);
    quatro.intervalosLongos = 1;
    r = {};
    nucleo::linhasDoComando("Comando do bico", quatro, true, girando, false, r);
    ASSERT_EQ(r.linhas.size(), 5u);
    EXPECT_EQ(r.linhas[3].esperado, "em geral 1 ou 2");
    EXPECT_EQ(r.linhas[4], (LinhaResultado{2, "Intervalos longos", "1", "nenhum"}));
    // With four pulses the row stays even when no long interval was found, and then gets nota 1
    // instead of 2.
    quatro.intervalosLongos = 0;
    r = {};
    nucleo::linhasDoComando("Comando do bico", quatro, true, girando, false, r);
    EXPECT_EQ(r.linhas[4].nota, 1);

    // Repetição só com a roda em 4 ou 5 e um intervalo medido; nunca com o CH2 fraco.
    const ChecagemVirabrequim fraco = nucleo::checarVirabrequim(comVirabrequim(0.5, 40, 55));
    const ChecagemVirabrequim semRoda;
    for (const ChecagemVirabrequim* c : {&fraco, &semRoda}) {
        r = {};
        nucleo::linhasDoComando("Comando do bico", comPulsos(3), true, *c, false, r);
        EXPECT_EQ(linha(r, "Repetição"), nullptr);
    }
    // A zero interval means none was measured. The row has to disappear rather than claim a
    // repetition every 0.0 turns.
    PulsosDeComando semIntervalo = comPulsos(3);
    semIntervalo.intervaloMediano = 0.0;
    r = {};
    nucleo::linhasDoComando("Comando do bico", semIntervalo, true, girando, false, r);
    EXPECT_EQ(linha(r, "Repetição"), nullptr);
}

TEST(LinhasDoComando, NiveisComLimitesEstritos) {
    struct Caso {
        bool tipoA;
        double repouso, ativo;
        int nota;
    };
    // Type A needs rest above 8 V and active below 1.5 V. Type B needs rest below 0.8 V and active
    // between 3 V and 5.8 V. A value exactly on a limit gets nota 2, so 8.0 fails where 8.01
    // passes.
    const Caso casos[] = {
        {true, 12.0, 1.49, 1}, {true, 12.0, 1.5, 2}, {true, 8.01, 0.2, 1}, {true, 8.0, 0.2, 2},
        {false, 0.1, 4.8, 1},  {false, 0.1, 3.0, 2}, {false, 0.1, 5.8, 2}, {false, 0.1, 5.79, 1},
        {false, 0.8, 4.8, 2},  {false, 0.79, 3.01, 1},
    };
    for (const Caso& c : casos) {
        ResultadoGuia r;
        nucleo::linhasDoComando("Comando da bobina", comPulsos(2, c.repouso, c.ativo), c.tipoA, {}, false, r);
        const LinhaResultado* niveis = linha(r, "Níveis");
        ASSERT_NE(niveis, nullptr);
        EXPECT_EQ(niveis->nota, c.nota) << c.tipoA << " " << c.repouso << " " << c.ativo;
        EXPECT_EQ(niveis->esperado, c.tipoA ? "~12 V e até ~1 V" : "~0 V e ~5 V");
    }
}

PulsosDeComando naSituacao(int situacao) {
    PulsosDeComando p;
    p.situacao = situacao;
    return p;
}

TEST(ConferirCanaisDoComando, PareAntesDeFaltaUmCanal) {
    ResultadoGuia r;
    EXPECT_TRUE(nucleo::conferirCanaisDoComando({}, r));
    // A channel stuck at one level, situation 3, does not block the test here. When the channels
    // are accepted, the result must remain untouched.
    const std::vector<PulsosDeComando> boas{comPulsos(3), naSituacao(3)};
    EXPECT_TRUE(nucleo::conferirCanaisDoComando(boas, r));
    EXPECT_EQ(r, ResultadoGuia{});

    // The disconnected channel comes first on purpose. Stopping at the first bad channel would
    // report the missing one and hide the out-of-scale voltage, which must win wherever it is in
    // the list.
    const std::vector<PulsosDeComando> desligadaEFora{naSituacao(0), naSituacao(7)};
    EXPECT_FALSE(nucleo::conferirCanaisDoComando(desligadaEFora, r));
    EXPECT_EQ(r.nota, 3);
    EXPECT_FALSE(r.conclusivo);
    EXPECT_EQ(r.resultado, "PARE: tensão fora da escala");
    EXPECT_EQ(r.procurar, (std::vector<std::string>{"Bobina e bico realmente desconectados", "Chave x10 da ponta",
                                                     "Pino em que a ponta está", "Tipo da bobina"}));

    r = {};
    const std::vector<PulsosDeComando> desligada{comPulsos(3), naSituacao(0)};
    EXPECT_FALSE(nucleo::conferirCanaisDoComando(desligada, r));
    EXPECT_EQ(r.nota, 2);
    EXPECT_EQ(r.resultado, "Falta um canal do teste");
    EXPECT_EQ(r.explicacao, "Use os ajustes do teste e repita.");
    EXPECT_TRUE(r.procurar.empty());
}

TEST(MotivoSemComando, PrimeiroQueVale) {
    const std::string interrompida = "A captura foi interrompida durante o teste. Repita.";
    const std::string curta =
        "A captura é curta demais para dizer que falta comando. Repita com uma partida de 2 a 5 s.";
    const std::string semGiro = "O CH2 não confirmou que o motor girou, então a falta de pulsos não prova nada. "
                                "Ligue o CH2 no sinal do virabrequim e repita.";
    // Only the flag is set and the wheel has no data, so this function must go by confirmado,
    // unlike the repetition row.
    ChecagemVirabrequim confirmado;
    confirmado.confirmado = true;
    struct Caso {
        bool interrompida;
        double taxa;
        std::size_t amostras;
        bool confirmado;
        std::string motivo;
    };
    // Duration is samples divided by rate: 999 at 1000 per second is too short, while 1000,
    // exactly one second, is enough. A zero or NaN rate gives no usable duration and counts as
    // short. Missing rotation is reported only after the other two reasons are ruled out.
    const Caso casos[] = {
        {true, 1000.0, 500, true, interrompida},  // interrompida e curta
        {true, 1000.0, 5000, false, interrompida},
        {false, 1000.0, 999, true, curta},
        {false, std::numeric_limits<double>::quiet_NaN(), 5000, true, curta},
        {false, 0.0, 5000, true, curta},
        {false, 1000.0, 1000, true, ""},
        {false, 1000.0, 1000, false, semGiro},
    };
    for (const Caso& c : casos) {
        nucleo::EntradaGuia e;
        e.interrompida = c.interrompida;
        e.taxa = c.taxa;
        EXPECT_EQ(nucleo::motivoSemComando(e, c.confirmado ? confirmado : ChecagemVirabrequim{}, c.amostras), c.motivo)
            << c.amostras << " " << c.taxa;
    }
}

TEST(VereditoComandoInterrompido, PeloVirabrequim) {
    const std::vector<std::string> lista{"Fio do bico"};
    ChecagemVirabrequim c;
    c.roda.estado = nucleo::rodaConfirmada;

    ResultadoGuia r;
    nucleo::vereditoComandoInterrompido(r, c, "Comando com falhas", lista);
    EXPECT_EQ(r.nota, 2);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Comando com falhas");
    EXPECT_EQ(r.explicacao, "O comando pode ter parado em alguns momentos, com o virabrequim regular. Confira na tela.");
    EXPECT_EQ(r.procurar, lista);

    // Either deviation alone is enough to stop calling the crankshaft regular: state 4 with
    // nothing out of pattern, or state 5 with one. The title stays the same, but the crankshaft
    // tip goes ahead of the caller's list.
    for (auto [estado, fora] : {std::pair{4, 0}, std::pair{5, 1}}) {
        c.roda.estado = estado;
        c.roda.foraDoPadrao = fora;
        r = {};
        nucleo::vereditoComandoInterrompido(r, c, "Comando com falhas", lista);
        EXPECT_EQ(r.nota, 2);
        EXPECT_TRUE(r.conclusivo);
        EXPECT_EQ(r.resultado, "Comando com falhas");
        EXPECT_EQ(r.explicacao, "O comando pode ter parado em alguns momentos. Confira na tela.");
        EXPECT_EQ(r.procurar, (std::vector<std::string>{"Sinal do virabrequim nesses momentos", "Fio do bico"}));
    }

    // The state and the out-of-pattern count left by the loop are still set, so this also shows
    // that a cut takes priority over them. The caller's title and list are both replaced.
    c.roda.cortes = 1;
    r = {};
    nucleo::vereditoComandoInterrompido(r, c, "Comando com falhas", lista);
    EXPECT_EQ(r.nota, 3);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "O sinal do virabrequim cortou com o motor girando");
    EXPECT_EQ(r.explicacao, "O comando também teve intervalos longos. Sem rotação, a central para de comandar: "
                            "comece pelo virabrequim.");
    EXPECT_EQ(r.procurar, (std::vector<std::string>{"Contato da ponta do CH2; repita o teste",
                                                     "Faça o teste guiado do sensor de virabrequim",
                                                     "Conector e fio do sensor"}));
}

TEST(DicasDoImobilizador, AFrenteQuandoPedidas) {
    const std::vector<std::string> lista{"Fio do bico", "Central"};
    EXPECT_EQ(nucleo::dicasDoImobilizador(false, lista), lista);
    EXPECT_EQ(nucleo::dicasDoImobilizador(true, lista),
              (std::vector<std::string>{"Luz do imobilizador no painel: chave não reconhecida corta o comando",
                                        "Repita em outro cilindro: se só este falha, procure no fio dele",
                                        "Fio do bico", "Central"}));
    // An empty list still yields the two fixed tips, so they do not depend on the caller having
    // any of its own.
    EXPECT_EQ(nucleo::dicasDoImobilizador(true, {}).size(), 2u);
}

}  // namespace
