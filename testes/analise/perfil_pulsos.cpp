// Frequência, PWM, sinal linear, etanol, sonda lambda e duas trilhas.
#include <gtest/gtest.h>

#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

// Each test builds a voltage series of known shape, hands it to analisarTipo with its sampling
// rate and compares the text and grades of the returned ResultadoAnalise. Local generators such as
// periodos, rampa and sondaTrocando cover what the shared quadrada and amostrar do not. Rows are
// found by their label through linha, and a null result is how a test states that a row must be
// absent. Titles, labels and decimal commas are compared literally, so rewording the analysis
// breaks these tests. The tests share no changing state and can run in any order. At kTaxa a
// sample lasts 10 µs, so 200 samples are 2 ms.
constexpr double kTaxa = 100e3;

// Pulsos com os períodos dados (em segundos): começa em baixo e termina numa subida.
std::vector<double> periodos(const std::vector<double>& lista, double taxa) {
    std::vector<double> v;
    // Rounds to the nearest sample because a product such as 0,0065 s times 100e3 may land just
    // under 650, and plain truncation would then lose a sample.
    const auto trecho = [&](double segundos, double valor) {
        v.insert(v.end(), static_cast<std::size_t>(std::llround(segundos * taxa)), valor);
    };
    // The 5 ms of low level put the first rising edge inside the series, so the first listed
    // period has a visible start.
    trecho(0.005, 0.0);
    for (const double p : lista) {
        trecho(p / 2, 5.0);
        trecho(p / 2, 0.0);
    }
    // This last rise closes the final period: five listed periods give six rises. Without it the
    // list of five would show only four complete periods, and the limit tested below would shift.
    trecho(0.005, 5.0);
    return v;
}

TEST(AnaliseFrequencia, LinhaParadaNaoTemPulsos) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseFrequencia, std::vector<double>(5000, 12.0), kTaxa);
    EXPECT_EQ(r.titulo, "Sem pulsos na tela");
    EXPECT_EQ(r.dica, "Confira a ligação e deixe vários pulsos na tela.");
    // In these tests grade 0 goes with plain information, 1 with normal, 2 with doubtful and 3
    // with a fault.
    EXPECT_EQ(r.nota, 2);
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0].item, "Sinal");
    EXPECT_EQ(r.linhas[0].medido, "12,00 V a 12,00 V");
    EXPECT_EQ(r.linhas[0].esperado, "pulsos");
}

TEST(AnaliseFrequencia, FrequenciaEPorMinuto) {
    // The second argument of quadrada is the fraction of the period spent low, and the fifth is
    // the duration: 0,2 s at 50 Hz gives ten cycles.
    const ResultadoAnalise r =
        analisarTipo(nucleo::analiseFrequencia, quadrada(50.0, 0.5, 0.0, 5.0, 0.2, kTaxa), kTaxa);
    EXPECT_EQ(r.titulo, "50,0 Hz (3000 por minuto)");
    EXPECT_EQ(r.nota, 0);
    // The comparison covers order as well as names, and it also shows that a regular signal gets
    // no "Regularidade" row even with plenty of periods.
    EXPECT_EQ(itens(r),
              (std::vector<std::string>{"Frequência", "Período", "Por minuto", "Nível baixo / alto", "% em alto"}));
    EXPECT_EQ(linha(r, "Período")->medido, "20,0 ms");
    EXPECT_EQ(linha(r, "Nível baixo / alto")->medido, "0,00 V / 5,00 V");
    EXPECT_EQ(linha(r, "% em alto")->medido, "50%");
}

