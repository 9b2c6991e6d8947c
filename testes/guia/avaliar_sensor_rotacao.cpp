/*
 * Runs synthetic captures of Hall and inductive rotation sensors through the guide's evaluation
 * and checks the graded result: text, advice, table lines and instant. Small helpers build a
 * signal at one fixed rate, turn it into 8-bit codes and place it in an EntradaGuia, at index 1
 * for CH2 and index 2 for CH3. The tests hand that to avaliarGuia, except one that passes a
 * hand-made AnaliseRoda straight to julgarRodaDoHall. Where a whole ResultadoGuia is compared, a
 * change in wording, line order or default value breaks the test. The expected numbers follow from
 * the wheel geometry, so helpers and expectations must change together.
 */
#include "guia/avaliar_sensor_rotacao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/analise/roda_sintetica.h"
#include "testes/guia/resultado_impresso.h"

using nucleo::EntradaGuia;
using nucleo::LinhaResultado;
using nucleo::ResultadoGuia;
using Codigos = std::vector<std::uint8_t>;
using Linhas = std::vector<LinhaResultado>;

namespace {

// One sample is 10 µs, so 100 samples make 1 ms. The sample counts written out below (30, 100,
// 15'050, 50'000) assume this rate and would mean other durations if it changed.
constexpr double taxa = 100'000.0;
const nucleo::Escala escalaHall{1.0 / 32, -1.25};  // código 40: 0 V; 200: 5 V

// Roda 60-2 de um sensor Hall, nos códigos dados no lugar de 40 (baixo) e 200 (alto).
Codigos hall(double rpm, double segundos, std::uint8_t baixo = 40, std::uint8_t alto = 200) {
    // The speed function ignores its argument, so the wheel turns at constant speed for the whole
    // capture.
    Codigos v = teste::rodaSintetica(taxa, segundos, [=](double) { return rpm; });
    // Any code other than 200 becomes baixo, so the pulse timing stays the same and only the two
    // levels change.
    for (std::uint8_t& c : v) c = c == 200 ? alto : baixo;
    return v;
}

// Fills only CH2. The other channels stay empty, which the evaluation takes as disconnected. The
// codes come by value so that a caller can move a long capture in.
EntradaGuia comCH2(Codigos ch2, const nucleo::Escala& escala = escalaHall) {
    EntradaGuia e;
    e.taxa = taxa;
    e.escalas[1] = escala;
    e.canais[1] = std::move(ch2);
    return e;
}

// O instante conferido à parte (tempo de um dente); o resto do resultado comparado inteiro.
void esperarResultado(ResultadoGuia r, double instante, const ResultadoGuia& esperado) {
    // r is a copy, so its instant can be checked within 1 ms and then overwritten with the
    // expected one. Callers leave instante out of esperado; without the overwrite the exact
    // comparison below would run against that default.
    EXPECT_NEAR(r.instante, instante, 1e-3);
    r.instante = esperado.instante;
    EXPECT_EQ(r, esperado);
}

const std::vector<std::string> procurarHallNormal{
    "Se a central acusa falta de sinal: fio até ela e conector",
    "Falha que vai e volta: repita mexendo no chicote, longe das partes móveis"};

// ---- Hall ----

TEST(SensorHall, RodaNormalA300rpm) {
    // The 579 can be recounted: 2 s cover positions 22.2 to 622.2, so 23 to 621 give 599 complete
    // positions. The ten gaps (58 and 59, up to 598 and 599) take away 20. Ten gaps enclose nine
    // whole turns.
    const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(hall(300.0, 2.0)));
    // A roda anda 300 posições de dente por segundo a partir da 22,2: o pulso da posição 22 já
    // estava alto e o da 622 não termina, ficam 579. A falha vem depois das posições 57 + 60 k:
    // nove voltas inteiras, e a do meio (índice 4) abre no dente 297.
    esperarResultado(r, (297 - 22.2) / 300.0,
                     {.nota = 1,
                      .conclusivo = true,
                      .resultado = "Sinal normal neste teste",
                      .explicacao = "Pulsos regulares, com a falha no lugar em todas as voltas avaliadas.",
                      .procurar = procurarHallNormal,
                      .linhas = {
                          {1, "Níveis", "0,0 V e 5,0 V", "~0 V e ~4 a 5,5 V"},
                          {0, "Pulsos", "579", ""},
                          {0, "Largura dos pulsos", "1,00 ms", "depende do sensor"},
                          {1, "Roda encontrada", "60-2", "confira no manual"},
                          {0, "Rotação", "300 rpm", "de 300 a 300"},
                          {1, "Fora do padrão", "0", "0 em 9 voltas"},
                      }});

