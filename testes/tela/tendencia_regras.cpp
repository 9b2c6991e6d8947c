// As regras da tela "Medida no tempo" sem a App nem o desenho: período, faixa de
// valores, curva, ponto sob o mouse, momento de um clique e lista de medidas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "analise/medidas/tela_tendencia_regras.h"
#include "nucleo/historico.h"

namespace {

using tela::TemposDaTendencia;

// O estado da tela guardado em variáveis do teste.
struct Estado {
    std::vector<nucleo::Tendencia> tendencias;
    bool calculando = false;
    bool tudo = false;
    double periodo = 30.0;
    double inicio = 0.0;
    double fim = 30.0;
    tela::TrechoDaTendencia trecho;
    std::uint64_t amostra = 0;
    nucleo::ChavesDeTendencia escolhidas;

    tela::EstadoDaTendencia e() {
        return {&tendencias, &calculando, &tudo, &periodo, &inicio, &fim, &trecho, &amostra, &escolhidas};
    }
};

TemposDaTendencia tempos(double antigo, double total, double agora, bool aoVivo) {
    TemposDaTendencia t;
    t.antigo = antigo;
    t.total = total;
    t.extensao = std::max(0.02, total - antigo);
    t.agora = agora;
    t.aoVivo = aoVivo;
    return t;
}

TEST(TendenciaNaTela, PeriodoAoVivoTerminaNoFimEParadoCentraEmAgora) {
    struct Caso {
        TemposDaTendencia t;
        double x, inicio;
    };
    const Caso casos[] = {
        {tempos(0, 10, 10, true), 30, 0},     // 10 s guardados, 30 escolhidos: do mais velho
        {tempos(40, 100, 100, true), 30, 70},
        {tempos(80, 100, 100, true), 30, 80},  // guardado menor que o período
        {tempos(0, 100, 50, false), 10, 45},
        {tempos(0, 100, 2, false), 10, 0},     // preso ao mais velho
        {tempos(0, 100, 98, false), 10, 90},   // preso ao fim
        {tempos(20, 25, 22, false), 10, 20},   // cabe menos que o período
    };
    for (const Caso& c : casos) {
        Estado s;
        tela::mostrarPeriodo(c.t, c.x, s.e());
        EXPECT_DOUBLE_EQ(s.inicio, c.inicio) << c.t.antigo << ' ' << c.t.total << ' ' << c.x;
        EXPECT_DOUBLE_EQ(s.fim, c.inicio + c.x);
    }
}

TEST(TendenciaNaTela, PeriodoDoQuadroRecentraSoQuandoAVistaSaiDaFaixa) {
    const tela::TrechoDaTendencia vivo{1000, false};
    Estado s;
    s.periodo = 10.0;
    // Primeiro quadro num trecho: o período escolhido em volta de agora.
    tela::periodoDoQuadro(tempos(0, 100, 50, false), vivo, 7, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 45.0);
    EXPECT_EQ(s.trecho, vivo);
    EXPECT_EQ(s.amostra, 7u);
    // O usuário deixou a faixa em 20..24; a vista parada não a move, nem fora dela.
    s.inicio = 20.0;
    s.fim = 24.0;
    tela::periodoDoQuadro(tempos(0, 100, 50, false), vivo, 7, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 20.0);
    // A vista andou para dentro: fica; para fora: o mesmo comprimento em volta de agora.
    tela::periodoDoQuadro(tempos(0, 100, 23, false), vivo, 8, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 20.0);
    tela::periodoDoQuadro(tempos(0, 100, 60, false), vivo, 9, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 58.0);
    EXPECT_DOUBLE_EQ(s.fim, 62.0);
    // Ao vivo vale sempre o escolhido, no fim.
    tela::periodoDoQuadro(tempos(0, 100, 100, true), vivo, 9, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 90.0);
    // "Tudo": o guardado inteiro.
    s.tudo = true;
    tela::periodoDoQuadro(tempos(30, 100, 100, true), vivo, 9, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 30.0);
    EXPECT_DOUBLE_EQ(s.fim, 100.0);
}

TEST(TendenciaNaTela, OutroTrechoDeUmArquivoMostraOTrechoTodo) {
    Estado s;
    s.periodo = 10.0;
    tela::periodoDoQuadro(tempos(0, 100, 50, false), {0, true}, 0, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 0.0);
    EXPECT_DOUBLE_EQ(s.fim, 100.0);
    // No mesmo trecho do arquivo a faixa fica; sem arquivo um trecho novo toma o período.
    s.inicio = 40.0;
    s.fim = 45.0;
    tela::periodoDoQuadro(tempos(0, 100, 50, false), {0, true}, 0, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 40.0);
    tela::periodoDoQuadro(tempos(0, 100, 50, false), {0, false}, 0, s.e());
    EXPECT_DOUBLE_EQ(s.inicio, 45.0);
    EXPECT_DOUBLE_EQ(s.fim, 55.0);
}

TEST(TendenciaNaTela, FaixaDoGraficoMovidaComOMouse) {
    const TemposDaTendencia t = tempos(10, 100, 100, false);
    Estado s;
    s.inicio = 40.0;
    s.fim = 70.0;
    s.tudo = true;
    // Menos de um milionésimo do comprimento não conta.
    EXPECT_FALSE(tela::tomarFaixaDoGrafico(t, 40.0 + 1e-6, 70.0, s.e()));
    // Deslocar mantém o período escolhido e o "Tudo"; a faixa fica dentro do guardado.
    ASSERT_TRUE(tela::tomarFaixaDoGrafico(t, 80.0, 110.0, s.e()));
    EXPECT_TRUE(s.tudo);
    EXPECT_DOUBLE_EQ(s.periodo, 30.0);
    EXPECT_DOUBLE_EQ(s.inicio, 70.0);
    EXPECT_DOUBLE_EQ(s.fim, 100.0);
    // Ampliar até 1 ms dá 0,02 s e deixa o "Tudo".
    ASSERT_TRUE(tela::tomarFaixaDoGrafico(t, 80.0, 80.001, s.e()));
    EXPECT_FALSE(s.tudo);
    EXPECT_DOUBLE_EQ(s.periodo, 0.02);
    EXPECT_DOUBLE_EQ(s.inicio, 80.0);
    EXPECT_NEAR(s.fim, 80.02, 1e-12);
    // Reduzir além de tudo: o guardado (90 s), ou 5 s quando guardou menos.
    ASSERT_TRUE(tela::tomarFaixaDoGrafico(t, -500.0, 500.0, s.e()));
    EXPECT_DOUBLE_EQ(s.periodo, 90.0);
    EXPECT_DOUBLE_EQ(s.inicio, 10.0);
    ASSERT_TRUE(tela::tomarFaixaDoGrafico(tempos(0, 1, 1, false), -50.0, 50.0, s.e()));
    EXPECT_DOUBLE_EQ(s.periodo, 5.0);
    EXPECT_DOUBLE_EQ(s.inicio, 0.0);
}

nucleo::PontosDeTendencia pontos(std::initializer_list<std::pair<double, double>> lista) {
    nucleo::PontosDeTendencia p;
    for (const auto& [t, v] : lista) p.push_back({t, v, false});
    return p;
}

TEST(TendenciaNaTela, FaixaDeValoresPorTipo) {
    struct Caso {
        std::int32_t tipo;
        nucleo::PontosDeTendencia p;
        double ganho, min, max;
    };
    const Caso casos[] = {
        {0, pontos({{1, 410}, {2, 460}}), 1, 391.5, 478.5},       // 20 % do meio manda
        {1, pontos({{1, 0}, {2, 1e-5}}), 1, 0, 1.1e-5},            // não negativo: começa em 0
        {3, pontos({{1, -1}, {2, 1}}), 1, -1.2, 1.2},              // com negativo não
        {2, pontos({{1, 0}, {2, 0}}), 1, 0, 5e-10},                // piso 1e-9
        {6, pontos({{1, 0}, {2, 1}}), 0.01, -0.1, 1.1},            // tensão não para em 0
        {7, pontos({{1, 0}, {2, 0}}), 0.0314, -0.157, 0.157},      // dez códigos
        {8, {}, 1, 0, 1},                                          // sem pontos
    };
    for (const Caso& c : casos) {
        const tela::PontosVisiveis v = tela::pontosVisiveis(c.p, 0.0, 10.0);
        const tela::FaixaDeValores f = tela::faixaDeValores(c.tipo, c.p, v, c.ganho);
        EXPECT_NEAR(f.min, c.min, 1e-12) << c.tipo;
        EXPECT_NEAR(f.max, c.max, 1e-12) << c.tipo;
    }
}

TEST(TendenciaNaTela, PontosVisiveisAtualESobOMouse) {
    const nucleo::PontosDeTendencia p = pontos({{0.5, 9}, {1, 5}, {2, 3}, {3, 8}, {4, 3}, {5, 8}, {6, 1}});
    const tela::PontosVisiveis v = tela::pontosVisiveis(p, 1.0, 6.0);  // [1, 6)
    EXPECT_EQ(v.de, 1u);
    EXPECT_EQ(v.ate, 6u);
    EXPECT_EQ(v.menor, 2u);  // o primeiro dos iguais
    EXPECT_EQ(v.maior, 3u);
    EXPECT_DOUBLE_EQ(v.media, 27.0 / 5.0);
    EXPECT_EQ(tela::pontoAtual(p, v, true, 0.0), 5u);  // ao vivo: o último visível
    EXPECT_EQ(tela::pontoAtual(p, v, false, 2.5), 3u);  // empate: o de depois
    EXPECT_EQ(tela::pontoAtual(p, v, false, 2.4), 2u);
    EXPECT_EQ(tela::pontoAtual(p, v, false, 99.0), 5u);
    EXPECT_EQ(tela::pontoAtual(p, v, false, -9.0), 1u);
    // Perto do mouse, o que mais se afasta do visível do meio (o de índice 3, valor 8).
    EXPECT_EQ(tela::pontoSobOMouse(p, v, 3.0, 1.0), std::optional<std::size_t>(2));
    EXPECT_EQ(tela::pontoSobOMouse(p, v, 5.0, 0.1), std::optional<std::size_t>(5));
    EXPECT_EQ(tela::pontoSobOMouse(p, v, 5.5, 0.1), std::nullopt);
    EXPECT_EQ(tela::pontoSobOMouse(p, v, 6.0, 0.5), std::nullopt);  // o de 6 s não é visível
}

TEST(TendenciaNaTela, CurvaComMenorEMaiorPorColunaEQuebraNoRecomeco) {
    nucleo::PontosDeTendencia p = pontos({{0.0, 1}, {1.1, 5}, {1.2, 9}, {1.3, 2}, {1.4, 4}, {2.5, 7}, {2.6, 3},
                                          {3.5, 6}, {9.0, 0}});
    p[6].recomeco = true;  // 2,6 s começa outra sequência, na mesma coluna que 2,5 s
    const tela::PontosVisiveis v = tela::pontosVisiveis(p, 1.0, 3.0);  // 1,1 .. 2,6
    std::vector<double> xs, ys;
    tela::montarCurva(p, v, 1.0, xs, ys);
    // O de antes (0 s), a coluna 1 reduzida a 9 (1,2 s) e 2 (1,3 s), 2,5 s, o NaN e 2,6 s,
    // e o de depois (3,5 s).
    const std::vector<double> esperadoX = {0.0, 1.2, 1.3, 2.5, 2.6, 2.6, 3.5};
    ASSERT_EQ(xs, esperadoX);
    EXPECT_EQ(ys[1], 9.0);
    EXPECT_EQ(ys[2], 2.0);
    EXPECT_TRUE(std::isnan(ys[4]));
    EXPECT_EQ(ys[5], 3.0);
    // Sem ponto visível ainda liga o de antes ao de depois.
    tela::montarCurva(p, tela::pontosVisiveis(p, 4.0, 8.0), 1.0, xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{3.5, 9.0}));
}