TEST(AnaliseFrequencia, RegularidadeSoComMaisDeQuatroPeriodos) {
    // The five periods add up to 53 ms, a mean of 10,6 ms. The spread is (13 - 10) / 10,6 = 28%,
    // the figure expected in the row.
    const ResultadoAnalise cinco =
        analisarTipo(nucleo::analiseFrequencia, periodos({0.010, 0.013, 0.010, 0.010, 0.010}, kTaxa), kTaxa);
    const nucleo::LinhaResultado* regularidade = linha(cinco, "Regularidade");
    ASSERT_NE(regularidade, nullptr);
    EXPECT_EQ(regularidade->nota, 2);
    EXPECT_EQ(regularidade->medido, "período varia 28%");
    EXPECT_EQ(cinco.nota, 2);

    // Dropping one 10 ms period leaves the spread at 3 / 10,75 = 28%, so only the number of
    // periods can explain the missing row.
    const ResultadoAnalise quatro =
        analisarTipo(nucleo::analiseFrequencia, periodos({0.010, 0.013, 0.010, 0.010}, kTaxa), kTaxa);
    EXPECT_EQ(linha(quatro, "Regularidade"), nullptr);
    // Enough periods but a smaller spread: the row appears only for variation above a limit, which
    // these cases place between 19% and 28%.
    EXPECT_EQ(
        linha(analisarTipo(nucleo::analiseFrequencia, periodos({0.010, 0.012, 0.010, 0.010, 0.010}, kTaxa), kTaxa),
              "Regularidade"),
        nullptr);  // 2 ms em 10,4 ms: 19%
}

TEST(AnalisePwm, ComandoDe100HzLigado30PorCento) {
    // Low for 3 ms at 0,4 V and high for 7 ms at 13,8 V. The load counts as on while the line is
    // low, hence 30% and not 70%.
    const std::vector<double> pwm = quadrada(100.0, 0.3, 0.4, 13.8, 0.2, kTaxa);
    const ResultadoAnalise r = analisarTipo(nucleo::analisePwm, pwm, kTaxa);
    EXPECT_EQ(r.titulo, "PWM de 100 Hz, ligado 30% do tempo");
    EXPECT_EQ(linha(r, "Tempo ligado (em baixo)")->medido, "30%");
    // The drop is simply the low level, since that is what remains across the output while it
    // conducts.
    EXPECT_EQ(linha(r, "Queda com a saída ligada")->nota, 1);
    EXPECT_EQ(linha(r, "Queda com a saída ligada")->medido, "0,40 V");
    EXPECT_EQ(linha(r, "Alimentação (nível alto)")->nota, 1);
    EXPECT_EQ(linha(r, "Alimentação (nível alto)")->medido, "13,8 V");
    EXPECT_EQ(linha(r, "Pico ao desligar"), nullptr);
    EXPECT_EQ(r.nota, 1);

    // o pico da bobina ao desligar só conta acima do nível alto + 5 V
    for (const auto& [pico, aparece] : {std::pair{18.7, false}, {19.5, true}}) {
        // A fresh copy per case keeps the spike of one round out of the next.
        std::vector<double> comPico = pwm;
        // Replaces the first high sample after each low stretch; 1 V separates 0,4 V from 13,8 V.
        // The bound i + 1 < size protects the look ahead. With the limit at 13,8 + 5 = 18,8 V, a
        // spike of 18,7 V stays out and 19,5 V gets its row.
        for (std::size_t i = 0; i + 1 < comPico.size(); ++i)
            if (comPico[i] < 1.0 && comPico[i + 1] > 1.0) comPico[i + 1] = pico;
        const ResultadoAnalise p = analisarTipo(nucleo::analisePwm, comPico, kTaxa);
        EXPECT_EQ(linha(p, "Pico ao desligar") != nullptr, aparece) << pico;
    }
}

