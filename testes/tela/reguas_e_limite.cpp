// Réguas, linha de limite e valores no gráfico: onde as réguas nascem, o tempo como
// amostra, o resumo do grupo, o valor filtrado numa amostra, as faixas e a busca do
// trecho acima do limite, e o empilhamento dos rótulos.
#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "analise/roda/tela_graus.h"
#include "nucleo/filtro_tela.h"
#include "testes/grafico/imgui_sem_tela.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/imgui_sem_janela.h"
#include "tela/osciloscopio/linha_limite.h"
#include "tela/osciloscopio/linhas_do_grafico.h"
#include "tela/osciloscopio/reguas.h"
#include "tela/osciloscopio/rotulos_de_valor.h"
#include "tela/osciloscopio/sobreposicoes.h"
#include "tela/osciloscopio/valor_na_amostra.h"

namespace {

using tela::amostraNoTempo;

TEST(Reguas, NascemA30E60PorCentoDaJanelaEComOsTextosDoIntervalo) {
    // The window is 50 ms wide: 30 % is 15 ms and 60 % is 30 ms, which counted from -10 ms give 5
    // ms and 20 ms. The interval of 15 ms has the inverse 66,67 Hz.
    const auto [t1, t2] = tela::reguasDeTempoNaJanela(-0.010, 0.040);
    EXPECT_NEAR(t1, 0.005, 1e-12);
    EXPECT_NEAR(t2, 0.020, 1e-12);
    EXPECT_EQ(tela::textoDoIntervalo(t1, t2).texto(), "15,00 ms");
    EXPECT_EQ(tela::textoDoInverso(t1, t2).texto(), "66,67 Hz");
    EXPECT_EQ(tela::textoDoIntervalo(0.001, 0.001).texto(), "0,000 s");
    // Rulers at the same time have no frequency; dashes without a unit stand in for a division by
    // zero.
    EXPECT_EQ(tela::textoDoInverso(0.001, 0.001).numero, "--");
    EXPECT_TRUE(tela::textoDoInverso(0.001, 0.001).unidade.empty());
}

TEST(Reguas, TensaoNosCodigos90E165) {
    // This scale is worth about 0.03137 V per code with zero at code 127. Code 90 is 37 steps
    // below, -1.161 V, and code 165 is 38 steps above, 1.192 V.
    const auto [v1, v2] = tela::reguasDeTensaoNaEscala(nucleo::escalaEmVolts(8, 127, 1.0, false));
    EXPECT_NEAR(v1, -1.161, 0.001);
    EXPECT_NEAR(v2, 1.192, 0.001);
}

TEST(Reguas, CanalDasReguasDeTensaoVaiAoPrimeiroLigado) {
    nucleo::Perfil p;
    for (auto& c : p.canais) c.ligado = false;
    // -1 tells the caller that no channel can hold the rulers.
    EXPECT_EQ(tela::canalValidoDaRegua(1, p, false), -1);
    p.canais[2].ligado = true;
    p.canais[3].ligado = true;
    // A channel that is off falls back to the first one that is on, while one that is on is kept
    // even if it is not the first.
    EXPECT_EQ(tela::canalValidoDaRegua(1, p, false), 2);
    EXPECT_EQ(tela::canalValidoDaRegua(3, p, false), 3);
    // The difference counts as a channel only while the last argument is true; otherwise it falls
    // back like a disabled channel.
    EXPECT_EQ(tela::canalValidoDaRegua(tela::kCanalDaDiferenca, p, false), 2);
    EXPECT_EQ(tela::canalValidoDaRegua(tela::kCanalDaDiferenca, p, true), tela::kCanalDaDiferenca);
}

TEST(Reguas, ResumoUneAsPartesNaOrdem) {
    tela::EntradaDoResumoDasReguas e;
    EXPECT_EQ(tela::resumoDasReguas(e), "desligadas");
    e.limite = true;
    e.nivelDoLimite = 3.0;
    // The resolution sets the number of decimals: 0.1 gives 3,0 and, further down, 0.01 gives
    // 2,40.
    e.resolucaoDoLimite = 0.1;
    e.unidadeDoLimite = "V";
    EXPECT_EQ(tela::resumoDasReguas(e), "> 3,0 V");
    e.tempo = true;
    e.t2 = 0.00125;
    e.tensao = true;
    e.v2 = 2.4;
    e.resolucaoDaTensao = 0.01;
    e.unidadeDaTensao = "V";
    // The order of the text is fixed as time, voltage, limit, regardless of the order in which the
    // parts were switched on. Each part that is off leaves no separator behind.
    EXPECT_EQ(tela::resumoDasReguas(e), "1,250 ms  |  2,40 V  |  > 3,0 V");
}

// Dois trechos de 1 MSa/s com 1000 amostras cada, num histórico de 2^12 que já descartou
// as mais antigas quando pedido.
TEST(Reguas, TempoViraAmostraSoDentroDoTrechoEDoGuardado) {
    nucleo::Historico h(12);
    sintetico::trecho(h, 1e6, 1000, 0);
    sintetico::trecho(h, 1e6, 1000, 0);
    const nucleo::TrechoHist& g = h.trechos().back();  // [1000, 2000)
    struct Caso {
        double tempo;
        std::optional<std::uint64_t> amostra;
    };
    // At 1 MSa/s each microsecond is one sample, counted from sample 1500. 100.4 µs rounds to
    // sample 1600, -500 µs hits the first sample of the stretch, and 500 µs gives 2000, which is
    // the exclusive end. Huge values and NaN must be refused before the conversion, since turning
    // an out-of-range double into an integer is undefined in C++.
    const Caso casos[] = {
        {0.0, 1500},
        {100.4e-6, 1600},
        {-500e-6, 1000},
        {-501e-6, std::nullopt},  // no trecho anterior
        {499e-6, 1999},
        {500e-6, std::nullopt},  // além do fim
        {1e300, std::nullopt},
        {-1e300, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(amostraNoTempo(h, g, 1500, c.tempo), c.amostra) << c.tempo;

    // Antes da primeira amostra guardada: o anel já descartou o começo do trecho.
    sintetico::trecho(h, 1e6, 3000, 0);
    const nucleo::TrechoHist& antigo = h.trechos().front();
    // Writing 5000 samples into 4096 places has dropped the first stretch entirely, so the second
    // one, which starts at 1000, is now at the front.
    ASSERT_EQ(antigo.primeiro, 1000u);
    // Makes sure sample 1001, which -499 µs leads to, belongs to the stretch but is no longer
    // stored. Without this the next expectation would prove nothing.
    ASSERT_GT(h.primeiro(), 1001u);
    EXPECT_FALSE(amostraNoTempo(h, antigo, 1500, -499e-6));
    EXPECT_EQ(amostraNoTempo(h, antigo, 1500, 499e-6), 1999u);
}

// O valor numa amostra: bruto sem filtro; com filtro o filtrado e uma resolução mais fina;
// com um filtro largo o do cache do gráfico, que concorda com o filtrado lido direto.
struct VistaComOnda {
    // vista keeps pointers to h, to perfil and to the stretch inside h, so the object must stay
    // where it was built. A copy would still point at the first one's members.
    nucleo::Historico h{16};
    nucleo::Perfil perfil;
    tela::VistaDoSinal vista;

    VistaComOnda() {
        sintetico::disparoNoCh1(perfil, 1);
        sintetico::trecho(h, 1e6, 40000, 4000);
        vista.historico = &h;
        vista.perfil = &perfil;
        vista.trecho = &h.trechos().back();
        vista.amostraDaVista = 20000;
        vista.vistaPosicionada = true;
        vista.inicioDaJanela = -0.005;
        vista.fimDaJanela = 0.005;
    }
};

TEST(ValorNaAmostra, PeloFiltroDaTelaComAResolucaoMaisFina) {
    VistaComOnda v;
    const nucleo::TrechoHist& g = v.h.trechos().back();
    const nucleo::Escala e = v.perfil.canais[0].escala();
    // Code 200 read without a filter: the value is exactly that of the code and the resolution is
    // one code step.
    const tela::ValorNaAmostra bruto = tela::valorNaAmostra(v.vista, nullptr, g, 0, 22000);
    EXPECT_DOUBLE_EQ(bruto.valor, e.valor(200));
    EXPECT_DOUBLE_EQ(bruto.resolucao, e.ganho);

    v.perfil.canais[0].filtro_hz = 5000.0;  // meia largura 31: lido direto
    const tela::ValorNaAmostra borda = tela::valorNaAmostra(v.vista, nullptr, g, 0, 22000);
    // Sample 22000 lies within 31 samples of a step between 50 and 200, so the filter mixes both
    // levels and the result falls strictly between them.
    EXPECT_GT(borda.valor, e.valor(50));
    EXPECT_LT(borda.valor, e.valor(200));
    EXPECT_LT(borda.resolucao, e.ganho);
    // Sample 23000 is far enough from any step that the filter sees code 200 alone and gives it
    // back unchanged.
    EXPECT_NEAR(tela::valorNaAmostra(v.vista, nullptr, g, 0, 23000).valor, e.valor(200), 1e-6);

    v.perfil.canais[0].filtro_hz = 100.0;  // meia largura 1597: do cache, ou bruto sem ele
    EXPECT_DOUBLE_EQ(tela::valorNaAmostra(v.vista, nullptr, g, 0, 23000).valor, e.valor(200));
    nucleo::CacheFiltro cache;
    // The cache has to be prepared with the same filter frequency as the profile, here 100 Hz, to
    // be usable for this channel.
    cache.prepararCanal(v.h, 0, 100.0, 1000.0);
    std::vector<float> direto;
    // Asks for the single sample [23000, 23001) computed straight from the history, as the
    // reference for the cached value.
    nucleo::copiarFiltrado(v.h, g, 0, nucleo::meiaLarguraDoFiltro(100.0, 1e6), 23000, 23001, direto);
    ASSERT_EQ(direto.size(), 1u);
    const tela::ValorNaAmostra doCache = tela::valorNaAmostra(v.vista, &cache, g, 0, 23000);
    // The cached curve and the direct calculation are expected to agree within two codes, not
    // exactly.
    EXPECT_NEAR(doCache.valor, e.valor(direto.front()), 2.0 * e.ganho);
    EXPECT_LT(doCache.resolucao, e.ganho);
}

TEST(LinhaLimite, ExtremosConvertidosValemParaCanalInvertido) {
    const nucleo::Escala direta = nucleo::escalaEmVolts(8, 127, 1.0, false);
    const nucleo::Escala invertida = nucleo::escalaEmVolts(8, 127, 1.0, true);
    EXPECT_NEAR(direta.valor(200), 2.29, 0.01);
    // A level of 2.0 V lies between codes 190 and 191: code 190 is (190 - 127) * 0.03137 = 1.98 V,
    // while 210 is 2.60 V. The pair holds the lowest and highest code of a piece, and one value
    // above the level is enough.
    EXPECT_TRUE(tela::extremosAcimaDoNivel({150, 210}, direta, 2.0));
    EXPECT_FALSE(tela::extremosAcimaDoNivel({150, 190}, direta, 2.0));
    EXPECT_TRUE(tela::extremosAcimaDoNivel({40, 150}, invertida, 2.0));  // o código baixo é o valor alto
    // A minimum above the maximum marks a piece without samples. It must answer false even for a
    // level that any code would exceed.
    EXPECT_FALSE(tela::extremosAcimaDoNivel({255, 0}, direta, -100.0));  // trecho vazio
}

TEST(LinhaLimite, FaixasDosPedacosAcima) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> faixas;
    // Acima em [100, 130) e no ponto 500.
    const tela::TesteDoLimite acima = [](std::uint64_t de, std::uint64_t ate) {
        return (de < 130 && ate > 100) || (de <= 500 && ate > 500);
    };
    // The pieces are aligned to multiples of 10, not to the start at 95: [95, 100) is a short
    // first piece, then come [100, 110), [110, 120) and [120, 130), which join into one range. The
    // lone point 500 widens to its whole piece, [500, 510).
    tela::faixasAcimaDoLimite(95, 1000, 10, acima, faixas);
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> esperado{{100, 130}, {500, 510}};
    EXPECT_EQ(faixas, esperado);
    // One piece covering the whole range gives a single range with the exact limits asked for.
    tela::faixasAcimaDoLimite(0, 1000, 1000, [](std::uint64_t, std::uint64_t) { return true; }, faixas);
    EXPECT_EQ(faixas, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, 1000}}));
    // The vector still holds the previous result, so this also checks that an empty interval
    // clears the output instead of leaving old ranges in it.
    tela::faixasAcimaDoLimite(10, 10, 1, acima, faixas);
    EXPECT_TRUE(faixas.empty());
}

