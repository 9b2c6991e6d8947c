// Fechamento da agulha do bico injetor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"
#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

// Checks the needle-closing analysis against synthetic injector waveforms. A Bico describes one
// pulse, bico() turns it into samples at kTaxa, and agulha() passes them to the analysis whose
// rows, title, hint, grade and curves the tests compare. Each test changes only a field or two of
// the defaults, so the expected texts follow from those numbers.
constexpr double kTaxa = 1e6;

struct Bico {
    double ligado = 0.003;    // s
    double calombo = 0.0012;  // s depois do desligamento
    double altura = 0.3;      // V
    double tau = 0.0003;      // s, descida do pico
    double topo = 1e9;        // onde o canal corta
};

// Pulsos a cada 10 ms: 12 V, 0,5 V ligado, pico de 60 V ao desligar descendo até 12 V, com um
// calombo gaussiano de 50 us na descida.
std::vector<double> bico(const Bico& b, double segundos = 0.1, double periodo = 0.01) {
    // Time is folded into one period: 1 ms at 12 V, then the on time, then the decay. With the
    // defaults the turn-off falls at 4 ms and the bump is centred at 5.2 ms.
    return amostrar(segundos, kTaxa, [&](double t) {
        const double fase = t - periodo * std::floor(t / periodo);
        if (fase < 0.001) return 12.0;
        if (fase < 0.001 + b.ligado) return 0.5;
        const double depois = fase - 0.001 - b.ligado;
        const double d = (depois - b.calombo) / 5e-5;
        // The cut applies to the finished sum, so it flattens spike and bump alike, as a channel
        // running out of range would.
        return std::min(b.topo, 12.0 + 48.0 * std::exp(-depois / b.tau) + b.altura * std::exp(-0.5 * d * d));
    });
}

// The rate is separate from the samples so that a case can declare one that differs from kTaxa.
ResultadoAnalise agulha(const std::vector<double>& v, double taxa = kTaxa) {
    return analisarTipo(nucleo::analiseAgulha, v, taxa);
}

TEST(AnaliseAgulha, CalomboEncontrado) {
    const ResultadoAnalise r = agulha(bico({}));
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Pulsos analisados", "Tempo ligado (mediana)",
                                                  "Tensão depois do pulso", "Pico ao desligar", "Calombo do fechamento",
                                                  "Altura do calombo", "Tensão no calombo"}));
    EXPECT_EQ(linha(r, "Pulsos analisados")->medido, "10");
    EXPECT_EQ(linha(r, "Tempo ligado (mediana)")->medido, "3,00 ms");
    EXPECT_EQ(linha(r, "Tensão depois do pulso")->medido, "12,00 V");
    EXPECT_EQ(linha(r, "Pico ao desligar")->medido, "60,0 V");
    EXPECT_EQ(linha(r, "Calombo do fechamento")->nota, 1);
    EXPECT_EQ(r.nota, 1);
    EXPECT_NEAR(r.calombo, 0.0012, 0.0001);
    // No centro da faixa de 10 us.
    EXPECT_NEAR(std::fmod(r.calombo, 1e-5), 5e-6, 1e-9);
    // The title is built from the measured value because the bin centre cannot be exactly 1.2 ms.
    EXPECT_EQ(r.titulo,
              "Agulha fecha " + nucleo::formatarComPrefixo(r.calombo, "s", 3).texto() + " depois do desligamento");

    // 300 bins of 10 us cover the 3 ms after turn-off. The size must hold before bins 0 and 299
    // are read.
    ASSERT_EQ(r.curvaMedia.size(), 300u);
    ASSERT_EQ(r.curvaUltima.size(), 300u);
    EXPECT_DOUBLE_EQ(r.passoCurva, 1e-5);
    EXPECT_EQ(r.pulsosNaMedia, 10);
    EXPECT_GT(r.curvaMedia[0], 50.0f);
    // Near 3 ms the spike has decayed ten time constants, leaving about 2 mV above 12 V.
    EXPECT_NEAR(r.curvaMedia[299], 12.0f, 0.01f);
}