TEST(AnalisePwm, PicoAltoAoDesligarNaoEnganaAFrequencia) {
    // válvula a 25 kS/s: ao desligar a tensão sobe a 31,5 V e cai para 13,5 V em 0,1 ms; o
    // histograma põe os dois níveis acima de 13 V e a frequência pelos níveis dele sairia errada
    const std::vector<double> v = amostrar(1.0, 25e3, [](double t) {
        // Phase within the 10 ms period, from 0 up to 1. At 25 kS/s each period has 250 samples.
        const double p = t * 100.0 - std::floor(t * 100.0);
        // The spike spans phase 0,30 to 0,31, or 0,1 ms, which is only two or three samples. It
        // starts at 13,5 + 18 = 31,5 V and has decayed to about 13,54 V when the flat part takes
        // over.
        return p < 0.3 ? 0.35 : p < 0.31 ? 13.5 + 18.0 * std::exp(-(p - 0.3) * 600.0) : 13.5;
    });
    const ResultadoAnalise r = analisarTipo(nucleo::analisePwm, v, 25e3);
    EXPECT_EQ(r.titulo, "PWM de 100 Hz, ligado 30% do tempo");
    EXPECT_EQ(linha(r, "Pico ao desligar")->medido, "31,5 V");
    // The high level must be the 13,5 V plateau where the line spends its time, while the 31,5 V
    // maximum shows up only in the spike row.
    EXPECT_EQ(linha(r, "Nível baixo / alto")->medido, "0,35 V / 13,50 V");
    EXPECT_EQ(r.nota, 1);
}

TEST(AnalisePwm, QuedaAltaEAlimentacaoFraca) {
    // Two problems at once, 2,5 V left while on and only 9 V of supply. The overall grade must
    // follow the worse row, 3 and not 2.
    const ResultadoAnalise r = analisarTipo(nucleo::analisePwm, quadrada(100.0, 0.5, 2.5, 9.0, 0.1, kTaxa), kTaxa);
    EXPECT_EQ(linha(r, "Queda com a saída ligada")->nota, 3);
    EXPECT_EQ(linha(r, "Alimentação (nível alto)")->nota, 2);
    EXPECT_EQ(r.nota, 3);
    // nível alto de 5 V: sem linha de alimentação
    const ResultadoAnalise logico = analisarTipo(nucleo::analisePwm, quadrada(100.0, 0.5, 1.5, 5.0, 0.1, kTaxa), kTaxa);
    // Together with the cases above this brackets the drop limits: 0,4 V is graded 1, 1,5 V is
    // graded 2 and 2,5 V is graded 3.
    EXPECT_EQ(linha(logico, "Queda com a saída ligada")->nota, 2);
    EXPECT_EQ(linha(logico, "Alimentação (nível alto)"), nullptr);
}

TEST(AnalisePwm, RefinaOsNiveisSoAcimaDe16Valores) {
    // um valor a cada quatro cai em 1 V (baixo) ou 9 V (alto); o histograma fica em 0 e 10 V
    std::vector<double> v;
    // Blocks of four samples alternate low and high, so 17 samples give two low blocks, two high
    // blocks and one extra low value at index 16.
    for (int i = 0; i < 17; ++i) {
        const bool baixo = (i / 4) % 2 == 0;
        // The odd values sit at indices 0, 4, 8, 12 and 16. They are the minority, yet they are
        // exactly the levels expected once refinement is active, which makes it easy to tell which
        // path produced the result.
        v.push_back(i % 4 == 0 ? (baixo ? 1.0 : 9.0) : (baixo ? 0.0 : 10.0));
    }
    const ResultadoAnalise refinado = analisarTipo(nucleo::analisePwm, v, 1000.0);
    EXPECT_EQ(linha(refinado, "Nível baixo / alto")->medido, "1,00 V / 9,00 V");
    // Removing one value leaves 16, the largest size that is not refined, so the histogram levels
    // of 0 and 10 V come through unchanged.
    v.pop_back();
    const ResultadoAnalise medido = analisarTipo(nucleo::analisePwm, v, 1000.0);
    EXPECT_EQ(linha(medido, "Nível baixo / alto")->medido, "0,00 V / 10,00 V");
}

// Straight line that is at de when t = 0 and would reach ate at t = segundos, so its mean is the
// midpoint. The duration is a divisor and must not be zero.
std::vector<double> rampa(double de, double ate, double segundos, double taxa) {
    return amostrar(segundos, taxa, [=](double t) { return de + (ate - de) * t / segundos; });
}