// Histórico de 1 MSa/s baixo (50) com trechos altos (200) nos blocos dados.
struct HistoricoComPicos {
    nucleo::Historico h{16};
    nucleo::Escala escala = nucleo::escalaEmVolts(8, 127, 1.0, false);

    explicit HistoricoComPicos(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& altos,
                               std::uint64_t total = 40000) {
        h.novoTrecho(1e6, 0.0, 0, sintetico::ajustesCh1());
        // The base level of 50 is about -2.4 V on this scale and the peaks of 200 about 2.29 V, so
        // a limit of 2.0 V separates them.
        std::vector<std::uint8_t> v(total, 50);
        for (const auto& [de, ate] : altos)
            for (std::uint64_t i = de; i < ate; ++i) v[i] = 200;
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, total);
    }

    // Builds the list of stretches the way a search needs it, each with its own scale and enabled
    // flag, and takes the copy for channel 0. Later searches work on that copy and not on the
    // history.
    tela::CopiaDoLimite copia(double nivel) const {
        std::vector<tela::TrechoDaBusca> trechos;
        for (const nucleo::TrechoHist& t : h.trechos()) trechos.push_back({t.primeiro, t.fim, escala, true});
        return tela::copiarParaOLimite(h, 0, trechos, nivel);
    }
};