    // Same signal with only the interruption flag set: a good stretch still gets judged, and the
    // explanation mentions the interruption.
    EntradaGuia interrompida = comCH2(hall(300.0, 2.0));
    interrompida.interrompida = true;
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorHall, interrompida).explicacao,
              "O trecho avaliado está bom, mas a captura teve uma interrupção.");
}

TEST(SensorHall, SilencioComOMotorGirandoEhCorte) {
    // 1000 rpm (um dente por ms); o silêncio começa logo depois do pulso do dente em 1,0 s e
    // leva os dentes dos 150 ms seguintes: o próximo pulso vem 151 ms depois dele.
    Codigos v = hall(1000.0, 2.0);
    // At 1.0 s the wheel is at position 1022.2, still inside the pulse of tooth 1022, which is
    // high for 0.3 of a position. Looking at the previous sample rejects that pulse and stops at
    // the rising edge of 1023, 0.8 ms later.
    std::size_t dente = static_cast<std::size_t>(1.0 * taxa);
    while (v[dente] != 200 || v[dente - 1] == 200) ++dente;
    // A pulse lasts 30 samples at this speed, so this tooth stays whole. The silence then runs to
    // dente + 15'080: past the pulse 150 ms on, which ends at dente + 15'030, and short of the
    // next one at dente + 15'100. That makes the 151 ms in the message.
    const std::size_t fimDoPulso = dente + 30;
    std::fill(v.begin() + static_cast<std::ptrdiff_t>(fimDoPulso),
              v.begin() + static_cast<std::ptrdiff_t>(fimDoPulso + 15'050), 40);
    const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(std::move(v)));
    // Seven lines are the six of a normal wheel plus the one for cuts. The assertion stops the
    // test before back() and linhas[5] are read from a shorter list.
    ASSERT_EQ(r.linhas.size(), 7u) << testing::PrintToString(r);
    EXPECT_EQ(r.linhas.back(), (LinhaResultado{3, "Cortes no sinal", "1", "nenhum"}));
    EXPECT_EQ(r.linhas[5].item, "Fora do padrão");
    // The instant is that of the last pulse before the silence, not of the middle turn as in a
    // normal result. The lines are handed back as their own expectation, since the two that matter
    // were checked above.
    esperarResultado(r, static_cast<double>(dente) / taxa,
                     {.nota = 3,
                      .conclusivo = true,
                      .resultado = "O sinal cortou com o motor girando",
                      .explicacao = "Os pulsos sumiram por 151 ms e voltaram na mesma rotação. Isso aponta para mau "
                                    "contato, não para o motor parando.",
                      .procurar = {"Contato da ponta e da garra; repita o teste", "Conector do sensor",
                                   "Fio do sensor, mexendo no chicote longe das partes móveis",
                                   "Alimentação e terra do sensor", "O sensor"},
                      .linhas = r.linhas});
}

// Uma roda de 10 dentes por volta em três voltas: a volta do meio abre no dente 10.
nucleo::AnaliseRoda rodaFeitaAMao() {
    // Builds the analysis result directly, so the judging step can be given combinations that are
    // hard to get from a signal. The numbers agree with each other: ten teeth 10 ms apart make a
    // 100 ms turn, which is 600 rpm.
    nucleo::AnaliseRoda a;
    a.estado = nucleo::rodaConfirmada;
    a.dentesPorVolta = 10;
    a.dentesNaFalha = 1;
    a.rpmMedia = a.rpmMinima = a.rpmMaxima = 600.0;
    for (int i = 0; i < 30; ++i) a.dentes.push_back({.tempo = 0.01 * i, .intervalo = 0.01, .rpm = 600.0});
    // The last tooth has no next one to measure to, so its interval is zero. The cut test below
    // depends on this.
    a.dentes.back().intervalo = 0.0;
    for (std::uint64_t v = 0; v < 3; ++v) a.voltas.push_back({.primeiroDente = 10 * v, .numDentes = 10});
    return a;
}

// A cut may be counted without a usable tooth to say where it began or how long it lasted. The
// result must still be grade 3, but the explanation drops the duration and the instant falls back
// to the middle turn: voltas[1] opens at tooth 10, at 0.1 s.
TEST(SensorHall, CorteContadoSemODenteOndeComecaFicaNoInstanteDaVolta) {
    // The cut is also counted in foraDoPadrao, which is why the expected table shows 1 on both
    // lines although no turn is out of pattern.
    nucleo::AnaliseRoda semDente = rodaFeitaAMao();
    semDente.cortes = semDente.foraDoPadrao = 1;
    // Só o último dente marcado, e ele não tem intervalo até um próximo.
    nucleo::AnaliseRoda noUltimo = semDente;
    noUltimo.dentes.back().girando = false;
    noUltimo.dentes.back().foraDoPadrao = true;
    for (const nucleo::AnaliseRoda& a : {semDente, noUltimo}) {
        ResultadoGuia r;
        // Called directly with an empty result, so the table holds only the lines this step adds.
        // In a full evaluation the levels and pulse lines come before them.
        nucleo::julgarRodaDoHall(a, true, false, r);
        EXPECT_EQ(r, (ResultadoGuia{
                         .nota = 3,
                         .conclusivo = true,
                         .resultado = "O sinal cortou com o motor girando",
                         .explicacao = "Os pulsos sumiram e voltaram na mesma rotação. Isso aponta para mau contato, "
                                       "não para o motor parando.",
                         .procurar = {"Contato da ponta e da garra; repita o teste", "Conector do sensor",
                                      "Fio do sensor, mexendo no chicote longe das partes móveis",
                                      "Alimentação e terra do sensor", "O sensor"},
                         .linhas = {{1, "Roda encontrada", "10-1", "confira no manual"},
                                    {0, "Rotação", "600 rpm", "de 600 a 600"},
                                    {2, "Fora do padrão", "1", "0 em 3 voltas"},
                                    {3, "Cortes no sinal", "1", "nenhum"}},
                         .instante = 0.1,
                     }));
    }
}

// A flat line is judged by its voltage, but only once the capture is long enough and was not
// interrupted. The 0.9 s cases are too short and the 1.0 s ones are just enough. When a capture is
// both short and interrupted, the interruption is the reason given.
TEST(SensorHall, SemPulsos) {
    struct Caso {
        const char* nome;
        std::uint8_t codigo;  // linha parada
        double segundos;
        bool interrompida;
        ResultadoGuia esperado;
    };
    // The two table lines are the same in all the cases apart from the measured voltage, so only
    // that text is passed in.
    const auto linhas = [](const char* volts) {
        return Linhas{{2, "Pulsos", "nenhum", "de 0 V a 5 V"}, {0, "Tensão da linha", volts, ""}};
    };
    // With escalaHall, volts are (code - 40) / 32: 200 gives 5.0, 56 gives 0.5, 152 gives 3.5 and
    // 72 gives 1.0. Fields left out of an expected result keep their defaults, grade 2 and not
    // conclusive, so none of these cases may claim a conclusion.
    const Caso casos[] = {
        {"curta", 200, 0.9, false,
         {.resultado = "Inconclusivo: sem pulsos",
          .explicacao = "A captura é curta demais. Repita com uma partida de 2 a 5 s.",
          .linhas = linhas("5,0 V")}},
        {"interrompida", 200, 0.9, true,
         {.resultado = "Inconclusivo: sem pulsos",
          .explicacao = "A captura foi interrompida. Repita.",
          .linhas = linhas("5,0 V")}},
        {"alta", 200, 1.0, false,
         {.resultado = "Sem pulsos, linha em 5,0 V",
          .explicacao = "Se o motor girou, o sensor não está puxando o sinal para 0 V.",
          .procurar = {"Confirme que o motor girou", "Alimentação e terra do sensor",
                       "Conector e distância do sensor à roda", "O sensor"},
          .linhas = linhas("5,0 V")}},
        {"baixa", 56, 1.0, false,
         {.resultado = "Sem pulsos, linha em 0,5 V",
          .explicacao = "Se o motor girou, falta tensão na linha, ela está em curto ou a ponta não está no fio certo.",
          .procurar = {"Confirme que o motor girou", "Contato da ponta e da garra", "Alimentação do sensor",
                       "Fio de sinal em curto com o terra", "Conector da central", "O sensor"},
          .linhas = linhas("0,5 V")}},
        // 3,5 V e 1 V exatos ficam fora das duas faixas.
        {"3,5 V", 152, 1.0, false,
         {.resultado = "Tensão inesperada: 3,5 V",
          .explicacao = "Não parece a linha de sinal de um sensor Hall.",
          .procurar = {"Chave x10 da ponta", "Fio em que a ponta está ligada", "Garra no negativo da bateria"},
          .linhas = linhas("3,5 V")}},
        {"1 V", 72, 1.0, false,
         {.resultado = "Tensão inesperada: 1,0 V",
          .explicacao = "Não parece a linha de sinal de um sensor Hall.",
          .procurar = {"Chave x10 da ponta", "Fio em que a ponta está ligada", "Garra no negativo da bateria"},
          .linhas = linhas("1,0 V")}},
    };
    for (const Caso& c : casos) {
        EntradaGuia e = comCH2(Codigos(static_cast<std::size_t>(c.segundos * taxa), c.codigo));
        e.interrompida = c.interrompida;
        EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorHall, e), c.esperado) << c.nome;
    }
}

