// A curva do canal diferença tirada dos seus caches, a faixa no gráfico e a limpeza na
// troca do histórico.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analise/medidas/tela_onda_diferenca.h"
#include "nucleo/diferenca.h"
#include "nucleo/escala.h"
#include "testes/tela/dados_da_vista.h"
#include "testes/tela/historico_sintetico.h"

namespace {

// A copy of one pass. The callback receives the curve through pointers, so the points are copied
// here and can be checked after passadasDaDiferenca has returned.
struct Passada {
    std::string rotulo;
    std::vector<double> xs;
    std::vector<double> ys;
    bool filtrada;
    bool esmaecida;
};

// CH1 menos CH2 a 1 MSa/s, 1 V/div, zero 127, ponta x1: B fica no zero, A traz o sinal.
struct CurvaDaDiferenca : ::testing::Test {
    DadosDaVista dados;
    std::array<nucleo::CacheFiltro, 2> caches;
    std::vector<nucleo::PontoFiltro> pontos;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<tela::TrechoNaJanela> trechos;
    nucleo::AjustesAquisicao ajustes;
    // Volts per code for the settings both channels share. Expected voltages below are written as
    // a code distance from 127 times this gain.
    double ganho = nucleo::escalaEmVolts(8, 127, 1.0, false).ganho;

    // Switches every channel off first, then gives channels 0 and 1 identical settings in both the
    // profile and the acquisition. With equal gain and zero on both sides, a distance in codes
    // converts to volts through the single factor ganho.
    CurvaDaDiferenca() {
        for (nucleo::CanalPerfil& c : dados.perfil.canais) c.ligado = false;
        for (int c : {0, 1}) {
            nucleo::CanalPerfil& p = dados.perfil.canais[static_cast<std::size_t>(c)];
            p.ligado = true;
            p.volt_div = 8;
            p.zero = 127;
            p.ponta = 1.0;
            p.inverter = false;
            ajustes.canais[static_cast<std::size_t>(c)] = {1, 8, 127, 0};
        }
        for (int c : {2, 3}) ajustes.canais[static_cast<std::size_t>(c)].ligado = 0;
        dados.perfil.diferenca.ligado = true;
        dados.perfil.diferenca.a = 0;
        dados.perfil.diferenca.b = 1;
        // Zero means no filter, so a test sees only the raw curve unless it sets a cutoff itself.
        dados.perfil.diferenca.filtro_hz = 0.0;
    }

    // A alterna entre os dois códigos a cada amostra.
    void trecho(double instante, std::uint64_t n, std::uint8_t baixo, std::uint8_t alto,
                const nucleo::AjustesAquisicao& a) {
        // The segment is opened before its samples are appended, and its settings come from the
        // caller so that a test can record one with a channel switched off.
        dados.historico.novoTrecho(1e6, instante, 1, a);
        std::vector<std::uint8_t> va(n), vb(n, 127);
        // Parity follows the absolute sample index, not i: even samples get baixo and odd ones
        // alto. fim() does not move during the loop because the samples are appended only
        // afterwards.
        for (std::uint64_t i = 0; i < n; ++i) va[i] = (dados.historico.fim() + i) % 2 ? alto : baixo;
        dados.historico.acrescentar({va.data(), vb.data(), nullptr, nullptr}, n);
    }