TEST(LinhaLimite, BuscaVisitaCadaTrechoUmaVezNasDuasDirecoes) {
    // Trechos acima nos blocos 0..1, 10..12 e 100.
    const HistoricoComPicos p({{0, 512}, {2600, 3300}, {25650, 25660}});
    const tela::CopiaDoLimite c = p.copia(2.0);
    // Going forward, the starting block itself does not count, so a search from 100 finds nothing
    // more.
    EXPECT_EQ(tela::buscarBlocoAcima(c, 50, 1), 100u);
    EXPECT_EQ(tela::buscarBlocoAcima(c, 100, 1), std::nullopt);
    EXPECT_EQ(tela::buscarBlocoAcima(c, 5, 1), 10u);
    // Do meio de um trecho, para trás, vai ao começo do anterior.
    EXPECT_EQ(tela::buscarBlocoAcima(c, 11, -1), 0u);
    // Going back lands on the first block of the run, 10, and not on 12, the first one met on the
    // way.
    EXPECT_EQ(tela::buscarBlocoAcima(c, 100, -1), 10u);
    // O trecho que chega ao bloco mais antigo: o começo dele.
    EXPECT_EQ(tela::buscarBlocoAcima(c, 1, -1), 0u);
    // The 40000 samples end in block 156, since 39999 / 256 is 156.2; starting there must not read
    // past the copy.
    EXPECT_EQ(tela::buscarBlocoAcima(c, 156, 1), std::nullopt);  // o último bloco

    const tela::CopiaDoLimite acimaDeTudo = p.copia(100.0);
    EXPECT_EQ(tela::buscarBlocoAcima(acimaDeTudo, 50, 1), std::nullopt);
    EXPECT_EQ(tela::buscarBlocoAcima(acimaDeTudo, 50, -1), std::nullopt);

    const nucleo::TrechoHist& g = p.h.trechos().back();
    // Narrows a block down to a sample. Block 10 starts at 2560, but the first sample above 2.0 V
    // is 2600.
    EXPECT_EQ(tela::amostraAcimaNoBloco(p.h, g, p.escala, 0, 2.0, 10), 2600u);
    // When no sample of the block is above the level, the answer falls back to the start of the
    // block, 10 * 256 = 2560.
    EXPECT_EQ(tela::amostraAcimaNoBloco(p.h, g, p.escala, 0, 100.0, 10), 2560u);
    // Block 1000 would start at sample 256000, far past the data, so there is nothing to return.
    EXPECT_EQ(tela::amostraAcimaNoBloco(p.h, g, p.escala, 0, 2.0, 1000), std::nullopt);
}

