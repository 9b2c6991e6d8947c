// As faixas dos tempos do motor no eixo do gráfico e o pedaço "; guia" da linha de estado.
#include <gtest/gtest.h>

#include "guia/faixas_do_guia.h"
#include "guia/sessao_guia.h"

namespace {

TEST(FaixasDoGuia, TempoRelativoAVistaEForaDoGraficoFicaDeFora) {
    // Resultado a 1000 amostras/s a partir da amostra 5000; a vista está na amostra 6000.
    const std::vector<nucleo::FaseMotor> fases{{0.0, 0.5, 0}, {0.5, 1.0, 1}, {1.0, 1.5, 2}, {3.0, 3.5, 3}};
    const std::vector<nucleo::FaixaNoGrafico> f = nucleo::faixasNoGrafico(fases, 1000.0, 5000, 6000, 1000.0, -1.0, 1.0);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_DOUBLE_EQ(f[0].de, -1.0);
    EXPECT_DOUBLE_EQ(f[0].ate, -0.5);
    EXPECT_EQ(f[0].rotulo, "compressão");
    EXPECT_FALSE(f[0].pms);
    EXPECT_TRUE(f[1].pms);
    EXPECT_EQ(f[1].rotulo, "PMS, expansão");
    EXPECT_EQ(f[2].rotulo, "escape");
    // Taxa do trecho diferente da do resultado: o eixo do gráfico conta pela do trecho.
    const auto g = nucleo::faixasNoGrafico({{0.0, 1.0, 3}}, 1000.0, 0, 0, 2000.0, -10.0, 10.0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].ate, 0.5);
    EXPECT_EQ(g[0].rotulo, "admissão");
}

TEST(FaixasDoGuia, CoresEAlfaPorTempo) {
    EXPECT_EQ(nucleo::coresDaFase(0).faixa, 0xE0605Au);
    EXPECT_FLOAT_EQ(nucleo::coresDaFase(0).alfa, 0.16f);
    for (int t = 1; t < 4; ++t) EXPECT_FLOAT_EQ(nucleo::coresDaFase(t).alfa, 0.08f);
    EXPECT_EQ(nucleo::coresDaFase(3).rotulo, 0xA8E8AAu);
    EXPECT_EQ(nucleo::coresDaFase(9).faixa, nucleo::coresDaFase(0).faixa);
}

TEST(PecaDoGuia, NotaETituloSoDepoisDoResultadoInstalado) {
    tela::SessaoGuia s;
    s.guia = 6;
    s.etapa = 2;
    s.emAndamento = true;
    s.resultadoGuia.resultado = "antigo";
    EXPECT_EQ(tela::pecaDoGuia(s), "; guia 6 etapa 2 gravando 1 pronto 0 ");
    s.etapa = 3;
    s.emAndamento = false;
    s.resultadoPronto = true;
    s.resultadoGuia.nota = 1;
    s.resultadoGuia.resultado = "A bateria aguentou esta partida";
    EXPECT_EQ(tela::pecaDoGuia(s), "; guia 6 etapa 3 gravando 0 pronto 1 nota 1 A bateria aguentou esta partida");
}

}  // namespace