TEST(SensorHall, CanalDesligadoOuForaDaEscala) {
    for (int tipo : {nucleo::guiaSensorHall, nucleo::guiaSensorIndutivo}) {
        // Data in CH3 alone does not help: both sensor types need CH2, and its absence is reported
        // before any signal is looked at.
        EntradaGuia soCH3;
        soCH3.canais[2] = Codigos(1000, 128);
        EXPECT_EQ(nucleo::avaliarGuia(tipo, soCH3),
                  (ResultadoGuia{.resultado = "CH2 desligado", .explicacao = "Ligue o CH2 e repita."}))
            << tipo;
    }
    Codigos v = hall(1000.0, 1.0);
    // A single sample at the top code is enough to refuse a Hall capture. The inductive evaluation
    // is more tolerant and accepts up to a third of the samples at the end of the scale.
    v[5000] = 255;
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(v)),
              (ResultadoGuia{.resultado = "Sinal fora da escala",
                             .explicacao = "Confira a chave x10 da ponta e o V/div antes de repetir."}));
}

// One code is worth 0.1 V here, so each pair of rows sits on the two sides of a limit. With offset
// -1.1, codes 18 and 66 read 0.7 V and 5.5 V and pass, while 19 and 67 do not. With offset -5.0,
// codes 46 and 91 read -0.4 V and 4.1 V and pass, while 45 and 90, at exactly -0.5 V and 4.0 V, do
// not.
TEST(SensorHall, NiveisComLimitesEstritos) {
    struct Caso {
        nucleo::Escala escala;
        std::uint8_t baixo, alto;
        const char* niveis;
        bool tipicos;
    };
    const Caso casos[] = {
        {{0.1, -1.1}, 19, 67, "0,8 V e 5,6 V", false},
        {{0.1, -1.1}, 18, 66, "0,7 V e 5,5 V", true},
        {{0.1, -5.0}, 45, 90, "-0,5 V e 4,0 V", false},
        {{0.1, -5.0}, 46, 91, "-0,4 V e 4,1 V", true},
    };
    for (const Caso& c : casos) {
        const ResultadoGuia r =
            nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(hall(1000.0, 1.0, c.baixo, c.alto), c.escala));
        ASSERT_FALSE(r.linhas.empty()) << c.niveis;
        EXPECT_EQ(r.linhas[0], (LinhaResultado{c.tipicos ? 1 : 2, "Níveis", c.niveis, "~0 V e ~4 a 5,5 V"}));
        if (c.tipicos) {
            EXPECT_EQ(r.resultado, "Sinal normal neste teste") << c.niveis;
        } else {
            // Unusual levels lower the grade but the result stays conclusive, because the pulse
            // sequence itself was recognised.
            EXPECT_EQ(r.nota, 2) << c.niveis;
            EXPECT_TRUE(r.conclusivo) << c.niveis;
            EXPECT_EQ(r.resultado, "Pulsos regulares, com níveis fora do típico") << c.niveis;
            EXPECT_EQ(r.explicacao, "A sequência está certa, mas as tensões não são as comuns de um sensor Hall em 5 V.");
            EXPECT_EQ(r.procurar,
                      (std::vector<std::string>{"Chave x10 da ponta", "Terra do sensor", "Alimentação do sensor"}));
        }
    }

    // Níveis a 2 V um do outro já são pulsos; a 1,97 V, não.
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(hall(1000.0, 1.0, 40, 104))).linhas[0].item,
              "Níveis");
    // 104 - 40 is 64 codes, exactly 2 V at 1/32 V per code; 103 - 40 is 63 codes, 1.97 V. Below
    // the limit the variation counts as a flat line, so the first table line changes from levels
    // to missing pulses.
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(hall(1000.0, 1.0, 40, 103))).linhas[0],
              (LinhaResultado{2, "Pulsos", "nenhum", "de 0 V a 5 V"}));
}