TEST(LinhaLimite, BlocoCortadoPeloTrechoEDesligadoNaoConta) {
    // Um segundo trecho começa no meio do bloco 3 com o canal desligado e tudo alto.
    nucleo::Historico h(16);
    const nucleo::Escala e = nucleo::escalaEmVolts(8, 127, 1.0, false);
    h.novoTrecho(1e6, 0.0, 0, sintetico::ajustesCh1());
    // Block 3 covers samples 768 to 1023, so the boundary at 900 splits it between the two
    // stretches.
    sintetico::constante(h, 900, 50);
    nucleo::AjustesAquisicao desligado = sintetico::ajustesCh1();
    desligado.canais[0].ligado = 0;
    h.novoTrecho(1e6, 1.0, 1, desligado);
    sintetico::constante(h, 2000, 200);
    std::vector<tela::TrechoDaBusca> trechos{{0, 900, e, true}, {900, 2900, e, false}};
    const tela::CopiaDoLimite c = tela::copiarParaOLimite(h, 0, trechos, 2.0);
    // The 2900 samples end in block 11, so this covers each block. The code 200 is stored in the
    // history, yet the disabled stretch must not count as above.
    for (std::uint64_t b = 0; b < 12; ++b) EXPECT_FALSE(tela::blocoAcima(c, b)) << b;
    // Changing the flag in the list is enough: the copy goes by this value and not by the settings
    // stored in the history.
    trechos[1].ligado = true;
    const tela::CopiaDoLimite ligado = tela::copiarParaOLimite(h, 0, trechos, 2.0);
    EXPECT_FALSE(tela::blocoAcima(ligado, 3));  // a parte do bloco no primeiro trecho é baixa
    // Block 4, samples 1024 to 1279, lies entirely in the second stretch and so shows its level of
    // 200.
    EXPECT_TRUE(tela::blocoAcima(ligado, 4));
}