    // Runs one drawing of the difference and returns the passes in the order they were delivered.
    // inicio and fim are seconds relative to the first sample of the last segment, so earlier
    // segments appear at negative times.
    std::vector<Passada> passadas(double inicio, double fim, bool original = true, float largura = 1000.0f) {
        tela::VistaDoSinal v = dados.vistaAoVivo();
        v.vistaPosicionada = true;
        v.amostraDaVista = dados.historico.trechos().back().primeiro;
        v.inicioDaJanela = inicio;
        v.fimDaJanela = fim;
        // Os caches alcançam o histórico todo antes, como depois de uns quadros.
        const nucleo::ParDiferenca par(dados.perfil);
        caches[0].prepararDiferenca(dados.historico, par, 0.0, 1e9);
        // Turns the configured filter and the window length into the cutoff really used. The
        // second cache is filled only when that cutoff is positive; the first always holds the
        // unfiltered difference.
        const double corte = nucleo::corteEmVigor(dados.perfil.diferenca.filtro_hz, fim - inicio);
        if (corte > 0.0) caches[1].prepararDiferenca(dados.historico, par, corte, 1e9);
        std::vector<Passada> saida;
        const tela::BuffersDaDiferenca b{&caches, &pontos, &xs, &ys, &trechos};
        tela::passadasDaDiferenca(v, original, b, largura, [&](const tela::PassadaDaDiferenca& p) {
            saida.push_back({p.rotulo, *p.xs, *p.ys, p.filtrada, p.esmaecida});
        });
        return saida;
    }
};

// Checks which curves are drawn and which one is dimmed. The raw curve is dimmed only when a
// filtered one is drawn over it, and it disappears when original is false and a filter is in
// force. A filter too high for the sample rate falls back to the raw curve at full strength.
TEST_F(CurvaDaDiferenca, BrutaSobAFiltradaSoComOriginal) {
    trecho(0.0, 200000, 120, 134, ajustes);
    struct Caso {
        double filtro;
        bool original;
        std::vector<std::string> rotulos;
        std::vector<bool> esmaecidas;
    };
    const Caso casos[] = {
        {0.0, true, {"##d1"}, {false}},
        {1000.0, true, {"##d1", "##d1f"}, {true, false}},
        {1000.0, false, {"##d1f"}, {false}},
        {-1.0, false, {"##d1f"}, {false}},          // 100 ms pede 5 kHz
        {1000000.0, true, {"##d1"}, {false}},       // meia largura 0 a 1 MSa/s: só a bruta, cheia
    };
    for (const Caso& c : casos) {
        dados.perfil.diferenca.filtro_hz = c.filtro;
        const std::vector<Passada> p = passadas(0.0, 0.1, c.original);
        ASSERT_EQ(p.size(), c.rotulos.size()) << c.filtro;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].rotulo, c.rotulos[i]) << c.filtro;
            EXPECT_EQ(p[i].esmaecida, c.esmaecidas[i]) << c.filtro;
            // The label suffix and the filtered flag must agree: "##d1f" is filtered, "##d1" is
            // not.
            EXPECT_EQ(p[i].filtrada, p[i].rotulo.back() == 'f');
            EXPECT_FALSE(p[i].xs.empty()) << c.filtro;
        }
    }
}

// The middle segment lacks channel B, so it gives no curve. The labels go from "##d1" to "##d3",
// which shows that the skipped segment still uses up its number.
TEST_F(CurvaDaDiferenca, UmaPorTrechoComOsDoisCanaisNoSeuInstante) {
    nucleo::AjustesAquisicao semB = ajustes;
    semB.canais[1].ligado = 0;
    trecho(0.0, 200000, 127, 127, ajustes);
    trecho(0.3, 200000, 127, 127, semB);
    trecho(0.6, 200000, 159, 159, ajustes);  // 32 códigos acima de B
    // Times count from the third segment, at 0.6 s, so this window covers -0.1 s to 0.9 s of the
    // recording and takes in all three segments.
    const std::vector<Passada> p = passadas(-0.7, 0.3);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].rotulo, "##d1");
    EXPECT_EQ(p[1].rotulo, "##d3");
    // O primeiro trecho 0,6 s antes da vista; cada balde no seu centro, um ponto por balde constante.
    const double balde = 1000.0;  // 1 s em 1000 pixels a 1 MSa/s
    // The first bucket holds samples 0 to 999, whose centre is 499.5, or 0.4995 ms after the
    // segment starts. The last one holds 199000 to 199999, centred 0.5005 ms before its end.
    EXPECT_NEAR(p[0].xs.front(), -0.6 + (balde - 1.0) / 2.0 / 1e6, 1e-9);
    EXPECT_NEAR(p[0].xs.back(), -0.4 - (balde + 1.0) / 2.0 / 1e6, 1e-9);
    // 200000 samples in buckets of 1000 give 200 points, since a bucket with equal minimum and
    // maximum yields one point, not two.
    EXPECT_EQ(p[0].xs.size(), 200u);
    EXPECT_NEAR(p[1].xs.front(), (balde - 1.0) / 2.0 / 1e6, 1e-9);
    for (double y : p[0].ys) EXPECT_NEAR(y, 0.0, 1e-6);
    for (double y : p[1].ys) EXPECT_NEAR(y, 32 * ganho, 1e-5);
}