// n pulsos iguais, 1 ms um do outro, sem falha.
Codigos pulsosSemFalha(std::size_t n) {
    std::vector<std::pair<std::size_t, std::size_t>> pulsos;
    // Each pair is a start and a width in samples. The 10 ms of low line before the first pulse,
    // and the extra samples after the last, keep pulses from being cut by the edges of the
    // capture, so all n are counted.
    for (std::size_t k = 0; k < n; ++k) pulsos.push_back({1000 + 100 * k, 30});
    return teste::codigosComPulsos(1000 + 100 * n + 1000, pulsos);
}

TEST(SensorHall, SemPadraoOuUmaVoltaSo) {
    // Twenty pulses is the least needed to look for the gap: 19 end as too few, 20 as a gap that
    // does not repeat. With no turn found, the instant is that of pulse n / 2 in integer division:
    // index 9 of 19, then index 10 of 20.
    const ResultadoGuia dezenove = nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(pulsosSemFalha(19)));
    esperarResultado(dezenove, (1000 + 100 * 9) / taxa,
                     {.resultado = "Inconclusivo: poucos pulsos",
                      .explicacao = "Repita com uma partida de 2 a 5 s.",
                      .linhas = {{1, "Níveis", "0,0 V e 5,0 V", "~0 V e ~4 a 5,5 V"},
                                 {0, "Pulsos", "19", ""},
                                 {0, "Largura dos pulsos", "300 µs", "depende do sensor"}}});
    const ResultadoGuia vinte = nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(pulsosSemFalha(20)));
    esperarResultado(vinte, (1000 + 100 * 10) / taxa,
                     {.resultado = "Há pulsos, mas a falha não se repete",
                      .explicacao = "Pode ser ruído, pouco giro ou uma roda que o programa não reconhece.",
                      .procurar = {"Repita com partida mais longa", "Garra e contato da ponta",
                                   "Os pulsos, na tela Roda fônica", "Roda fônica e fixação do sensor"},
                      .linhas = {{1, "Níveis", "0,0 V e 5,0 V", "~0 V e ~4 a 5,5 V"},
                                 {0, "Pulsos", "20", ""},
                                 {0, "Largura dos pulsos", "300 µs", "depende do sensor"}}});

    // Duas falhas: uma volta só.
    const ResultadoGuia umaVolta = nucleo::avaliarGuia(nucleo::guiaSensorHall, comCH2(hall(1000.0, 0.1)));
    // 0.1 s covers positions 22.2 to 122.2, with gaps after teeth 57 and 117, which enclose one
    // turn. The wheel is named but one turn cannot show that the gap repeats, so its line gets
    // grade 2 and the result is inconclusive.
    ASSERT_EQ(umaVolta.linhas.size(), 6u) << testing::PrintToString(umaVolta);
    EXPECT_EQ(umaVolta.linhas[3], (LinhaResultado{2, "Roda encontrada", "60-2", "uma volta só"}));
    EXPECT_EQ(umaVolta.resultado, "Inconclusivo: só uma volta reconhecida");
    EXPECT_EQ(umaVolta.explicacao, "Repita com uma partida de 2 a 5 s.");
    EXPECT_FALSE(umaVolta.conclusivo);
    EXPECT_TRUE(umaVolta.procurar.empty());
}