TEST(LinhaLimite, CopiaRefazOBlocoMaisAntigoDoAnelQueDeuVolta) {
    nucleo::Historico h(12);  // 16 blocos
    h.novoTrecho(1e6, 0.0, 0, sintetico::ajustesCh1());
    // Together the two calls write 4224 samples. The newest block is number 16, from 4096 on, and
    // in a ring of 16 blocks it lands on the place of block 0.
    sintetico::constante(h, 4096 + 100, 50);
    sintetico::constante(h, 28, 200);  // o bloco mais novo divide o lugar do mais antigo
    const nucleo::Escala e = nucleo::escalaEmVolts(8, 127, 1.0, false);
    const tela::CopiaDoLimite c =
        tela::copiarParaOLimite(h, 0, {{h.trechos().back().primeiro, h.fim(), e, true}}, 2.0);
    // The high samples at the end belong to the newest block. If the extremes stored for the
    // shared place were taken as they are, the 200s could make the oldest block look above the
    // level as well.
    EXPECT_FALSE(tela::blocoAcima(c, h.primeiro() / 256));
    EXPECT_TRUE(tela::blocoAcima(c, (h.fim() - 1) / 256));
}

TEST(RotulosDeValor, EmpilhadosSemSeCobrir) {
    std::vector<tela::RotuloDeValor> r{{0, 50, "b", 1}, {0, 10, "a", 0}, {0, 50, "c", 2}, {0, 200, "d", 3}};
    // The labels are sorted by height in place, so r and the returned centres match by index. A
    // height of 14 plus a gap of 3 pushes the second label at 50 down to 67, while those with
    // enough room stay where they are.
    const std::vector<float> centros = tela::centrosEmpilhados(r, 14.0f, 3.0f);
    EXPECT_EQ(r[0].texto, "a");
    const std::vector<float> esperado{10.0f, 50.0f, 67.0f, 200.0f};
    EXPECT_EQ(centros, esperado);
    // The label starts 10 to the right of the point. At 470 it would end at 470 + 10 + 40 = 520,
    // beyond 500, so it moves to the left side: 470 - 10 - 40 = 420.
    EXPECT_FLOAT_EQ(tela::inicioDoRotulo(100.0f, 40.0f, 10.0f, 500.0f), 110.0f);
    EXPECT_FLOAT_EQ(tela::inicioDoRotulo(470.0f, 40.0f, 10.0f, 500.0f), 420.0f);
}

TEST(Sobreposicoes, MapaDaFaixaSobrepostaEOLimiteDoNivel) {
    const nucleo::Escala e = nucleo::escalaEmVolts(8, 127, 1.0, false);
    // In a channel's own band the plot works in the channel's unit, so the map returns the value
    // unchanged and ignores the offset of 20.
    const tela::MapaDoValor canal = tela::mapaDaFaixa(false, e, 20.0);
    EXPECT_DOUBLE_EQ(canal.altura(1.5), 1.5);
    // With overlaid channels the height is the code plus the offset: code 150 is drawn at 170, and
    // valor() undoes both steps.
    const tela::MapaDoValor sobreposta = tela::mapaDaFaixa(true, e, 20.0);
    EXPECT_NEAR(sobreposta.altura(e.valor(150)), 170.0, 1e-9);
    EXPECT_NEAR(sobreposta.valor(170.0), e.valor(150), 1e-12);
    // A level off the scale is held at the highest value a code can give. On the inverted scale
    // that is code 0, not 255.
    EXPECT_DOUBLE_EQ(tela::valorNaFaixaDoCanal(99.0, e), e.valor(255));
    const nucleo::Escala invertida = nucleo::escalaEmVolts(8, 127, 1.0, true);
    EXPECT_DOUBLE_EQ(tela::valorNaFaixaDoCanal(99.0, invertida), invertida.valor(0));
}

