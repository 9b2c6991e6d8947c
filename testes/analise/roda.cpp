#include "analise/roda/analise_roda.h"

#include <gtest/gtest.h>

#include "testes/analise/roda_sintetica.h"

using nucleo::AnaliseRoda;
using nucleo::analisarDentesDaRoda;
using nucleo::Pulso;

namespace {

AnaliseRoda analisarCiclos(const std::vector<int>& ciclos, int passosNaFalha = 3) {
    return analisarDentesDaRoda(teste::pulsosDeCiclos(ciclos, 1e-3, passosNaFalha), 1e6, true);
}

TEST(IntervaloVizinhoMediano, MenorDosDoisDoMeio) {
    std::vector<Pulso> p;
    for (double t : {0.0, 1.0, 3.0, 6.0, 10.0, 15.0, 21.0}) p.push_back({t, 0.1, false});
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 3), 3.0);  // 1 2 3 5 6
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 0), 3.0);  // 2 3 4
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano(p, 6), 5.0);  // 4 5 6
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({p[0], p[1]}, 0), 0.0);
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({p[0], p[1]}, 1), 1.0);
    EXPECT_DOUBLE_EQ(nucleo::intervaloVizinhoMediano({}, 0), 0.0);
}

TEST(DentesDaRoda, SemPulsosOuPoucosPulsos) {
    const AnaliseRoda vazia = analisarDentesDaRoda({}, 1e6, false);
    EXPECT_EQ(vazia.estado, 0);
    EXPECT_FALSE(vazia.pulsoParaBaixo);
    EXPECT_TRUE(vazia.dentes.empty());

    std::vector<Pulso> p;
    for (int i = 0; i < 5; ++i) p.push_back({i * 1e-3, 2e-4, false});
    const AnaliseRoda poucos = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_EQ(poucos.estado, 1);
    ASSERT_EQ(poucos.dentes.size(), 5u);
    EXPECT_NEAR(poucos.dentes[0].intervalo, 1e-3, 1e-12);
    EXPECT_EQ(poucos.dentes[4].intervalo, 0.0);
    EXPECT_DOUBLE_EQ(poucos.dentes[4].tempo, 4e-3);
    EXPECT_EQ(poucos.dentes[2].passos, 1);
    EXPECT_TRUE(poucos.voltas.empty());
}

TEST(DentesDaRoda, Roda60Menos2EmRotacaoConstante) {
    const AnaliseRoda r = analisarCiclos({58, 58, 58, 58});
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_EQ(r.dentesNaFalha, 2);
    ASSERT_EQ(r.voltas.size(), 3u);
    for (const auto& v : r.voltas) {
        EXPECT_TRUE(v.valida);
        EXPECT_EQ(v.numDentes, 58u);
        EXPECT_NEAR(v.periodo, 0.060, 1e-9);
        EXPECT_NEAR(v.rpm, 1000.0, 1e-4);
    }
    EXPECT_EQ(r.voltas[0].primeiroDente, 57u);
    EXPECT_TRUE(r.dentes[57].falha);
    EXPECT_EQ(r.dentes[57].passos, 3);
    EXPECT_FALSE(r.dentes[58].falha);
}

TEST(DentesDaRoda, Roda36Menos1) {
    const AnaliseRoda r = analisarCiclos({35, 35, 35}, 2);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 36);
    EXPECT_EQ(r.dentesNaFalha, 1);
    EXPECT_EQ(r.voltas.size(), 2u);
}

