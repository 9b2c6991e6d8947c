/*
 * Checks how a spectrum becomes a drawn plot: channel choice, axis limits, curve points and
 * labels, then the background calculation that produces the spectrum. The drawing tests feed
 * hand-made spectra straight to the functions, so their expected values follow from simple
 * arithmetic. The calculation tests share a history filled with a known sine and call the
 * calculator frame by frame, because copying, computing and collecting happen on separate calls.
 * The result, its time and the clock are held by each test and passed in again on every frame.
 */
#include "analise/medidas/frequencias_na_tela.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analise/medidas/frequencias_em_segundo_plano.h"
#include "nucleo/historico.h"

namespace {

using nucleo::Espectro;

// Espectro de mentira: n faixas de passo dado, taxa e pontos para a duração.
Espectro espectroDe(std::size_t faixas, double passo, double duracao, std::vector<nucleo::Pico> picos = {}) {
    Espectro e;
    e.magnitudes.assign(faixas, 0.001f);
    e.passo = passo;
    // The last bin sits at half the rate: 10001 bins of 1 Hz give 20000 samples per second and a
    // 10000 Hz limit. This needs at least one bin, since the subtraction is unsigned.
    e.taxa = 2.0 * passo * static_cast<double>(faixas - 1);
    e.pontos = static_cast<std::uint64_t>(duracao * e.taxa);
    // The resolution depends on the duration alone, not on the bin step: 0.1 s gives 20 Hz even
    // with 1 Hz bins.
    e.resolucao = 2.0 / duracao;
    e.picos = std::move(picos);
    return e;
}

TEST(EspectroNaTela, CanalEscolhido) {
    struct Caso {
        std::array<bool, 4> ligados;
        int preferido;
        int esperado;
    };
    // A preferred channel that is on is kept; one that is off gives way to one that is on. With
    // all four off, the preference comes back unchanged.
    for (const Caso& c : {Caso{{true, true, false, false}, 1, 1}, Caso{{false, false, true, true}, 1, 2},
                          Caso{{false, false, false, false}, 3, 3}}) {
        nucleo::Perfil p;
        for (int i = 0; i < 4; ++i) p.canais[static_cast<std::size_t>(i)].ligado = c.ligados[static_cast<std::size_t>(i)];
        p.espectro_canal = c.preferido;
        EXPECT_EQ(tela::escolherCanalDoEspectro(p), c.esperado);
    }
}

TEST(EspectroNaTela, EixoGuardaOZoomAteADuracaoMudarMaisDeUmaVezEMeia) {
    tela::EixoDoEspectro eixo;
    // The stronger peak has the lower frequency, so the 9000 expected below shows that the axis
    // follows the highest frequency (3 x 3000), not the greatest amplitude.
    const Espectro e = espectroDe(10001, 1.0, 1.0, {{1000.0, 3.0}, {3000.0, 1.0}});
    tela::ajustarEixoDoEspectro(e, eixo);
    EXPECT_DOUBLE_EQ(eixo.min, 0.0);
    EXPECT_DOUBLE_EQ(eixo.max, 9000.0);  // 3 x o maior pico
    EXPECT_FALSE(eixo.ajustar);
    eixo.min = 500.0;  // zoom à mão
    eixo.max = 1500.0;
    tela::ajustarEixoDoEspectro(espectroDe(10001, 1.0, 1.4, e.picos), eixo);
    EXPECT_DOUBLE_EQ(eixo.max, 1500.0);
    // From 1 s to 0.9 s is a ratio of 1.11, which keeps the zoom. Had the 1.4 s call moved the
    // reference, the ratio would be 1.56 and the zoom would be lost.
    tela::ajustarEixoDoEspectro(espectroDe(10001, 1.0, 0.9, e.picos), eixo);  // relativo a 1 s, não a 1,4 s
    EXPECT_DOUBLE_EQ(eixo.max, 1500.0);
    // 1.6 times the reference passes the 1.5 limit, so the zoom is dropped and 1.6 s becomes the
    // new reference.
    tela::ajustarEixoDoEspectro(espectroDe(10001, 1.0, 1.6, e.picos), eixo);
    EXPECT_DOUBLE_EQ(eixo.min, 0.0);
    EXPECT_DOUBLE_EQ(eixo.max, 9000.0);
    EXPECT_DOUBLE_EQ(eixo.duracao, 1.6);
}

TEST(EspectroNaTela, SemPicosOEixoVaiA40ResolucoesEReajustaQuandoElesAparecem) {
    tela::EixoDoEspectro eixo;
    tela::ajustarEixoDoEspectro(espectroDe(10001, 1.0, 0.1), eixo);  // resolução 20 Hz
    EXPECT_DOUBLE_EQ(eixo.max, 800.0);
    EXPECT_TRUE(eixo.ajustar);
    tela::ajustarEixoDoEspectro(espectroDe(101, 1.0, 0.1), eixo);  // Nyquist 100 Hz
    EXPECT_DOUBLE_EQ(eixo.max, 100.0);
    // The duration is still 0.1 s, so only the pending adjustment flag lets the axis move to 3 x
    // 2000 Hz.
    tela::ajustarEixoDoEspectro(espectroDe(10001, 1.0, 0.1, {{2000.0, 1.0}}), eixo);
    EXPECT_DOUBLE_EQ(eixo.max, 6000.0);
    EXPECT_FALSE(eixo.ajustar);
}

TEST(EspectroNaTela, LimitesDaAmplitude) {
    const Espectro comPico = espectroDe(101, 1.0, 1.0, {{10.0, 0.1}});
    // A peak of 0.1 is -20 dB: the top lies 6 dB above it and the bottom 80 dB below.
    const tela::LimitesDaAmplitude db = tela::limitesDaAmplitude(comPico, true);
    EXPECT_NEAR(db.min, -100.0, 1e-9);
    EXPECT_NEAR(db.max, -14.0, 1e-9);
    EXPECT_NEAR(db.base, -100.0, 1e-9);
    const tela::LimitesDaAmplitude linear = tela::limitesDaAmplitude(comPico, false);
    EXPECT_DOUBLE_EQ(linear.max, 0.115);
    // Sem picos: a maior magnitude a partir da resolução, ao menos 0,0001; a faixa 0 não conta.
    Espectro semPico = espectroDe(101, 1.0, 1.0);
    semPico.magnitudes[0] = 50.0f;
    semPico.magnitudes[40] = 0.5f;
    EXPECT_NEAR(tela::limitesDaAmplitude(semPico, false).max, 1.15 * 0.5, 1e-6);
    // With no magnitudes at all the reference is 1, not the 0.0001 floor, which leaves a usable
    // scale of 1.15 x 1.
    EXPECT_DOUBLE_EQ(tela::limitesDaAmplitude(Espectro{}, false).max, 1.15);
}

TEST(EspectroNaTela, UmPontoPorColunaComOMaiorDasFaixas) {
    Espectro e = espectroDe(100001, 1.0, 1.0);
    e.magnitudes[5003] = 2.0f;
    e.magnitudes[7] = 0.0f;
    std::vector<double> xs;
    std::vector<double> ys;
    // Each column covers 10 Hz, so bin 5003 must show up in the point at 5000 Hz. Plain sampling
    // every ten bins would miss it.
    tela::montarCurvaDoEspectro(e, 0.0, 10000.0, 1000.0f, false, xs, ys);
    ASSERT_EQ(xs.size(), 1001u);
    EXPECT_DOUBLE_EQ(xs[500], 5000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(ys[500]), 2.0f);
    // Here there are fewer bins than columns, so each bin from 0 to 20 gives one point. The
    // vectors are reused, and the old 1001 points must not remain.
    tela::montarCurvaDoEspectro(e, 0.0, 20.0, 1000.0f, true, xs, ys);
    ASSERT_EQ(xs.size(), 21u);
    EXPECT_NEAR(ys[7], -120.0, 1e-9);  // magnitude 0 em dB
    tela::montarCurvaDoEspectro(e, 0.0, 1e9, 1.0f, false, xs, ys);  // largura menor que 3 conta como 2
    EXPECT_LE(xs.size(), 3u);
}

TEST(EspectroNaTela, Textos) {
    EXPECT_EQ(tela::textoDaFrequencia(1000.0), "1 kHz");
    EXPECT_EQ(tela::textoDaFrequencia(2500.0), "2,5 kHz");
    EXPECT_EQ(tela::textoDaAmplitude(0.63, "V"), "630 mV");
    EXPECT_EQ(tela::textoDoTiqueDaFrequencia(0.0), "0");
    EXPECT_EQ(tela::textoDoTiqueDaFrequencia(1500.0), "1,5 kHz");
    EXPECT_EQ(tela::textoDoTiqueDaAmplitude(-40.0, true, "V"), "-40 dB");
    EXPECT_EQ(tela::textoDoTiqueDaAmplitude(0.0, false, "V"), "0 V");
    const Espectro e = espectroDe(101, 1.0, 1.0, {{50.0, 3.0}, {10.0, 1.0}});
    const std::vector<nucleo::Pico> picos = tela::picosPorFrequencia(e);
    EXPECT_DOUBLE_EQ(picos.front().frequencia, 10.0);
    EXPECT_EQ(tela::maiorPicoDoEspectro(e).value_or(0.0), 50.0);
    EXPECT_FALSE(tela::maiorPicoDoEspectro(Espectro{}).has_value());
}

// Um histórico de um trecho com uma senoide de 1 kHz no canal 0.
struct HistoricoDoEspectro : ::testing::Test {
    nucleo::Historico historico{24};
    void SetUp() override {
        nucleo::AjustesAquisicao ajustes;
        ajustes.canais[0].ligado = 1;
        historico.novoTrecho(1e6, 0.0, 0, ajustes);
        std::vector<std::uint8_t> codigos(10000000);
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            // Codes swing from 28 to 228, inside a byte. With the 0.01 and -1.28 scale used below,
            // 128 reads as 0 and 228 as 1, hence the expected amplitude of 1.
            codigos[i] = static_cast<std::uint8_t>(128.0 + 100.0 * std::sin(2.0 * std::numbers::pi * 1000.0 *
                                                                           static_cast<double>(i) / 1e6));
        }
        historico.acrescentar({codigos.data(), nullptr, nullptr, nullptr}, codigos.size());
    }
    // Quadros até a tarefa terminar e ser colhida.
    void rodar(tela::CalculoDoEspectro& c, const tela::PedidoDoEspectro& p, double& agora,
               tela::ResultadoEspectro& r, double& hora) {
        for (int i = 0; i < 20; ++i) {
            c.avancar(p, historico, agora, r, hora);
            c.esperar();
            agora += 0.01;
        }
        // The loop ends on a wait, so one more call is needed to collect a task that finished
        // there.
        c.avancar(p, historico, agora, r, hora);
    }
};