TEST(AnaliseLinear, TrechoCurtoSoMostraAMedia) {
    // With 0,15 s there is too little signal to look for faults: no row is graded and the title
    // falls back to the mean, (1 + 3) / 2 = 2,00 V.
    const ResultadoAnalise r = analisarTipo(nucleo::analiseLinear, rampa(1.0, 3.0, 0.15, kTaxa), kTaxa);
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Mínimo / máximo", "Média"}));
    EXPECT_EQ(r.titulo, "Média 2,00 V");
    EXPECT_EQ(r.dica, "Para procurar falhas, deixe pelo menos 1 s na tela e mova a peça devagar de ponta a ponta.");
    EXPECT_EQ(r.nota, 0);
}

TEST(AnaliseLinear, SemFalhasEEncostosNosTrilhos) {
    // Starts close to 0 V but stops at 4,6 V, so only the lower rail is reported. Finding no short
    // faults earns a 1, yet touching the rail still raises the overall grade to 2.
    const ResultadoAnalise r = analisarTipo(nucleo::analiseLinear, rampa(0.05, 4.6, 1.0, kTaxa), kTaxa);
    EXPECT_EQ(r.titulo, "Sinal sem falhas, de 0,05 V a 4,60 V");
    EXPECT_EQ(linha(r, "Falhas curtas")->nota, 1);
    ASSERT_NE(linha(r, "Chegou a 0 V"), nullptr);
    EXPECT_EQ(linha(r, "Chegou a 0 V")->nota, 2);
    EXPECT_EQ(linha(r, "Chegou a 0 V")->medido, "0,05 V");
    EXPECT_EQ(linha(r, "Encostou em 5 V"), nullptr);
    EXPECT_EQ(r.nota, 2);

    // The opposite case: 0,5 V is far enough from zero, and only the upper rail is reached.
    const ResultadoAnalise cinco = analisarTipo(nucleo::analiseLinear, rampa(0.5, 5.0, 1.0, kTaxa), kTaxa);
    EXPECT_EQ(linha(cinco, "Encostou em 5 V")->medido, "5,00 V");
    EXPECT_EQ(linha(cinco, "Chegou a 0 V"), nullptr);

    // num transdutor nenhum dos dois trilhos conta
    const ResultadoAnalise bar = analisarTipo(nucleo::analiseLinear, rampa(0.05, 5.0, 1.0, kTaxa), kTaxa, "bar");
    EXPECT_EQ(bar.titulo, "Sinal sem falhas, de 0,05 bar a 5,00 bar");
    EXPECT_EQ(linha(bar, "Chegou a 0 V"), nullptr);
    EXPECT_EQ(linha(bar, "Encostou em 5 V"), nullptr);
}

TEST(AnaliseLinear, FalhaCurta) {
    std::vector<double> v(100000, 2.0);
    // A dip of 1 V lasting 2 ms in one second of steady 2 V. Index 50000 at 100 kS/s is the 500 ms
    // quoted in the row.
    for (std::size_t i = 50000; i < 50200; ++i) v[i] = 1.0;
    const ResultadoAnalise r = analisarTipo(nucleo::analiseLinear, v, kTaxa);
    EXPECT_EQ(r.titulo, "1 falha curta no sinal");
    EXPECT_EQ(linha(r, "Falhas curtas")->medido, "1, a maior de -1,00 V em 500 ms");
    EXPECT_EQ(r.nota, 3);
    // The second disturbance goes upwards and lasts 1 ms, so faults must be counted in both
    // directions. It also exercises the plural title.
    for (std::size_t i = 70000; i < 70100; ++i) v[i] = 3.0;
    EXPECT_EQ(analisarTipo(nucleo::analiseLinear, v, kTaxa).titulo, "2 falhas curtas no sinal");
}

// One sensor frequency with the grade, the ethanol text and the title it must produce.
struct CasoEtanol {
    double hz;
    int notaDaFrequencia;
    const char* etanol;
    const char* titulo;
};