TEST(DentesDaRoda, ContagemDasFalhasEDasVoltas) {
    struct Caso {
        std::vector<int> ciclos;
        int estado, dentesPorVolta;
        std::vector<bool> validas;
    };
    const Caso casos[] = {
        {{58}, 2, 0, {}},                                   // uma falha só
        {{58, 58}, 4, 60, {true}},                          // uma volta: válida por definição
        {{58, 58, 58, 57}, 5, 60, {true, true, false}},     // 60 60 59
        {{58, 58, 57, 59, 56}, 3, 0, {false, false, false, false}},  // 60 59 61 58
        {{58, 57, 58, 58, 57}, 5, 59, {true, false, false, true}},   // 59 60 60 59: empate vai ao menor
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "ciclos " << c.ciclos.size() << ", estado " << c.estado);
        const AnaliseRoda r = analisarCiclos(c.ciclos);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.dentesPorVolta, c.dentesPorVolta);
        EXPECT_EQ(r.dentesNaFalha, c.dentesPorVolta ? 2 : 0);
        ASSERT_EQ(r.voltas.size(), c.validas.size());
        for (std::size_t k = 0; k < c.validas.size(); ++k) {
            EXPECT_EQ(r.voltas[k].valida, c.validas[k]) << "volta " << k;
            EXPECT_EQ(r.voltas[k].rpm > 0.0, c.validas[k]) << "volta " << k;
        }
    }
}

TEST(DentesDaRoda, ParadaNaoEhFalhaEDerrubaAVolta) {
    std::vector<Pulso> p = teste::pulsosDeCiclos({58, 58, 58});
    for (std::size_t i = 81; i < p.size(); ++i) p[i].inicio += 9e-3;  // intervalo de 10 passos
    const AnaliseRoda r = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_FALSE(r.dentes[80].girando);
    EXPECT_EQ(r.dentes[80].passos, 1);
    EXPECT_FALSE(r.dentes[80].falha);
    ASSERT_EQ(r.voltas.size(), 1u);
    EXPECT_EQ(r.voltas[0].primeiroDente, 115u);
    EXPECT_EQ(r.estado, 4);
}

TEST(DentesDaRoda, RazaoDe1_6JaEhFalha) {
    std::vector<Pulso> p;
    double t = 0.0;
    for (int i = 0; i < 20; ++i) {
        p.push_back({t, 0.1, false});
        t += i == 5 ? 2.0 : i == 12 ? 1.9875 : 1.25;
    }
    const AnaliseRoda r = analisarDentesDaRoda(p, 1e6, true);
    EXPECT_EQ(r.dentes[5].passos, 2);   // 2,0 / 1,25 = 1,6
    EXPECT_EQ(r.dentes[12].passos, 1);  // 1,59
    EXPECT_EQ(r.estado, 2);
}

TEST(AnalisarRoda, CodigosDeUmSensorHall) {
    const std::vector<std::uint8_t> v = teste::rodaSintetica(100e3, 1.0, [](double) { return 1500.0; });
    const nucleo::Escala escala{0.05, -6.35};
    const AnaliseRoda r = nucleo::analisarRoda(v.data(), v.size(), 100e3, escala);
    EXPECT_EQ(r.estado, 5);
    EXPECT_EQ(r.dentesPorVolta, 60);
    EXPECT_EQ(r.dentesNaFalha, 2);
    EXPECT_FALSE(r.pulsoParaBaixo);
    ASSERT_GE(r.voltas.size(), 23u);
    for (const auto& volta : r.voltas) {
        EXPECT_TRUE(volta.valida);
        EXPECT_EQ(volta.numDentes, 58u);
        EXPECT_NEAR(volta.rpm, 1500.0, 1.0);
    }
    // Escala invertida: os mesmos pulsos aparecem para baixo na tela.
    const AnaliseRoda invertida = nucleo::analisarRoda(v.data(), v.size(), 100e3, {-0.05, 6.35});
    EXPECT_TRUE(invertida.pulsoParaBaixo);
    EXPECT_EQ(invertida.estado, 5);
}

TEST(AnalisarRoda, SemDados) {
    const std::vector<std::uint8_t> v = teste::rodaSintetica(100e3, 0.5, [](double) { return 1500.0; });
    EXPECT_EQ(nucleo::analisarRoda(v.data(), 1, 100e3, {}).estado, 0);
    EXPECT_EQ(nucleo::analisarRoda(v.data(), v.size(), 0.0, {}).estado, 0);
    EXPECT_TRUE(nucleo::analisarRoda(v.data(), v.size(), -1.0, {}).pulsoParaBaixo);
    const std::vector<std::uint8_t> constante(5000, 90);
    EXPECT_EQ(nucleo::analisarRoda(constante.data(), constante.size(), 100e3, {}).estado, 0);
}

}  // namespace