TEST(TendenciaNaTela, LacunasETextos) {
    const std::vector<nucleo::Lacuna> l = {{1, 2}, {5, 6}, {9, 12}};
    EXPECT_EQ(tela::lacunasNaFaixa(l, 2.0, 9.0), 1);   // as que só encostam ficam fora
    EXPECT_EQ(tela::lacunasNaFaixa(l, 1.5, 10.0), 3);
    EXPECT_EQ(tela::textoDasLacunas(1, 1), "Sem pulsos: 1 vez");
    EXPECT_EQ(tela::textoDasLacunas(0, 3), "Sem volta completa: 3 vezes");
    EXPECT_EQ(tela::textoDasLacunas(0, 0), "");
    EXPECT_EQ(tela::textoSegundos(1.25), "1,25 s");
    EXPECT_EQ(tela::textoSegundos(30.0), "30 s");
    EXPECT_EQ(tela::textoSegundos(12.3456), "12,346 s");
    EXPECT_EQ(tela::textoSegundos(-0.0001), "0 s");
    EXPECT_EQ(tela::textoDoEixoDaTendencia(0, 435.4, "V"), "435");
    EXPECT_EQ(tela::textoDoEixoDaTendencia(5, 20.0, "V"), "20,0 %");
    EXPECT_EQ(tela::textoDoEixoDaTendencia(1, 4.6e-5, "V"), "46 µs");
    EXPECT_EQ(tela::textoDoEixoDaTendencia(4, 1500.0, "V"), "1,5 kHz");
    EXPECT_EQ(tela::textoDoEixoDaTendencia(6, 1e-13, "bar"), tela::textoDoEixoDaTendencia(6, 0.0, "bar"));
}

