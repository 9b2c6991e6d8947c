// Resposta de sensores: resolver, detonação, sensor de roda e som.
#include <gtest/gtest.h>

#include <cstdint>

#include "analise/perfil/analise_som.h"
#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

// Excitação de amplitude 5 V e as saídas com amplitudes as e ac, com o rotor a 50 voltas/s.
ResultadoAnalise resolver(double hz, double taxa, double as = 0.5, double ac = 0.5, double segundos = 0.04) {
    auto x = [=](double t) { return 5.0 * seno(t, hz); };
    auto angulo = [](double t) { return 2.0 * std::numbers::pi * 50.0 * t; };
    return analisarTipo(nucleo::analiseResolver, amostrar(segundos, taxa, x), taxa, "V",
                        amostrar(segundos, taxa, [=](double t) { return as * std::sin(angulo(t)) * x(t); }),
                        amostrar(segundos, taxa, [=](double t) { return ac * std::cos(angulo(t)) * x(t); }));
}

TEST(AnaliseResolver, CoerenteOuNao) {
    const ResultadoAnalise bom = resolver(10000, 1e6);
    EXPECT_EQ(bom.titulo, "Resolver coerente");
    EXPECT_EQ(itens(bom),
              (std::vector<std::string>{"Excitação", "Relação saída / excitação", "Seno² + cosseno² (variação)"}));
    EXPECT_EQ(linha(bom, "Excitação")->medido, "10,0 kHz, 3,5 V eficaz");
    EXPECT_EQ(linha(bom, "Relação saída / excitação")->medido, "0,50");
    EXPECT_EQ(linha(bom, "Seno² + cosseno² (variação)")->medido, "0%");
    EXPECT_EQ(bom.nota, 1);

    // De 0,50 a 0,56 conforme o ângulo: variação de cerca de 0,107.
    const ResultadoAnalise ruim = resolver(10000, 1e6, 0.5, 0.56);
    EXPECT_EQ(ruim.titulo, "Seno e cosseno não fecham: enrolamento ou fiação");
    EXPECT_EQ(linha(ruim, "Seno² + cosseno² (variação)")->medido, "11%");
    EXPECT_EQ(linha(ruim, "Seno² + cosseno² (variação)")->nota, 3);
    EXPECT_EQ(linha(ruim, "Relação saída / excitação")->medido, "0,53");
    EXPECT_EQ(ruim.nota, 3);
}

TEST(AnaliseResolver, JanelaDaExcitacao) {
    for (const auto& [hz, nota] : {std::pair{3900.0, 2}, {4100.0, 1}, {20900.0, 1}, {21100.0, 2}}) {
        EXPECT_EQ(linha(resolver(hz, 2e6), "Excitação")->nota, nota) << hz;
    }
}

TEST(AnaliseResolver, SemPeriodosBastantesCaiNoVereditoPadrao) {
    // 10 kHz a 50 kS/s: 5 amostras por período, nenhuma relação.
    const ResultadoAnalise r = resolver(10000, 50000, 0.5, 0.5, 0.1);
    EXPECT_EQ(r.titulo, "Não consegui analisar este trecho");
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0].item, "Excitação");
    EXPECT_EQ(r.linhas[0].nota, 1);
    EXPECT_EQ(r.nota, 2);

    const std::vector<double> parado(1000, 0.2);
    const ResultadoAnalise sem = analisarTipo(nucleo::analiseResolver, parado, 1e5, "V", parado, parado);
    EXPECT_EQ(sem.titulo, "Sem excitação no resolver");
    ASSERT_EQ(sem.linhas.size(), 1u);
    EXPECT_EQ(sem.linhas[0].medido, "0,00 V eficaz");
    EXPECT_EQ(sem.linhas[0].esperado, "senoide de 5 a 10 kHz");
    EXPECT_EQ(sem.nota, 3);
}

// Uma batida: onda de "hz" amortecida em 20 ms, depois de 10 ms parado.
std::vector<double> batida(double hz, double amplitude, double taxa) {
    return amostrar(0.2, taxa, [=](double t) {
        return t < 0.01 ? 0.0 : amplitude * std::exp(-(t - 0.01) / 0.02) * seno(t - 0.01, hz);
    });
}

TEST(AnaliseDetonacao, RespostaEFrequencia) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseDetonacao, batida(8000, 0.5, 200e3), 200e3);
    ASSERT_EQ(itens(r), (std::vector<std::string>{"Pico a pico", "Frequência principal"}));
    EXPECT_EQ(linha(r, "Pico a pico")->nota, 1);
    EXPECT_EQ(linha(r, "Frequência principal")->medido, "8,00 kHz");
    EXPECT_EQ(linha(r, "Frequência principal")->nota, 1);
    EXPECT_EQ(r.titulo.rfind("Sensor responde (", 0), 0u);
    EXPECT_EQ(r.dica, "Com o motor parado, bata de leve no bloco perto do sensor: cada batida deve dar uma onda.");

    // 2 kHz aparece só como informação.
    const ResultadoAnalise grave = analisarTipo(nucleo::analiseDetonacao, batida(2000, 0.5, 200e3), 200e3);
    ASSERT_NE(linha(grave, "Frequência principal"), nullptr);
    EXPECT_EQ(linha(grave, "Frequência principal")->medido, "2,00 kHz");
    EXPECT_EQ(linha(grave, "Frequência principal")->nota, 0);
    EXPECT_EQ(grave.nota, 1);
}