TEST(AnaliseAgulha, CalomboPequenoOuEscondido) {
    Bico pequeno;
    // 10 mV rides on a decay still about 0.9 V above 12 V at 1.2 ms.
    pequeno.altura = 0.01;
    const ResultadoAnalise r = agulha(bico(pequeno));
    EXPECT_EQ(linha(r, "Calombo do fechamento")->nota, 2);
    EXPECT_EQ(linha(r, "Calombo do fechamento")->medido, "não encontrado");
    EXPECT_EQ(r.titulo, "Calombo do fechamento não encontrado");
    EXPECT_EQ(r.calombo, -1.0);
    EXPECT_EQ(r.nota, 2);

    // Ainda alta na faixa 254: nenhuma busca.
    Bico lento;
    // With 5 ms the curve is still near 41 V at 2.54 ms.
    lento.tau = 0.005;
    EXPECT_EQ(agulha(bico(lento)).titulo, "Calombo do fechamento não encontrado");
}

TEST(AnaliseAgulha, PicoCortado) {
    Bico cortado;
    // 12 + 48·exp(-t/0.3 ms) stays above 30 V for about 0.29 ms, so the start of the descent is
    // flat.
    cortado.topo = 30.0;
    cortado.altura = 0.0;
    const ResultadoAnalise r = agulha(bico(cortado));
    EXPECT_EQ(linha(r, "Pico ao desligar")->medido, "acima de 30,0 V (cortado)");
    // O topo cortado até a curva cair abaixo do meio do caminho: mais de 0,3 ms.
    const std::string fim = ": o calombo pode estar oculto acima do topo da tela.";
    // Guards the unsigned subtraction below, which would wrap on a shorter hint.
    ASSERT_GT(r.dica.size(), fim.size());
    EXPECT_EQ(r.dica.substr(r.dica.size() - fim.size()), fim);
    EXPECT_NE(r.dica.find(" O pico ficou cortado por "), std::string::npos);
}

TEST(AnaliseAgulha, SemPulsoQueSirva) {
    struct Caso {
        const char* nome;
        std::vector<double> valores;
        double taxa;
        std::string titulo;
    };
    Bico curto;
    // Turn-off comes at 1.9 ms of an 8 ms capture, leaving 6.1 ms, so the short on time is what
    // disqualifies this pulse.
    curto.ligado = 0.0009;
    Bico noFim;
    // Turn-off at 2.2 ms leaves only 2.5 ms of the 4.7 ms capture.
    noFim.ligado = 0.0012;
    const Caso casos[] = {
        {"999 valores", std::vector<double>(999, 12.0), kTaxa, "Amostragem baixa para ver o fechamento"},
        {"49999 S/s", bico({}, 0.1), 49999.0, "Amostragem baixa para ver o fechamento"},
        {"linha de 12 V", std::vector<double>(5000, 12.0), kTaxa, "Nenhum pulso do bico na tela"},
        {"ligado 0,9 ms", bico(curto, 0.008, 0.02), kTaxa, "Nenhum pulso completo na tela"},
        // O único desligamento cai a menos de 3 ms do fim.
        {"desligado no fim", bico(noFim, 0.0047, 0.02), kTaxa, "Nenhum pulso completo na tela"},
    };
    for (const Caso& c : casos) {
        const ResultadoAnalise r = agulha(c.valores, c.taxa);
        EXPECT_EQ(r.titulo, c.titulo) << c.nome;
        EXPECT_FALSE(r.dica.empty()) << c.nome;
        EXPECT_TRUE(r.linhas.empty()) << c.nome;
        // Grade 0 means no verdict, unlike the 2 given when usable pulses show no bump.
        EXPECT_EQ(r.nota, 0) << c.nome;
        EXPECT_EQ(r.passoCurva, 0.0) << c.nome;
        EXPECT_EQ(r.calombo, -1.0) << c.nome;
    }
}

}  // namespace