// A bucket whose extremes differ yields two points at the same time. The test fixes their order,
// which must be chosen from the corrected voltages.
TEST_F(CurvaDaDiferenca, ExtremoMaisPertoPrimeiroDepoisDaCorrecao) {
    trecho(0.0, 200000, 100, 160, ajustes);
    // Codes 100 and 160 lie 27 below and 33 above the zero at 127. Without correction the minimum
    // is therefore the nearer to 0 V.
    const double minimo = -27 * ganho, maximo = 33 * ganho;
    const auto conferirNaJanela = [&](double janela, double c, bool maximoPrimeiro) {
        const std::vector<Passada> p = passadas(0.0, janela);
        ASSERT_EQ(p.size(), 1u);
        const std::vector<double>& ys = p[0].ys;
        ASSERT_GE(ys.size(), 6u);
        EXPECT_EQ(ys.size() % 2, 0u);
        // Começa pelo extremo mais perto de 0 V e depois segue sem voltar atrás.
        for (std::size_t i = 0; i < ys.size(); i += 2) {
            // The order flips at each bucket: minimum, maximum, then maximum, minimum.
            // Neighbouring buckets thus meet at the same extreme and the line does not cross the
            // full height between them.
            const bool maximoAqui = (i / 2) % 2 == 0 ? maximoPrimeiro : !maximoPrimeiro;
            EXPECT_NEAR(ys[i], (maximoAqui ? maximo : minimo) - c, 1e-5) << i;
            EXPECT_NEAR(ys[i + 1], (maximoAqui ? minimo : maximo) - c, 1e-5) << i;
            EXPECT_EQ(p[0].xs[i], p[0].xs[i + 1]);
        }
    };
    const auto conferir = [&](double c, bool maximoPrimeiro) {
        // Baldes de 100 amostras vêm dos blocos do cache; de 10, direto das amostras.
        for (const double janela : {0.1, 0.01}) {
            SCOPED_TRACE(janela);
            conferirNaJanela(janela, c, maximoPrimeiro);
        }
    };
    conferir(0.0, false);
    // Zerada em 0,5 V: o máximo corrigido fica mais perto de 0 V.
    dados.perfil.diferenca.correcao_v = 0.5;
    // The key ties the correction to the channel settings in force when it was taken. With 0.5 V
    // removed, the extremes lie 33 gains minus 0.5 V and 27 gains plus 0.5 V from zero, so the
    // maximum comes first.
    dados.perfil.diferenca.zerada_em = nucleo::chaveZeroDiferenca(dados.perfil, ajustes);
    conferir(0.5, true);
    // Outros ajustes nos canais: a correção não vale mais.
    dados.perfil.canais[1].ponta = 10.0;
    // Channel B sits at its zero, so another probe factor leaves its voltage at 0 V. The curve
    // itself is unchanged, and the return to minimum first comes only from the key no longer
    // matching.
    conferir(0.0, false);
}

TEST_F(CurvaDaDiferenca, NadaSemVistaOuComMenosDeDoisPixels) {
    trecho(0.0, 20000, 100, 160, ajustes);
    EXPECT_TRUE(passadas(0.0, 0.01, true, 1.5f).empty());
    // This view skips the positioning done in passadas. The call above has already filled the raw
    // cache, so an empty cache cannot explain the absence of curves.
    tela::VistaDoSinal v = dados.vistaAoVivo();
    bool chamou = false;
    const tela::BuffersDaDiferenca b{&caches, &pontos, &xs, &ys, &trechos};
    tela::passadasDaDiferenca(v, true, b, 1000.0f, [&](const tela::PassadaDaDiferenca&) { chamou = true; });
    EXPECT_FALSE(chamou);
}