TEST(AnaliseEtanol, FrequenciaDaOTeorEAsNotas) {
    // The content follows Hz - 50, held between 0% and 100%: 80 Hz gives 30%, while 44 Hz stays at
    // 0% and 160 Hz at 100%. At 160 Hz the frequency row is already doubtful, but the title still
    // reports the fuel; 171 Hz changes the title too.
    const CasoEtanol casos[] = {
        {44.0, 3, "0%", "Frequência baixa demais: fiação ou sensor"},
        {80.0, 1, "30%", "Combustível com cerca de 30% de etanol"},
        {150.0, 1, "100%", "Combustível com cerca de 100% de etanol"},
        {160.0, 2, "100%", "Combustível com cerca de 100% de etanol"},
        {171.0, 3, "100%", "Acima de 170 Hz: combustível contaminado (água) ou sensor com defeito"},
    };
    for (const CasoEtanol& c : casos) {
        // Makes the low pulse last fracao / hz = 0,5 ms at every frequency, so the pulse width
        // does not vary along with the value under test.
        const double fracao = 0.0005 * c.hz;
        const ResultadoAnalise r =
            analisarTipo(nucleo::analiseEtanol, quadrada(c.hz, fracao, 0.0, 5.0, 0.5, kTaxa), kTaxa);
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(linha(r, "Frequência")->nota, c.notaDaFrequencia);
        EXPECT_EQ(linha(r, "Etanol no combustível")->medido, c.etanol);
        EXPECT_EQ(linha(r, "Nível alto")->nota, 1);
        EXPECT_EQ(r.titulo, c.titulo);
    }
}

TEST(AnaliseEtanol, TemperaturaPelaLarguraESemPulsos) {
    // pulso baixo de 5 ms: 125 °C
    const ResultadoAnalise r = analisarTipo(nucleo::analiseEtanol, quadrada(100.0, 0.5, 0.0, 5.0, 0.5, kTaxa), kTaxa);
    ASSERT_NE(linha(r, "Temperatura (aprox.)"), nullptr);
    EXPECT_EQ(linha(r, "Temperatura (aprox.)")->medido, "125 °C");
    // pulso baixo de 8 ms: a largura vem do pulso alto, 2 ms (1 °C)
    const ResultadoAnalise alto =
        analisarTipo(nucleo::analiseEtanol, quadrada(100.0, 0.8, 0.0, 5.0, 0.5, kTaxa), kTaxa);
    // From 2 ms to 5 ms the reading goes from 1 °C to 125 °C, about 41 °C per millisecond.
    EXPECT_EQ(linha(alto, "Temperatura (aprox.)")->medido, "1 °C");

    // pulsos de 0,5 ms: fora da faixa da temperatura
    const ResultadoAnalise estreito =
        analisarTipo(nucleo::analiseEtanol, quadrada(1000.0, 0.5, 0.0, 5.0, 0.5, kTaxa), kTaxa);
    EXPECT_EQ(linha(estreito, "Temperatura (aprox.)"), nullptr);
    // 1000 Hz is also far above the 170 Hz limit, so the frequency row is a fault even though the
    // pulses are clean.
    EXPECT_EQ(linha(estreito, "Frequência")->nota, 3);

    // A line stuck at 5 V has no edges. Here that is graded 3, whereas the plain frequency
    // analysis gives 2 for a still line.
    const ResultadoAnalise nada = analisarTipo(nucleo::analiseEtanol, std::vector<double>(1000, 5.0), kTaxa);
    EXPECT_EQ(nada.titulo, "Sem sinal do sensor de etanol");
    EXPECT_EQ(nada.nota, 3);
    EXPECT_EQ(linha(nada, "Frequência")->medido, "sem pulsos");
}