// ---- Indutivo ----

const nucleo::Escala escalaIndutiva{0.02, -2.56};  // código 128: 0 V; de -2,56 V a 2,54 V

// A onda do sensor dividida entre os dois fios: metade para cima no CH2, metade para baixo no CH3.
EntradaGuia doisFios(std::vector<float> metade) {
    // Each wire carries half the wave, with opposite signs, so CH2 minus CH3 gives back the full
    // amplitude. The vector is a copy that is changed in place: CH2 has to be encoded before the
    // sign is flipped for CH3.
    for (float& x : metade) x /= 2.0f;
    EntradaGuia e;
    e.taxa = taxa;
    e.escalas[1] = e.escalas[2] = escalaIndutiva;
    e.canais[1] = teste::codigosDe(metade, escalaIndutiva);
    for (float& x : metade) x = -x;
    e.canais[2] = teste::codigosDe(metade, escalaIndutiva);
    return e;
}

EntradaGuia doisFios(const teste::RodaIndutiva& roda) { return doisFios(roda.valores()); }

// Only the rate, duration and strength are set; the other fields keep the defaults of
// RodaIndutiva, which the expected results show as a 60-2 wheel at 1000 rpm.
teste::RodaIndutiva rodaIndutiva(double voltsPor1000rpm) {
    teste::RodaIndutiva roda;
    roda.taxa = taxa;
    roda.segundos = 1.5;
    roda.voltsPor1000rpm = voltsPor1000rpm;
    return roda;
}

const std::vector<std::string> procurarIndutivoNormal{
    "Se a central acusa falta de sinal: fios até ela e conector",
    "Se o sensor ou o conector foi mexido: fios trocados entre si",
    "Falha que vai e volta: repita mexendo no chicote, longe das partes móveis"};