TEST(AnaliseDetonacao, PicoAPicoDeExatamente0V1EFraco) {
    std::vector<double> v(2000, 0.0);
    for (std::size_t i = 0; i < v.size(); i += 2) v[i] = 0.1;
    const ResultadoAnalise r = analisarTipo(nucleo::analiseDetonacao, v, 10e3);
    EXPECT_EQ(linha(r, "Pico a pico")->medido, "0,10 V");
    EXPECT_EQ(linha(r, "Pico a pico")->nota, 2);
    EXPECT_EQ(r.titulo, "Sinal fraco: bata de leve perto do sensor");
    EXPECT_EQ(r.nota, 2);
}

TEST(AnaliseSensorRoda, AtivoPelaRazaoDosNiveis) {
    // níveis exatos em binário, para a razão dar exatamente os limites
    for (const auto& [baixo, alto, nota] : {std::tuple{0.7, 1.4, 1}, {0.625, 1.0, 2}, {0.5, 1.25, 2}, {0.5, 1.0, 1}}) {
        const ResultadoAnalise r =
            analisarTipo(nucleo::analiseRodaAbs, quadrada(100, 0.5, baixo, alto, 0.2, 100e3), 100e3);
        EXPECT_EQ(linha(r, "Tipo")->medido, "ativo (corrente 7/14 mA)") << baixo;
        EXPECT_EQ(linha(r, "Nível alto / baixo")->nota, nota) << baixo << " " << alto;
        EXPECT_EQ(r.titulo, "Sensor ativo pulsando a 100 Hz");
    }
    const ResultadoAnalise r = analisarTipo(nucleo::analiseRodaAbs, quadrada(100, 0.5, 0.7, 1.4, 0.2, 100e3), 100e3);
    EXPECT_EQ(linha(r, "Nível alto / baixo")->medido, "2,00 (1,40 V / 0,70 V)");
    EXPECT_EQ(linha(r, "Frequência")->medido, "100 Hz");
    EXPECT_EQ(r.nota, 1);
}

TEST(AnaliseSensorRoda, PassivoSemSinalEIrregular) {
    // Nível baixo de 0,5 V, mas o mínimo chega a -0,2 V: passivo.
    std::vector<double> v = quadrada(100, 0.5, 0.5, 1.5, 0.2, 100e3);
    for (std::size_t i = 750; i < v.size(); i += 1000) v[i] = -0.2;
    const ResultadoAnalise passivo = analisarTipo(nucleo::analiseRodaAbs, v, 100e3);
    EXPECT_EQ(linha(passivo, "Tipo")->medido, "passivo (indutivo)");
    EXPECT_EQ(linha(passivo, "Pico a pico")->medido, "1,70 V");
    EXPECT_EQ(passivo.titulo, "Sensor passivo: 1,70 V a 100 Hz");
    EXPECT_EQ(linha(passivo, "Regularidade"), nullptr);

    const ResultadoAnalise parado = analisarTipo(nucleo::analiseRodaAbs, std::vector<double>(500, 0.8), 100e3);
    EXPECT_EQ(parado.titulo, "Sem sinal: gire a roda");
    EXPECT_EQ(parado.dica, "Gire a roda com a mão, devagar e sempre na mesma velocidade.");
    EXPECT_TRUE(parado.linhas.empty());
    EXPECT_EQ(parado.nota, 0);

    // Períodos de 10 ms e 20 ms alternados.
    std::vector<double> irregular;
    for (int k = 0; k < 10; ++k) {
        const std::size_t periodo = k % 2 == 0 ? 1000 : 2000;
        for (std::size_t i = 0; i < periodo; ++i) irregular.push_back(i < periodo / 2 ? 2.0 : -2.0);
    }
    const ResultadoAnalise r = analisarTipo(nucleo::analiseRodaAbs, irregular, 100e3);
    ASSERT_NE(linha(r, "Regularidade"), nullptr);
    EXPECT_EQ(linha(r, "Regularidade")->nota, 2);
    EXPECT_EQ(linha(r, "Regularidade")->medido, "períodos bem diferentes");
}

// Ruído pequeno e determinístico.
double ruido(std::uint32_t& semente) {
    semente = semente * 1664525u + 1013904223u;
    return static_cast<double>(semente >> 8) / 16777216.0 - 0.5;
}

// Uma batida de 1 ms (onda de 3 kHz) a cada "intervalo"; a cada segunda, a altura é "segunda".
std::vector<double> som(double intervalo, double segunda, double taxa, double segundos, double nivelRuido = 0.05) {
    std::uint32_t semente = 11;
    return amostrar(segundos, taxa, [&](double t) {
        const double k = std::floor(t / intervalo);
        const double desde = t - k * intervalo;
        const double altura = static_cast<long>(k) % 2 == 0 ? 1.0 : segunda;
        return (desde < 0.001 ? altura * seno(desde, 3000) : 0.0) + nivelRuido * ruido(semente);
    });
}