// Sonda a 1 ciclo por segundo: 0,4 s pobre em 0,1 V, rampa de 100 ms, 0,4 s rica em 0,8 V, rampa.
std::vector<double> sondaTrocando(double segundos, double taxa) {
    return amostrar(segundos, taxa, [=](double t) {
        const double fase = t - std::floor(t);
        // x goes from 0 (lean) to 1 (rich). Halfway up the ramp, at phase 0,45, x is 0,5 and the
        // voltage is 0,1 + 0,7 * 0,5 = 0,45 V, the boundary between lean and rich.
        const double x = fase < 0.4 ? 0.0 : fase < 0.5 ? (fase - 0.4) * 10.0 : fase < 0.9 ? 1.0 : (1.0 - fase) * 10.0;
        return 0.1 + 0.7 * x;
    });
}

TEST(AnaliseLambda, TrocandoBemComTempoSuficiente) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseLambda, sondaTrocando(10.0, 10e3), 10e3);
    EXPECT_EQ(r.titulo, "Sonda trocando 1,0 vezes por segundo");
    EXPECT_EQ(linha(r, "Mínimo / máximo")->medido, "0,10 V / 0,80 V");
    EXPECT_EQ(linha(r, "Lado rico (máximo)")->nota, 1);
    EXPECT_EQ(linha(r, "Lado pobre (mínimo)")->nota, 1);
    EXPECT_EQ(linha(r, "Trocas rica/pobre")->medido, "1,0 por segundo");
    EXPECT_EQ(linha(r, "Trocas rica/pobre")->nota, 1);
    const nucleo::LinhaResultado* resposta = linha(r, "Resposta de pobre para rica");
    ASSERT_NE(resposta, nullptr);
    EXPECT_EQ(resposta->nota, 1);
    // do último bloco de 2 ms abaixo de 0,3 V (centro em 27 ms da rampa) ao primeiro acima de 0,6 V (73 ms)
    EXPECT_EQ(resposta->medido, "46,0 ms");
    EXPECT_TRUE(r.dica.empty());
    EXPECT_EQ(r.nota, 1);
}

TEST(AnaliseLambda, PoucoTempoParadaEPoucosBlocos) {
    // The sensor does switch here, but 1,5 s is too short to judge the rate, so the row is left
    // out and the tip asks for more time.
    const ResultadoAnalise curto = analisarTipo(nucleo::analiseLambda, sondaTrocando(1.5, 10e3), 10e3);
    EXPECT_EQ(curto.dica, "Deixe 5 a 10 s na tela, com o motor quente a uns 2.000 rpm.");
    EXPECT_EQ(linha(curto, "Trocas rica/pobre"), nullptr);

    // 50000 samples at 10 kS/s are 5 s, so these verdicts come from the signal and not from a
    // short capture.
    const ResultadoAnalise pobre = analisarTipo(nucleo::analiseLambda, std::vector<double>(50000, 0.1), 10e3);
    EXPECT_EQ(pobre.titulo, "Sonda sempre pobre (abaixo de 0,45 V)");
    EXPECT_EQ(pobre.nota, 3);
    const ResultadoAnalise rica = analisarTipo(nucleo::analiseLambda, std::vector<double>(50000, 0.7), 10e3);
    EXPECT_EQ(rica.titulo, "Sonda sempre rica (acima de 0,45 V)");
    const ResultadoAnalise parada = analisarTipo(
        nucleo::analiseLambda, amostrar(5.0, 10e3, [](double t) { return 0.45 + 0.05 * seno(t, 1.0); }), 10e3);
    // The signal crosses 0,45 V in both directions, which rules out the two titles above; what
    // condemns it is a swing of only 0,1 V.
    EXPECT_EQ(parada.titulo, "Sonda quase parada: fria ou sem resposta");
    EXPECT_EQ(linha(parada, "Variação")->nota, 3);
    EXPECT_EQ(linha(parada, "Trocas rica/pobre")->nota, 2);

    // menos de 10 blocos de 2 ms: nenhum veredito
    const ResultadoAnalise poucos = analisarTipo(nucleo::analiseLambda, std::vector<double>(199, 0.5), 10e3);
    EXPECT_TRUE(poucos.linhas.empty());
    EXPECT_EQ(poucos.titulo, "Não consegui analisar este trecho");
}