// A busca na App: segundo plano, a vista no achado a 30 % da janela, as mensagens.
class BuscaDoLimite : public testing::Test {
protected:
    // Prepares a low signal with two peaks, at 5000 to 5999 and 15000 to 15099, and puts the view
    // on the last sample so that the first search back has both ahead of it. restaurarJanela comes
    // last because the window length and pre_disparo have to be set by then.
    BuscaDoLimite() {
        s.app.perfil.canais[0].ligado = true;
        s.app.historico->novoTrecho(1e6, 0.0, 0, sintetico::ajustesCh1());
        std::vector<std::uint8_t> v(40000, 50);
        for (std::uint64_t i = 5000; i < 6000; ++i) v[i] = 200;
        for (std::uint64_t i = 15000; i < 15100; ++i) v[i] = 200;
        s.app.historico->acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
        s.app.canalDoLimite = 0;
        s.app.limiteLigado = true;
        s.app.nivelDoLimite = 2.0;
        s.app.amostraDaVista = 39999;
        s.app.vistaPosicionada = true;
        s.app.perfil.janela_s = 0.01;
        s.app.perfil.pre_disparo = 0.5;
        s.app.restaurarJanela();
    }

    // Waits for the background search and then applies its result on this thread. If no task was
    // started, pendente() is false and the loop ends at once.
    void buscar(int direcao) {
        s.app.buscarLimite(direcao);
        while (s.app.tarefaDoLimite.pendente() && !s.app.tarefaDoLimite.pronta())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.app.colherBuscaDoLimite();
    }

    sintetico::AppSintetico s;
};

TEST_F(BuscaDoLimite, AnteriorAndaUmTrechoPorCliqueEParaNoMaisAntigo) {
    s.app.seguindo = true;
    buscar(-1);
    EXPECT_EQ(s.app.amostraDaVista, 15000u);
    // Following the newest samples has to stop, or the next data would pull the view away from the
    // point found.
    EXPECT_FALSE(s.app.seguindo);
    EXPECT_EQ(s.app.amostraDoLimite, 15000u);
    // The 10 ms window is placed with the found sample at 30 %: 3 ms before it and 7 ms after. The
    // pre_disparo of 0.5 set in the fixture is not used for this.
    EXPECT_NEAR(s.app.inicioDaJanela, -0.003, 1e-12);
    EXPECT_NEAR(s.app.fimDaJanela, 0.007, 1e-12);
    buscar(-1);
    EXPECT_EQ(s.app.amostraDaVista, 5000u);
    buscar(-1);
    // A search without a result leaves the view where it is and explains itself through the
    // message.
    EXPECT_EQ(s.app.amostraDaVista, 5000u);
    EXPECT_EQ(s.app.textoMensagem, "Não há ponto acima do limite antes deste");
    // From 5000, inside the oldest peak, the forward search must leave that run and stop at the
    // next one.
    buscar(1);
    EXPECT_EQ(s.app.amostraDaVista, 15000u);
    buscar(1);
    EXPECT_EQ(s.app.amostraDaVista, 15000u);
    EXPECT_EQ(s.app.textoMensagem, "Não há outro ponto acima do limite depois deste");
}

TEST_F(BuscaDoLimite, ResultadoDeOutroNivelOuDeOutroSinalEDescartado) {
    // The search is started by hand here instead of through buscar, so the state can change
    // between the start and the collection.
    s.app.buscarLimite(-1);
    // The result belongs to level 2.0 and no longer matches the current one, so collecting it must
    // not move the view.
    s.app.nivelDoLimite = 2.1;
    s.app.tarefaDoLimite.esperar();
    s.app.colherBuscaDoLimite();
    EXPECT_EQ(s.app.amostraDaVista, 39999u);
    s.app.buscarLimite(-1);
    // The level stays at 2.1 V, which the peaks at 2.29 V still exceed. The second search
    // therefore has something to find, and the reason to drop it is that the signal data was
    // cleared.
    s.app.limparDerivadosDoSinal();
    s.app.tarefaDoLimite.esperar();
    s.app.colherBuscaDoLimite();
    EXPECT_EQ(s.app.amostraDaVista, 39999u);
    // Discarding a result must also be silent, without a message about points not found.
    EXPECT_TRUE(s.app.textoMensagem.empty());
}

}  // namespace