TEST(TendenciaNaTela, MomentoDeUmClique) {
    EXPECT_DOUBLE_EQ(tela::larguraDoMomento(0, 1200.0), 0.05);  // uma volta
    EXPECT_DOUBLE_EQ(tela::larguraDoMomento(3, 0.002), 0.002);
    EXPECT_DOUBLE_EQ(tela::larguraDoMomento(4, 50.0), 0.0);
    EXPECT_DOUBLE_EQ(tela::larguraDoMomento(6, 12.0), 0.0);
    EXPECT_DOUBLE_EQ(tela::larguraDoMomento(0, 0.0), 0.0);

    nucleo::TrechoHist g;
    g.primeiro = 1000;
    g.fim = 1000 + 100000;
    g.taxa = 10000.0;
    // 1200 rpm com janela de 50 ms: a volta inteira com margens, -12,5 ms .. 62,5 ms.
    tela::MomentoNaVista m = tela::momentoNaVista(g, 2.5, 0.05, 0.05);
    EXPECT_EQ(m.amostra, 1000u + 25000u);
    ASSERT_TRUE(m.janelaPropria);
    EXPECT_DOUBLE_EQ(m.inicio, -0.0125);
    EXPECT_DOUBLE_EQ(m.fim, 0.0625);
    // Largura até meia janela fica com a janela do perfil.
    EXPECT_FALSE(tela::momentoNaVista(g, 2.5, 0.05, 0.1).janelaPropria);
    // Antes do começo, depois do fim ou sem número: dentro do trecho.
    EXPECT_EQ(tela::momentoNaVista(g, -3.0, 0.0, 0.05).amostra, 1000u);
    EXPECT_EQ(tela::momentoNaVista(g, 1e300, 0.0, 0.05).amostra, g.fim - 1);
    EXPECT_EQ(tela::momentoNaVista(g, std::nan(""), std::nan(""), 0.05).amostra, 1000u);
    EXPECT_FALSE(tela::momentoNaVista(g, 1.0, HUGE_VAL, 0.05).janelaPropria);
}

TEST(TendenciaNaTela, EscolhaDasMedidasNoMaximo4ENoMinimo1) {
    const nucleo::ChavesDeTendencia quatro = {{0, 0}, {0, 1}, {1, 6}, {2, 7}};
    EXPECT_FALSE(tela::podeAlternarMedida(quatro, {3, 8}));
    EXPECT_EQ(tela::alternarMedida(quatro, {3, 8}), quatro);
    EXPECT_TRUE(tela::podeAlternarMedida(quatro, {1, 6}));
    EXPECT_EQ(tela::alternarMedida(quatro, {1, 6}), (nucleo::ChavesDeTendencia{{0, 0}, {0, 1}, {2, 7}}));
    const nucleo::ChavesDeTendencia uma = {{0, 3}};
    EXPECT_FALSE(tela::podeAlternarMedida(uma, {0, 3}));
    EXPECT_EQ(tela::alternarMedida(uma, {0, 3}), uma);
    EXPECT_EQ(tela::alternarMedida(uma, {1, 3}), (nucleo::ChavesDeTendencia{{0, 3}, {1, 3}}));
}

}  // namespace
