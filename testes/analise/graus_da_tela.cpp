// A escala de graus da tela sem a App: o trecho analisado, a tarefa sobre a cópia do
// virabrequim, o ciclo mostrado, os ângulos das réguas e as marcas.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "analise/roda/graus_da_tela.h"
#include "testes/analise/roda_sintetica.h"

namespace {

using nucleo::CacheGraus;
using nucleo::Historico;

TEST(IntervaloDosGraus, MargensLimitesEJanelaLonga) {
    // 100 kS/s, janela de 0,1 s na amostra 500000: 1 s antes e 0,4 s depois.
    nucleo::IntervaloDosGraus t = nucleo::intervaloDosGraus(0, 2000000, 100000.0, -0.05, 0.05, 500000);
    ASSERT_TRUE(t.valido);
    EXPECT_EQ(t.primeira, 395000u);
    EXPECT_EQ(t.ultima, 545000u);
    // Presos ao trecho, sem passar de hi nem ficar antes de lo.
    t = nucleo::intervaloDosGraus(450000, 520000, 100000.0, -0.05, 0.05, 500000);
    EXPECT_EQ(t.primeira, 450000u);
    EXPECT_EQ(t.ultima, 520000u);
    // 1 MS/s: a janela de 1,3 s passa de 0,75 x 1,6 s.
    t = nucleo::intervaloDosGraus(0, 10000000, 1e6, 0.0, 1.3, 0);
    EXPECT_FALSE(t.valido);
    EXPECT_EQ(t.erro, "diminua o tempo na tela para ver os graus");
}

struct GrausDaTela {
    Historico h{22};
    nucleo::GrausEmCurso emCurso;
    CacheGraus cache;

    explicit GrausDaTela(bool ch1Ligado = true) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = ch1Ligado;
        h.novoTrecho(100000.0, 0.0, 0, a);
        const std::vector<std::uint8_t> v = teste::rodaSintetica(100000.0, 1.0, [](double) { return 900.0; });
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    nucleo::PedidoDosGraus pedido() const {
        nucleo::PedidoDosGraus p;
        p.historico = &h;
        p.ajustes.ligado = true;
        p.vistaPosicionada = true;
        p.amostraDaVista = 50000;
        p.inicioDaJanela = -0.1;
        p.fimDaJanela = 0.1;
        p.escala = {0.05, -6.35};
        return p;
    }
    // Quadros até a escala pedida entrar.
    void ate(const nucleo::PedidoDosGraus& p) {
        for (int i = 0; i < 2000; ++i) {
            nucleo::passoDosGraus(p, emCurso, cache);
            if (!emCurso.copia.ativa && !emCurso.tarefa.pendente() && nucleo::mesmasChaves(cache, p)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST(GrausDaTela, PelaRodaEmSegundoPlanoComOrigemNaVista) {
    GrausDaTela t;
    nucleo::PedidoDosGraus p = t.pedido();
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_TRUE(t.emCurso.tarefa.pendente());  // a análise não roda no quadro
    t.ate(p);
    ASSERT_FALSE(t.cache.escala.trechos.empty()) << t.cache.escala.erro;
    EXPECT_EQ(t.cache.amostraDeOrigem, 0u);
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, -0.5);
    // 900 rpm: 15 voltas por segundo; entre -0,02 e +0,02 s da vista, 0,6 volta.
    double a = 0.0;
    double b = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, -0.02, false, a));
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.02, false, b));
    EXPECT_NEAR(b - a, 216.0, 2.0);
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.02, true, b));
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
    // A vista anda: a mesma escala, a origem segue, até a nova chegar.
    p.amostraDaVista = 60000;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_FALSE(t.cache.escala.trechos.empty());
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, -0.6);
}

TEST(GrausDaTela, ErrosDesligadoEMarcasManuais) {
    GrausDaTela desligado(false);
    nucleo::PedidoDosGraus p = desligado.pedido();
    nucleo::passoDosGraus(p, desligado.emCurso, desligado.cache);
    EXPECT_EQ(desligado.cache.escala.erro, "o canal do virabrequim está desligado");

    GrausDaTela t;
    p = t.pedido();
    p.vistaPosicionada = false;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_EQ(t.cache.escala.erro, "sem sinal");

    p = t.pedido();
    p.ajustes.manual = true;
    p.marcaInicio = 0.05;
    p.marcaFim = -0.05;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    ASSERT_FALSE(t.cache.escala.trechos.empty());
    EXPECT_DOUBLE_EQ(t.cache.origemNaVista, 0.0);
    double a = 0.0;
    ASSERT_TRUE(nucleo::anguloDaRegua(t.cache, 0.0, true, a));
    EXPECT_NEAR(a, 180.0, 1e-6);
    // Ciclo entre as marcas; o fim dele lê 360 no rótulo, não 0.
    nucleo::cicloDaTela(t.cache, false, true, -0.1, 0.1, p.marcaInicio, p.marcaFim);
    ASSERT_TRUE(t.cache.cicloValido);
    EXPECT_DOUBLE_EQ(t.cache.inicioDoCiclo, -0.05);
    ASSERT_TRUE(nucleo::anguloDoRotulo(t.cache, 0.05, a));
    EXPECT_DOUBLE_EQ(a, 360.0);
    // 12 partes: marcas a cada 30° de -0,05 a 0,05 s, 13 delas.
    const std::vector<nucleo::MarcaDeGrau> marcas = nucleo::marcasDeGraus(t.cache, -0.05, 0.05);
    ASSERT_EQ(marcas.size(), 13u);
    EXPECT_NEAR(marcas[1].angulo, 30.0, 1e-9);
    EXPECT_NEAR(marcas.back().angulo, 0.0, 1e-9);

    // Graus desligados: o cache volta ao vazio e nenhuma régua tem ângulo.
    p.ajustes.ligado = false;
    nucleo::passoDosGraus(p, t.emCurso, t.cache);
    EXPECT_TRUE(t.cache.escala.trechos.empty());
    EXPECT_FALSE(nucleo::anguloDaRegua(t.cache, 0.0, true, a));
}

}  // namespace