TEST(SensorIndutivo, DoisFiosNormalEFraco) {
    // 1000 posições de dente por segundo desde a 22,2; o dente conta no meio da sua onda. A
    // volta do meio (índice 12 de 24) abre no dente da posição 57 + 720.
    const double instante = (57.5 + 720 - 22.2) / 1000.0;
    // The 1.5 s hold 1500 tooth centres, positions 22 to 1521. The 25 gaps take away 50, leaving
    // the 1450 teeth seen, and enclose 24 turns.
    const ResultadoGuia normal = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, doisFios(rodaIndutiva(2.0)));
    esperarResultado(normal, instante, {.nota = 1,
                                     .conclusivo = true,
                                     .resultado = "Sinal normal neste teste",
                                     .explicacao = "A onda é regular, com a falha no lugar em todas as voltas avaliadas.",
                                     .procurar = procurarIndutivoNormal,
                                     .linhas = {{0, "Força da onda", "3,94 V pico a pico", "compare com um igual e bom"},
                                                {0, "Dentes vistos", "1450", ""},
                                                {1, "Roda encontrada", "60-2", "confira no manual"},
                                                {0, "Rotação", "1000 rpm", "de 1000 a 1000"},
                                                {1, "Fora do padrão", "0", "0 em 24 voltas"},
                                                {0, "No meio do dente", "a onda desce", "fios trocados invertem"}}});

    // A tenth of the strength leaves about 0.1 V of amplitude on each wire, five codes of 0.02 V.
    // The teeth and turns still come out the same, so the amplitude alone brings the grade down to
    // 2.
    const ResultadoGuia fraca = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, doisFios(rodaIndutiva(0.2)));
    esperarResultado(fraca, instante, {.nota = 2,
                                    .conclusivo = true,
                                    .resultado = "Onda muito fraca: 0,40 V",
                                    .explicacao = "A central pode não enxergar o sensor na partida. O mínimo muda de "
                                                  "um veículo para outro: compare com um igual.",
                                    .procurar = {"Distância do sensor à roda e fixação dele",
                                                 "Sujeira de metal na ponta do sensor",
                                                 "Bateria e rotação da partida: girando devagar, a onda enfraquece",
                                                 "Resistência do sensor, desconectado: sem leitura é fio rompido; "
                                                 "compare o valor com o manual do veículo"},
                                    .linhas = {{2, "Força da onda", "0,40 V pico a pico", "compare com um igual e bom"},
                                               {0, "Dentes vistos", "1450", ""},
                                               {1, "Roda encontrada", "60-2", "confira no manual"},
                                               {0, "Rotação", "1000 rpm", "de 1000 a 1000"},
                                               {1, "Fora do padrão", "0", "0 em 24 voltas"},
                                               {0, "No meio do dente", "a onda desce", "fios trocados invertem"}}});
}

// Uma onda de dois fios feita à mão: só o CH2 anda, o CH3 fica no zero.
EntradaGuia ondaNoCH2(const std::vector<float>& valores) {
    EntradaGuia e;
    e.taxa = taxa;
    e.escalas[1] = e.escalas[2] = escalaIndutiva;
    e.canais[1] = teste::codigosDe(valores, escalaIndutiva);
    // Code 128 is 0 V, so the difference between the wires is just CH2. The size must equal that
    // of CH2, otherwise the evaluation treats the capture as coming from a single wire.
    e.canais[2] = Codigos(valores.size(), 128);
    return e;
}