// Sweeps track 1 from de to ate in 2 s and derives track 2 from it value by value, so both have
// the same length and equal indices mean the same instant.
ResultadoAnalise trilhas(const std::function<double(double)>& segunda, double de = 0.5, double ate = 4.5) {
    const std::vector<double> t1 = rampa(de, ate, 2.0, 10e3);
    std::vector<double> t2(t1.size());
    for (std::size_t i = 0; i < t1.size(); ++i) t2[i] = segunda(t1[i]);
    return analisarTipo(nucleo::analiseDuasTrilhas, t1, 10e3, "V", t2);
}

TEST(AnaliseDuasTrilhas, RelacaoEntreAsTrilhas) {
    const ResultadoAnalise igual = trilhas([](double x) { return x; });
    EXPECT_EQ(linha(igual, "Trilha 2 em relação à 1")->medido, "igual");
    EXPECT_EQ(linha(igual, "Maior desencontro")->medido, "0,00 V");
    EXPECT_EQ(linha(igual, "Maior desencontro")->nota, 1);
    EXPECT_EQ(linha(igual, "Falhas curtas")->medido, "0 na trilha 1, 0 na trilha 2");
    EXPECT_EQ(linha(igual, "Trilha 1")->medido, "0,50 V a 4,50 V");
    EXPECT_EQ(igual.titulo, "As duas trilhas andam juntas, sem falhas");
    EXPECT_EQ(igual.nota, 1);

    // The sum of the tracks stays at 5 V: one rises while the other falls, and that must count as
    // a valid relation.
    EXPECT_EQ(linha(trilhas([](double x) { return 5.0 - x; }), "Trilha 2 em relação à 1")->medido, "espelhada");
    EXPECT_EQ(linha(trilhas([](double x) { return x / 2; }), "Trilha 2 em relação à 1")->medido, "metade");
    EXPECT_EQ(linha(trilhas([](double x) { return 0.75 * x; }), "Trilha 2 em relação à 1")->medido, "proporção 0,75");

    // a trilha 2 se afasta da reta em 0,4 V no fim do curso
    const ResultadoAnalise torta = trilhas([](double x) { return x > 4.0 ? x - 0.8 * (x - 4.0) : x; });
    // At the end of travel track 1 is at 4,5 V and track 2 at 4,5 - 0,8 * 0,5 = 4,1 V.
    EXPECT_EQ(linha(torta, "Maior desencontro")->nota, 3);
    EXPECT_EQ(torta.titulo, "As trilhas não andam juntas ou têm falhas");
}

TEST(AnaliseDuasTrilhas, PedalParadoPedeParaMover) {
    // A travel of 0,4 V is too small to relate the tracks, even though they are identical; only
    // their ranges are listed.
    const ResultadoAnalise r = trilhas([](double x) { return x; }, 1.0, 1.4);
    EXPECT_EQ(r.titulo, "Mova o pedal (ou a borboleta) de ponta a ponta, devagar");
    EXPECT_EQ(r.dica, "Mova o pedal (ou a borboleta) de ponta a ponta, devagar, com 2 a 5 s na tela.");
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Trilha 1", "Trilha 2"}));
}

TEST(AnaliseDuasTrilhas, FalhaNumaTrilha) {
    std::vector<double> t1 = rampa(0.5, 4.5, 2.0, 100e3);
    std::vector<double> t2 = t1;
    // Lowers track 2 by 1 V for 2 ms, one second into the sweep. The series are built by hand
    // because trilhas maps values and knows nothing of position in time.
    for (std::size_t i = 100000; i < 100200; ++i) t2[i] -= 1.0;
    const ResultadoAnalise r = analisarTipo(nucleo::analiseDuasTrilhas, t1, 100e3, "V", t2);
    EXPECT_EQ(linha(r, "Falhas curtas")->medido, "0 na trilha 1, 1 na trilha 2");
    EXPECT_EQ(linha(r, "Falhas curtas")->nota, 3);
    EXPECT_EQ(r.titulo, "As trilhas não andam juntas ou têm falhas");
}

}  // namespace