// Follows the order of precedence: a fixed range, then a valid measurement, then the last
// automatic range, and finally 20 V to each side.
TEST(AppDiferenca, FaixaFixaGuardadaOuVinteVoltsEEscalaDasReguas) {
    sintetico::AppSintetico t;
    tela::App& app = t.app;
    double minimo = 0.0, maximo = 0.0;
    app.perfil.diferenca.faixa_v = 2.0;
    app.faixaDaDiferenca(minimo, maximo);
    EXPECT_EQ(minimo, -2.0);
    EXPECT_EQ(maximo, 2.0);

    app.perfil.diferenca.faixa_v = 0.0;
    app.resultado.diferenca = {};
    app.faixaDaDiferenca(minimo, maximo);  // nenhuma medida nem faixa guardada
    EXPECT_EQ(minimo, -20.0);
    EXPECT_EQ(maximo, 20.0);
    app.faixaAutomaticaDaDiferenca = {-1.0, 3.0};
    app.faixaDaDiferenca(minimo, maximo);  // sem medida válida, a guardada
    EXPECT_EQ(minimo, -1.0);
    EXPECT_EQ(maximo, 3.0);

    app.resultado.diferenca.valida = true;
    app.resultado.diferenca.minimo = -0.2;
    app.resultado.diferenca.maximo = 7.5;
    app.faixaDaDiferenca(minimo, maximo);
    // Only containment is required, which leaves the automatic range free to be wider than the
    // measurement.
    EXPECT_LE(minimo, -0.2);
    EXPECT_GE(maximo, 7.5);
    EXPECT_EQ(app.faixaAutomaticaDaDiferenca.first, minimo);
    EXPECT_EQ(app.faixaAutomaticaDaDiferenca.second, maximo);

    app.canalDaRegua = 4;
    const nucleo::Escala e = app.escalaDaDiferenca();
    // The 255 steps between codes 0 and 255 span the whole range, so code 0 falls on minimo and
    // code 255 on maximo.
    EXPECT_DOUBLE_EQ(e.ganho, (maximo - minimo) / 255.0);
    EXPECT_DOUBLE_EQ(e.deslocamento, minimo);
}

// Outro histórico repete os índices de amostra: o espectro, os caches da diferença e a
// escala de graus de antes não valem nele.
TEST(AppDiferenca, OutroHistoricoLimpaEspectroCachesDaDiferencaEGraus) {
    sintetico::AppSintetico t;
    tela::App& app = t.app;
    nucleo::AjustesAquisicao a = sintetico::ajustesCh1();
    a.canais[1] = a.canais[0];
    app.perfil.canais[1] = app.perfil.canais[0];
    app.perfil.diferenca.a = 0;
    app.perfil.diferenca.b = 1;
    sintetico::trecho(t.h(), 1e6, 50000, 100, 1, 0.0, a);
    for (nucleo::CacheFiltro& c : app.cachesDiferenca)
        c.prepararDiferenca(t.h(), nucleo::ParDiferenca(app.perfil), 0.0, 1e9);
    // Without entries here, the emptiness checked after the clearing would prove nothing.
    ASSERT_FALSE(app.cachesDiferenca[0].entradas.empty());
    app.resultadoEspectro.canal = 0;
    app.resultadoEspectro.inicio = 0;
    app.resultadoEspectro.fim = 50000;
    app.resultadoEspectro.espectro.magnitudes.assign(10, 1.0f);
    app.cacheGraus.ajustes.ligado = true;
    app.cacheGraus.chaveAmostraDaVista = 25000;
    app.cacheGraus.pulsosDosCanais[1].push_back({0.001, 0.002});
    // Read before the clearing, because the check at the end compares against this value.
    const std::int32_t geracao = app.grausEmCurso.geracao;

    app.limparEstadoDoSinal();
    EXPECT_EQ(app.resultadoEspectro.canal, -1);
    EXPECT_TRUE(app.resultadoEspectro.espectro.magnitudes.empty());
    for (const nucleo::CacheFiltro& c : app.cachesDiferenca) {
        EXPECT_TRUE(c.entradas.empty());
        EXPECT_EQ(c.fimHistorico, 0u);
    }
    EXPECT_FALSE(app.cacheGraus.ajustes.ligado);
    EXPECT_EQ(app.cacheGraus.chaveAmostraDaVista, 0u);
    EXPECT_TRUE(app.cacheGraus.pulsosDosCanais[1].empty());
    EXPECT_GT(app.grausEmCurso.geracao, geracao);  // a análise em curso já não vale
}

}  // namespace