// n ondas de 1 ms e 2 V de pico a pico a partir de 0,5 s, num trecho de 1,5 s.
std::vector<float> rajada(int n) {
    std::vector<float> v(static_cast<std::size_t>(1.5 * taxa), 0.0f);
    // The burst starts at sample 50'000 of 150'000 and each wave takes 100, so n can be at most
    // 1000 without writing past the end. The silence on both sides leaves exactly n teeth.
    for (int k = 0; k < n * 100; ++k) v[50'000 + static_cast<std::size_t>(k)] = std::sin(2.0 * M_PI * k / 100.0);
    return v;
}

// Two verdicts exist for a still line: with both wires connected the sensor or its wiring is
// suspected, while with one wire it may just be the reference wire. Both need a long,
// uninterrupted capture; otherwise the result is only inconclusive, with no advice.
TEST(SensorIndutivo, SemOndaSuficiente) {
    const auto semOnda = [](const char* onda) {
        return LinhaResultado{2, "Onda", onda, "sobe e desce a cada dente"};
    };
    const ResultadoGuia entreOsFios{
        .resultado = "Sem onda entre os dois fios",
        .explicacao = "Se o motor girou, o sensor não gera sinal ou os fios estão em curto.",
        .procurar = {"Confirme que o motor girou", "Contato das pontas, e se os fios são mesmo os do sensor",
                     "Resistência do sensor, desconectado: sem leitura é fio rompido; compare o valor com o manual "
                     "do veículo",
                     "Os dois fios em curto entre si ou com o terra", "Distância do sensor à roda",
                     "Roda fônica solta ou quebrada", "O sensor"},
        .linhas = {semOnda("nenhuma")}};
    // Not const because the single-wire verdict is reused further down for 19 teeth, where only
    // the table line differs.
    ResultadoGuia numFio{.resultado = "Sem onda neste fio",
                         .explicacao = "Pode ser o fio de referência, que fica quase parado mesmo com o sensor bom. "
                                       "Use as duas pontas, uma em cada fio.",
                         .procurar = {"Confirme que o motor girou", "CH2 em um fio e CH3 no outro", "Contato das pontas"},
                         .linhas = {semOnda("nenhuma")}};
    const EntradaGuia parada = ondaNoCH2(std::vector<float>(150'000, 0.0f));
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, parada), entreOsFios);

    // Sem o CH3, ou com ele de outro tamanho, é um fio só.
    EntradaGuia semCH3 = parada;
    semCH3.canais[2].clear();
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, semCH3), numFio);
    EntradaGuia outroTamanho = parada;
    // One sample less is enough for CH3 to be ignored: the two channels are only subtracted when
    // their sizes match.
    outroTamanho.canais[2].pop_back();
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, outroTamanho), numFio);

    // 19 dentes ainda não são onda, seja qual for o trecho.
    numFio.linhas = {semOnda("só 19 dentes")};
    EntradaGuia dezenove = ondaNoCH2(rajada(19));
    dezenove.canais[2].clear();
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, dezenove), numFio);

    // 0.9 s is too short to blame the sensor, although the two wires are as still as in the 1.5 s
    // capture above.
    EntradaGuia curta = ondaNoCH2(std::vector<float>(90'000, 0.0f));
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, curta),
              (ResultadoGuia{.resultado = "Inconclusivo: sem onda suficiente",
                             .explicacao = "Repita com uma partida de 2 a 5 s.",
                             .linhas = {semOnda("nenhuma")}}));
    EntradaGuia interrompida = parada;
    interrompida.interrompida = true;
    EXPECT_EQ(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, interrompida),
              (ResultadoGuia{.resultado = "Inconclusivo: sem onda suficiente",
                             .explicacao = "A captura foi interrompida. Repita.",
                             .linhas = {semOnda("nenhuma")}}));
}

TEST(SensorIndutivo, VinteDentesSemFalhaOuLigacaoIndefinida) {
    // O dente k da rajada cruza o meio descendo em 0,5 s + (k + 0,5) ms.
    EntradaGuia vinte = ondaNoCH2(rajada(20));
    // Without CH3 the amplitude is that of one wire, so the table warns that it may be larger
    // between the two. Twenty teeth are enough to count as a wave, and the instant is that of
    // tooth 20 / 2 = 10.
    vinte.canais[2].clear();
    esperarResultado(nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, vinte), 0.5 + 10.5e-3,
                     {.resultado = "Há onda, mas a falha não se repete",
                      .explicacao = "Pode ser ruído, pouco giro ou uma roda que o programa não reconhece.",
                      .procurar = {"Repita com partida mais longa", "Contato das pontas e da garra",
                                   "Conector e malha do fio do sensor", "Roda fônica e fixação do sensor"},
                      .linhas = {{0, "Força da onda", "1,97 V pico a pico", "só um fio: pode ser maior entre os dois"},
                                 {0, "Dentes vistos", "20", ""}}});

    // As duas ligações dão a roda limpa: sem a linha "No meio do dente".
    teste::RodaIndutiva simetrica = rodaIndutiva(2.0);
    // With the gap made this way, inverting the wave also gives a regular wheel, so nothing tells
    // which way the wires are connected. The wheel is still judged normal, with five lines instead
    // of six.
    simetrica.ondaNaFalha = 0.0;
    simetrica.nivelNaFalha = 0.1;
    const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, doisFios(simetrica));
    EXPECT_EQ(r.resultado, "Sinal normal neste teste");
    ASSERT_EQ(r.linhas.size(), 5u) << testing::PrintToString(r);
    EXPECT_EQ(r.linhas[4].item, "Fora do padrão");
}