namespace {

// Quadros inteiros da App num ImGui sem janela, o mouse sobre o gráfico.
class ValoresNoGrafico : public testing::Test {
protected:
    ValoresNoGrafico() {
        criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
        // The second channel takes the settings of the first in both the profile and the
        // acquisition settings, so that it is enabled on screen and in the stored stretch.
        s.app.perfil.canais[1] = s.app.perfil.canais[0];
        nucleo::AjustesAquisicao a = sintetico::ajustesCh1();
        a.canais[1] = a.canais[0];
        s.app.historico->novoTrecho(1e6, 0.0, 0, a);
        // Constant signals make the reading independent of the exact sample under the mouse; the
        // two codes differ so that the curves do not coincide.
        std::vector<std::uint8_t> v(20000, 100);
        std::vector<std::uint8_t> w(20000, 150);
        s.app.historico->acrescentar({v.data(), w.data(), nullptr, nullptr}, v.size());
        // With acquisition and following both off, the view stays on sample 10000 between frames.
        s.app.rodando = false;
        s.app.seguindo = false;
        s.app.amostraDaVista = 10000;
        s.app.vistaPosicionada = true;
        s.janela(0.002, 0.5);
        s.app.gruposAbertos[tela::grupoReguas] = true;
        ImGui::GetIO().MousePos = ImVec2(600.0f, 300.0f);
    }
    ~ValoresNoGrafico() override { ImGui::DestroyContext(); }

    // ImGui decides in NewFrame which window is under the mouse, from windows drawn earlier. The
    // first frame cannot count as hovering, so the tests draw two or three.
    void quadros(int n) {
        for (int i = 0; i < n; ++i) {
            ImGui::NewFrame();
            s.app.quadro();
            ImGui::Render();
        }
    }

    sintetico::AppSintetico s;
};

TEST_F(ValoresNoGrafico, UmValorPorCanalParaABarraEmFaixasOuSobrepostos) {
    // The second pass reuses the same App, so switching the layout must also replace the values
    // left by the first.
    for (const bool sobrepostos : {false, true}) {
        s.app.canaisSobrepostos = sobrepostos;
        quadros(3);
        const tela::EstadoDaBarraDeStatus& b = s.app.estadoDaBarraDeStatus;
        ASSERT_TRUE(b.temValoresSobOMouse) << sobrepostos;
        EXPECT_GT(b.tempoSobOMouse, s.app.inicioDaJanela);
        EXPECT_LT(b.tempoSobOMouse, s.app.fimDaJanela);
        ASSERT_EQ(b.valoresSobOMouse.size(), 2u);
        // Two entries are not enough, since one channel listed twice would also give two.
        EXPECT_NE(b.valoresSobOMouse[0].canal, b.valoresSobOMouse[1].canal);
    }
}

TEST_F(ValoresNoGrafico, ReguasELimiteForaDoHistoricoNaoQuebramOQuadro) {
    s.app.reguasDeTempo = true;
    s.app.reguasDeTensao = true;
    s.app.limiteLigado = true;
    s.app.canalDoLimite = 0;
    // Far below anything the codes can reach: the whole signal is above the limit, and the line
    // itself falls outside the visible scale.
    s.app.nivelDoLimite = -100.0;
    // Covers values too large for a sample index, NaN, and ±20 ms, which at 1 MSa/s is 20000
    // samples from the view and so outside the stored 20000 on both sides. With 0.0 the two rulers
    // coincide. Finishing the frames is the check.
    for (const double t : {-1e300, 1e300, std::numeric_limits<double>::quiet_NaN(), -0.02, 0.0}) {
        s.app.reguaT1 = t;
        s.app.reguaT2 = -t;
        quadros(2);
    }
    // O mouse além da última amostra: só a linha e o tempo.
    s.app.amostraDaVista = 19999;
    s.janela(0.002, 0.0);
    ImGui::GetIO().MousePos = ImVec2(1000.0f, 300.0f);
    quadros(2);
    EXPECT_TRUE(s.app.estadoDaBarraDeStatus.temValoresSobOMouse);
    // The values must be emptied and not kept from the previous frames, while the time is still
    // reported.
    EXPECT_TRUE(s.app.estadoDaBarraDeStatus.valoresSobOMouse.empty());
}

}  // namespace