TEST(AnaliseSom, BatidaQueSeRepete) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseSom, som(0.05, 1.0, 20e3, 2.0), 20e3, "V");
    ASSERT_NE(linha(r, "Batida que se repete"), nullptr);
    EXPECT_EQ(linha(r, "Batida que se repete")->nota, 2);
    EXPECT_EQ(linha(r, "Batida que se repete")->medido, "a cada 50,0 ms (1200 por minuto)");
    EXPECT_EQ(r.titulo, "Batida a cada 50,0 ms (1200 por minuto)");
    EXPECT_EQ(itens(r)[0], "Nível (eficaz)");
    EXPECT_EQ(itens(r)[1], "Pico a pico");
    EXPECT_NE(linha(r, "Frequências mais fortes"), nullptr);
    EXPECT_EQ(r.nota, 2);
}

TEST(AnaliseSom, PrefereAFundamental) {
    // Uma batida em duas mais fraca: a autocorrelação é maior em 100 ms, mas a de 50 ms passa de 60%.
    const std::optional<double> t = nucleo::periodoDaBatida(som(0.05, 0.6, 20e3, 2.0, 0.01), 20e3);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 0.05, 0.002);
    // Bem mais fraca, a de 50 ms fica abaixo de 60% e vale a de 100 ms.
    const std::optional<double> longa = nucleo::periodoDaBatida(som(0.05, 0.1, 20e3, 2.0, 0.01), 20e3);
    ASSERT_TRUE(longa.has_value());
    EXPECT_NEAR(*longa, 0.1, 0.002);
}

TEST(AnaliseSom, SemRepeticao) {
    // Menos de 31 blocos de 2 ms: nunca há repetição.
    const ResultadoAnalise curto = analisarTipo(nucleo::analiseSom, som(0.01, 1.0, 20e3, 0.06), 20e3, "Pa");
    EXPECT_EQ(linha(curto, "Batida que se repete"), nullptr);
    EXPECT_EQ(curto.titulo.rfind("Som mais forte em ", 0), 0u);
    EXPECT_EQ(curto.nota, 0);
    EXPECT_EQ(linha(curto, "Nível (eficaz)")->medido.substr(linha(curto, "Nível (eficaz)")->medido.size() - 3), " Pa");

    const ResultadoAnalise mudo = analisarTipo(nucleo::analiseSom, std::vector<double>(4000, 0.0), 20e3);
    EXPECT_EQ(mudo.titulo, "Som sem padrão claro");
    EXPECT_EQ(linha(mudo, "Frequências mais fortes"), nullptr);
    EXPECT_EQ(mudo.dica,
              "Encoste o transdutor em pontos diferentes: o barulho fica mais forte perto da origem. Anote a rotação "
              "para comparar com a repetição.");
}

// Um som constante não é batida, de nenhuma frequência: a envoltória de 2 ms só bate com o tom
// (a 800 Hz, 50 kS/s, a autocorrelação dela se repetia a cada 20 ms). A batida de 75 ms da
// demonstração, com o zumbido de 160 Hz, ainda é achada.
TEST(AnaliseSom, TomConstanteNaoEBatida) {
    for (const double hz : {800.0, 333.0, 100.0, 50.0, 2200.0}) {
        SCOPED_TRACE(hz);
        const ResultadoAnalise r =
            analisarTipo(nucleo::analiseSom, amostrar(1.0, 50e3, [&](double t) { return seno(t, hz); }), 50e3, "V");
        EXPECT_EQ(linha(r, "Batida que se repete"), nullptr) << r.titulo;
        EXPECT_EQ(r.titulo.rfind("Som mais forte em ", 0), 0u) << r.titulo;
        EXPECT_EQ(r.nota, 0);
    }
    const auto batidaComZumbido = [](double t) {
        const double desde = t - 0.075 * std::floor(t / 0.075);
        return 0.25 * std::exp(-desde / 0.003) * seno(desde, 2200) + 0.03 * seno(t, 160);
    };
    const std::optional<double> t = nucleo::periodoDaBatida(amostrar(1.0, 50e3, batidaComZumbido), 50e3);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 0.075, 0.001);
}

// Com o melhor atraso no último calculado, o vizinho de fora não entra no ajuste: o período é
// o do próprio atraso.
TEST(AnaliseSom, SemAjusteNaPontaDosAtrasos) {
    // 31 blocos de 2 ms: atrasos de 5 a 9 blocos; batidas a cada 9 blocos (18 ms).
    const std::optional<double> t = nucleo::periodoDaBatida(som(0.018, 1.0, 10e3, 0.062, 0.0), 10e3);
    ASSERT_TRUE(t.has_value());
    EXPECT_DOUBLE_EQ(*t, 0.018);
}

}  // namespace