TEST(SensorIndutivo, SilencioComOMotorGirandoEhCorte) {
    // O silêncio vai da posição 522 (fim do dente 521) por 150 ms; a onda volta no dente 672.
    teste::RodaIndutiva roda = rodaIndutiva(2.0);
    std::vector<float> v = roda.valores();
    // (522 - 22.2) / 1000 s is sample 49'980. Rounding instead of truncating avoids landing one
    // sample early if the floating-point product comes out slightly below the whole number.
    const std::size_t inicio = static_cast<std::size_t>(std::lround((522 - 22.2) / 1000.0 * taxa));
    std::fill(v.begin() + static_cast<std::ptrdiff_t>(inicio), v.begin() + static_cast<std::ptrdiff_t>(inicio + 15'000),
              0.0f);
    // The wave was silenced before being split, so both wires go quiet together. The 150 positions
    // lost, 522 to 671, include three gaps, so 144 teeth disappear: 1450 - 144 = 1306. Eight gaps
    // remain before the silence and 14 after it, enclosing 7 + 13 = 20 turns.
    const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, doisFios(v));
    // Com o corte, as duas ligações saem fora do padrão: a escolha não fica clara.
    esperarResultado(r, (521.5 - 22.2) / 1000.0,
                     {.nota = 3,
                      .conclusivo = true,
                      .resultado = "O sinal cortou com o motor girando",
                      .explicacao = "A onda sumiu e voltou na mesma rotação. Isso aponta para mau contato, não para o "
                                    "motor parando.",
                      .procurar = {"Contato das pontas e da garra; repita o teste", "Conector do sensor",
                                   "Fios do sensor, mexendo no chicote longe das partes móveis", "O sensor"},
                      .linhas = {{0, "Força da onda", "3,94 V pico a pico", "compare com um igual e bom"},
                                 {0, "Dentes vistos", "1306", ""},
                                 {1, "Roda encontrada", "60-2", "confira no manual"},
                                 {0, "Rotação", "1000 rpm", "de 1000 a 1000"},
                                 {2, "Fora do padrão", "1", "0 em 20 voltas"},
                                 {3, "Cortes no sinal", "1", "nenhum"}}});
}

TEST(SensorIndutivo, AmostrasNoFimDaEscala) {
    // Um terço das amostras (divisão inteira) ainda é analisado; uma a mais, não. A amostra com
    // os dois fios no fim da escala conta uma vez.
    const std::size_t n = 150'001;
    // With 150'001 samples the limit is 50'000. Counted per channel, the clipped samples would be
    // 100'000 and already the first case would be refused, so this also checks that a sample
    // clipped on both wires counts once.
    for (std::size_t cortadas : {n / 3, n / 3 + 1}) {
        EntradaGuia e = ondaNoCH2(std::vector<float>(n, 0.0f));
        std::fill(e.canais[1].begin(), e.canais[1].begin() + static_cast<std::ptrdiff_t>(cortadas), 255);
        std::fill(e.canais[2].begin(), e.canais[2].begin() + static_cast<std::ptrdiff_t>(cortadas), 0);
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, e);
        // Being analysed shows in the table having lines; a refused capture brings none. The flat
        // signal gives no good verdict either way, so only the refusal is ruled out here.
        if (cortadas == n / 3) {
            EXPECT_NE(r.resultado, "Sinal fora da escala");
            EXPECT_FALSE(r.linhas.empty());
        } else {
            EXPECT_EQ(r, (ResultadoGuia{
                             .resultado = "Sinal fora da escala",
                             .explicacao = "Passou da tela em boa parte do tempo. Aumente o V/div dos dois canais e "
                                           "repita.",
                             .procurar = {"Chave x10 das pontas", "Fios em que as pontas estão"}}));
        }
    }

    // Até 10 amostras cortadas a amplitude é a medida; de 11 em diante, só um piso.
    for (std::size_t cortadas : {10u, 11u}) {
        EntradaGuia e = doisFios(rodaIndutiva(2.0));
        std::size_t postas = 0;
        // Looks for samples near the crest, where each wire peaks at 1 V, code 178. Raising one of
        // these to 255 keeps it on the same side of zero, so no false tooth appears. The loop ends
        // by count alone: 11 steps of 10'007 plus the short searches fit within the 150'000
        // samples.
        for (std::size_t i = 1000; postas < cortadas; i += 10'007)
            if (e.canais[1][i] >= 176) {
                e.canais[1][i] = 255;
                ++postas;
            } else {
                // Together with the loop's step this moves one sample forward. When i is still
                // small the subtraction wraps around, which is well defined for an unsigned type,
                // and the step brings it back.
                i -= 10'006;
            }
        const ResultadoGuia r = nucleo::avaliarGuia(nucleo::guiaSensorIndutivo, e);
        ASSERT_FALSE(r.linhas.empty());
        EXPECT_EQ(r.linhas[0], (LinhaResultado{0, "Força da onda",
                                               cortadas > 10 ? "mais de 3,94 V pico a pico" : "3,94 V pico a pico",
                                               "compare com um igual e bom"}));
        // Clipping only changes how the amplitude is worded, since the real peak may be higher.
        // The wheel is judged as before in both cases.
        EXPECT_EQ(r.resultado, "Sinal normal neste teste") << cortadas;
    }
}

}  // namespace