namespace {

// Os controles do limite numa janela do ImGui sem tela, com um clique na caixa "Limite".
TEST(ControlesDoLimite, MarcarPoeONivelNoCodigo200DoCanalDoDisparo) {
    criarImGuiSemJanela(ImVec2(800.0f, 600.0f));
    sintetico::AppSintetico s;
    s.app.perfil.canais[2] = s.app.perfil.canais[0];  // CH3 a 1 V/div, ponta x1, zero 127
    // The first channel is turned off so that choosing channel 2 can come from the trigger setting
    // and not from being the first enabled one.
    s.app.perfil.canais[0].ligado = false;
    s.app.perfil.disparo_canal = 2;
    s.app.canalDoLimite = 1;  // desligado
    ImGuiIO& io = ImGui::GetIO();
    ImVec2 caixa;
    // The two frames without a press let ImGui lay out the window and see the mouse over the box.
    // The press and the release then need a frame each, because a checkbox toggles on release.
    for (const bool apertado : {false, false, true, false}) {
        io.MouseDown[0] = apertado;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(400.0f, 400.0f));
        ImGui::Begin("limite");
        // The position is taken just before the panel is drawn, so the click depends on the
        // checkbox being its first item.
        caixa = ImGui::GetCursorScreenPos();
        s.app.painelLimite();
        ImGui::End();
        ImGui::Render();
        // Set after Render, so the position takes effect in the next frame.
        io.MousePos = ImVec2(caixa.x + 6.0f, caixa.y + 6.0f);
    }
    EXPECT_TRUE(s.app.limiteLigado);
    EXPECT_EQ(s.app.canalDoLimite, 2);
    // Code 200 is 73 steps above the zero at 127, and 73 * 0.03137 V is 2.29 V.
    EXPECT_NEAR(s.app.nivelDoLimite, 2.29, 0.01);
    ImGui::DestroyContext();
}

// As marcas manuais dos graus e a linha de limite no mesmo gráfico, na ordem das camadas:
// arrastar a marca do início leva só ela.
class LinhasNoGraficoDoCanal : public ImGuiSemTela {
protected:
    // The drawing functions receive pointers to these fields and write the dragged positions back,
    // so the values have to outlive each frame.
    double ini = 0.0, fim = 10.0;
    double marcaInicio = 3.0, marcaFim = 7.0, limite = 0.0;
    ImVec2 canto, tam;

    // Draws one frame with the marks before the limit line. canto and tam hold the plot area after
    // the first call, so mouse positions can be worked out only from then on.
    void desenhar() {
        quadro([&] {
            ASSERT_TRUE(grafico::iniciarGrafico("##g", ImVec2(1000, 300), {.inicio = &ini, .fim = &fim},
                                                {.min = -1, .max = 1}));
            canto = grafico::cantoDaArea();
            tam = grafico::tamanhoDaArea();
            tela::marcasManuaisDeGraus(&marcaInicio, &marcaFim, tela::Cor{0, 0, 1, 1}, tela::Cor{1, 1, 1, 1}, false);
            tela::linhaDoValor(tela::kIdLimite, &limite, tela::MapaDoValor{.escala = {}, .desvio = 0.0},
                               ImVec4(1, 0, 0, 1), 1.0f);
            grafico::terminarGrafico();
        });
    }
};

TEST_F(LinhasNoGraficoDoCanal, ArrastarAMarcaDosGrausNaoLevaOLimite) {
    // This first frame exists to fill canto and tam, which the next lines use.
    desenhar();
    // The start mark at 3.0 on an axis from 0 to 10 lies at 0.3 of the width. At a quarter of the
    // height the value is 0.5, away from the limit at 0.
    const float x = canto.x + 0.3f * tam.x;
    const float y = canto.y + 0.25f * tam.y;  // longe do limite, no meio
    // Each mouse state needs its own frame: hover first, then press, move and release, or ImGui
    // would not see the steps of the drag.
    mouse(ImVec2(x, y));
    desenhar();
    mouse(ImVec2(x, y), true);
    desenhar();
    // The mouse also moves 40 pixels vertically, so a limit line grabbed by mistake would change
    // its value and show up in the last check.
    mouse(ImVec2(x + 50.0f, y + 40.0f), true);
    desenhar();
    mouse(ImVec2(x + 50.0f, y + 40.0f), false);
    desenhar();
    // 50 pixels are worth 50 * 10 / tam.x units of the axis; the tolerance of 0.02 absorbs pixel
    // rounding.
    EXPECT_NEAR(marcaInicio, 3.0 + 50.0 * 10.0 / tam.x, 0.02);
    EXPECT_EQ(marcaFim, 7.0);
    EXPECT_EQ(limite, 0.0);
}

}  // namespace