TEST_F(HistoricoDoEspectro, JanelaGrandeLimitadaENaoRecalculada) {
    tela::CalculoDoEspectro calculo;
    tela::ResultadoEspectro r;
    double hora = 0.0;
    double agora = 1.0;
    tela::PedidoDoEspectro p{true, 0, 0, 10000000, nucleo::Escala{0.01, -1.28}, 1e6};
    rodar(calculo, p, agora, r, hora);
    EXPECT_EQ(r.canal, 0);
    EXPECT_EQ(r.inicio, 0u);
    EXPECT_EQ(r.fim, tela::kMaximoDoEspectro);
    ASSERT_FALSE(r.espectro.picos.empty());
    EXPECT_NEAR(r.espectro.picos.front().frequencia, 1000.0, 1.0);
    EXPECT_NEAR(r.espectro.picos.front().amplitude, 1.0, 0.02);
    const double primeiraHora = hora;
    // An identical request a second later must neither start a task nor touch the time of the
    // result.
    agora += 1.0;
    calculo.avancar(p, historico, agora, r, hora);
    EXPECT_EQ(hora, primeiraHora);
    EXPECT_FALSE(calculo.ocupado());
    // Sem vista o espectro se esvazia.
    calculo.avancar(tela::PedidoDoEspectro{}, historico, agora, r, hora);
    EXPECT_TRUE(r.espectro.magnitudes.empty());
    EXPECT_EQ(r.canal, -1);
}

TEST_F(HistoricoDoEspectro, ResultadoDeAntesDeOutroHistoricoNaoVale) {
    tela::CalculoDoEspectro calculo;
    tela::ResultadoEspectro r;
    double hora = 0.0;
    double agora = 1.0;
    const tela::PedidoDoEspectro p{true, 0, 0, 100000, nucleo::Escala{0.01, -1.28}, 1e6};
    calculo.avancar(p, historico, agora, r, hora);  // copiado num pedaço
    calculo.avancar(p, historico, agora, r, hora);  // a tarefa começa
    // Discarding comes while the task is under way, and the wait then lets it finish. The next
    // call therefore meets a completed result that belongs to the discarded state and must leave
    // the output empty.
    calculo.descartar();
    calculo.esperar();
    calculo.avancar(p, historico, agora, r, hora);
    EXPECT_TRUE(r.espectro.magnitudes.empty());
    EXPECT_EQ(r.canal, -1);
}

}  // namespace
