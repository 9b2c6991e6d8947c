// Redução das ondas a pontos e trechos do histórico na janela visível.
#include "tela/osciloscopio/decimacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "nucleo/historico.h"

namespace {

using nucleo::Historico;
using tela::MapaLinear;

nucleo::AjustesAquisicao comCanais(bool ch1) {
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    a.canais[0].ligado = ch1 ? 1 : 0;
    return a;
}

// Acrescenta os códigos no CH1 (os outros canais repetem).
void acrescentar(Historico& h, const std::vector<std::uint8_t>& codigos) {
    const std::uint8_t* p = codigos.data();
    h.acrescentar({p, p, p, p}, codigos.size());
}

struct Pontos {
    std::vector<double> x, y;
};

// x: o próprio índice; y: o próprio código.
Pontos decimar(const Historico& h, std::uint64_t de, std::uint64_t ate, double k) {
    Pontos p;
    tela::decimarOnda(h, 0, de, ate, k, MapaLinear{}, MapaLinear{}, p.x, p.y);
    return p;
}

TEST(Decimacao, AteDuasAmostrasPorPixelTodasAsAmostras) {
    Historico h(10);
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    acrescentar(h, {10, 20, 30, 40, 50});
    const Pontos p = decimar(h, 1, 4, 2.0);
    EXPECT_EQ(p.x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(p.y, (std::vector<double>{20, 30, 40}));

    std::vector<double> xs, ys;
    tela::decimarOnda(h, 0, 0, 2, 1.0, MapaLinear{0.0, 0.5, 10.0}, MapaLinear{0.0, 2.0, -1.0}, xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{10.0, 10.5}));
    EXPECT_EQ(ys, (std::vector<double>{19.0, 39.0}));
}

TEST(Decimacao, BaldesPresosAoIndiceAbsolutoComOExtremoMaisPertoPrimeiro) {
    Historico h(10);
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    // Baldes de 4: [0,4) = 7 7 7 7 (plano), [4,8) = 100 200 100 100, [8,12) = 250 10 20 30.
    acrescentar(h, {7, 7, 7, 7, 100, 200, 100, 100, 250, 10, 20, 30});
    const Pontos p = decimar(h, 1, 12, 4.5);
    // O balde plano dá um ponto só, no centro do balde inteiro (0 + 4/2).
    EXPECT_EQ(p.x, (std::vector<double>{2, 6, 6, 10, 10}));
    // Do 7, o mínimo 100 está mais perto; do 200, o máximo 250 está mais perto.
    EXPECT_EQ(p.y, (std::vector<double>{7, 100, 200, 250, 10}));

    // Começando no meio de um balde, o balde continua o mesmo.
    const Pontos q = decimar(h, 6, 12, 4.0);
    EXPECT_EQ(q.x, (std::vector<double>{6, 10, 10}));
    EXPECT_EQ(q.y, (std::vector<double>{100, 10, 250}));
}

TEST(Decimacao, EmpateVaiPeloMinimoEBaldeSemAmostraNaoDaPonto) {
    Historico h(8);  // 256 amostras: as primeiras saem do anel
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    std::vector<std::uint8_t> v(264, 0);
    for (std::size_t i = 256; i < 260; ++i) v[i] = 5;
    for (std::size_t i = 260; i < 264; ++i) v[i] = i % 2 ? 7 : 3;
    acrescentar(h, v);
    ASSERT_EQ(h.primeiro(), 256u);
    // Antes do primeiro guardado nada aparece; de 5, o 3 e o 7 empatam: o mínimo primeiro.
    const Pontos p = decimar(h, 0, 264, 4.0);
    EXPECT_EQ(p.x, (std::vector<double>{258, 262, 262}));
    EXPECT_EQ(p.y, (std::vector<double>{5, 3, 7}));
}

// A regra dos baldes escrita direto sobre as amostras copiadas: a referência das leituras
// rápidas pelas pontas e pelos resumos do histórico.
Pontos decimarAmostraPorAmostra(const Historico& h, std::uint64_t de, std::uint64_t ate, double k) {
    Pontos p;
    const std::uint64_t g = tela::amostrasPorBalde(k, ate);
    std::vector<std::uint8_t> v;
    int ultimo = 0;
    for (std::uint64_t b = de - de % g; b < ate; b += g) {
        h.copiarCanal(0, std::max(b, de), std::min(ate, b + g), v);
        if (v.empty()) continue;
        const int mn = *std::min_element(v.begin(), v.end());
        const int mx = *std::max_element(v.begin(), v.end());
        const double x = static_cast<double>(b) + static_cast<double>(g) / 2.0;
        const bool maximoPrimeiro = std::abs(mx - ultimo) < std::abs(mn - ultimo);
        p.x.push_back(x);
        p.y.push_back(maximoPrimeiro ? mx : mn);
        ultimo = maximoPrimeiro ? mx : mn;
        if (mn == mx) continue;
        p.x.push_back(x);
        p.y.push_back(maximoPrimeiro ? mn : mx);
        ultimo = maximoPrimeiro ? mn : mx;
    }
    return p;
}

// Anel que deu a volta, quase plano com picos isolados (um pico em qualquer casa de uma ponta
// muda o ponto) e trechos de ruído; janelas e amostras por pixel sorteadas, de baldes menores
// que um bloco até maiores que o anel.
TEST(Decimacao, JanelasSorteadasIguaisAAmostraPorAmostra) {
    Historico h(14);
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    std::mt19937 g(35);
    std::vector<std::uint8_t> v(40'000);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto r = g();
        v[i] = (i / 3000) % 2 ? static_cast<std::uint8_t>(r) : r % 61 == 0 ? static_cast<std::uint8_t>(r >> 8) : 128;
    }
    acrescentar(h, v);
    std::uniform_int_distribution<std::uint64_t> janela(h.primeiro() - 500, h.fim() + 500);
    std::uniform_real_distribution<double> expoente(1.01, 15.0);  // K acima de 2: baldes
    for (int n = 0; n < 2000; ++n) {
        std::uint64_t de = janela(g), ate = janela(g);
        if (de > ate) std::swap(de, ate);
        const double k = std::exp2(expoente(g));
        const Pontos obtido = decimar(h, de, ate, k);
        const Pontos esperado = decimarAmostraPorAmostra(h, de, ate, k);
        ASSERT_EQ(obtido.x, esperado.x) << "[" << de << ", " << ate << ") K " << k;
        ASSERT_EQ(obtido.y, esperado.y) << "[" << de << ", " << ate << ") K " << k;
    }
}

TEST(Decimacao, PontosDoFiltroNoMeioDoBalde) {
    const std::vector<nucleo::PontoFiltro> baldes = {{0, 5.0f, 5.0f}, {8, 1.0f, 9.0f}, {16, 2.0f, 3.0f}};
    std::vector<double> xs, ys;
    tela::pontosDoFiltro(baldes, 8, MapaLinear{}, MapaLinear{}, xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{3.5, 11.5, 11.5, 19.5, 19.5}));
    // De 5: |5-9| >= |5-1| dá o mínimo primeiro; de 9: o máximo 3 fica mais perto.
    EXPECT_EQ(ys, (std::vector<double>{5, 1, 9, 3, 2}));
}

TEST(TrechosNaJanela, DuasTaxasComLacunaNoInstanteGravado) {
    Historico h(16);
    h.novoTrecho(1000.0, 100.0, 0, comCanais(true));
    acrescentar(h, std::vector<std::uint8_t>(1000, 50));  // 100 s .. 101 s
    h.novoTrecho(2000.0, 102.0, 1, comCanais(true));
    acrescentar(h, std::vector<std::uint8_t>(2000, 60));  // 102 s .. 103 s
    // Vista na amostra 2000 (102,5 s); janela de -3 s a +1 s.
    std::vector<tela::TrechoNaJanela> t;
    tela::trechosNaJanela(h, 0, 2000, -3.0, 1.0, 400.0f, t);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].numero, 1);
    EXPECT_DOUBLE_EQ(t[0].inicio, -2.5);
    EXPECT_EQ(t[0].de, 0u);
    EXPECT_EQ(t[0].ate, 1000u);
    EXPECT_DOUBLE_EQ(t[0].amostrasPorPixel, 10.0);
    EXPECT_EQ(t[1].numero, 2);
    EXPECT_DOUBLE_EQ(t[1].inicio, -0.5);
    EXPECT_EQ(t[1].de, 1000u);
    EXPECT_EQ(t[1].ate, 3000u);
    EXPECT_DOUBLE_EQ(t[1].amostrasPorPixel, 20.0);
    // Fim do primeiro a -1,5 s, começo do segundo a -0,5 s: a lacuna fica vazia.
    EXPECT_DOUBLE_EQ(t[0].inicio + 1000.0 / 1000.0, -1.5);

    // Uma janela curta leva uma amostra antes e duas depois.
    tela::trechosNaJanela(h, 0, 2000, 0.0, 0.25, 400.0f, t);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].de, 1999u);
    EXPECT_EQ(t[0].ate, 2502u);
}

TEST(TrechosNaJanela, TrechoComOCanalDesligadoFicaDeForaMasConta) {
    Historico h(16);
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    acrescentar(h, std::vector<std::uint8_t>(100, 1));
    h.novoTrecho(1000.0, 0.1, 1, comCanais(false));
    acrescentar(h, std::vector<std::uint8_t>(100, 2));
    h.novoTrecho(1000.0, 0.2, 1, comCanais(true));
    acrescentar(h, std::vector<std::uint8_t>(100, 3));
    std::vector<tela::TrechoNaJanela> t;
    tela::trechosNaJanela(h, 0, 250, -1.0, 1.0, 100.0f, t);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].numero, 1);
    EXPECT_EQ(t[1].numero, 3);
    tela::trechosNaJanela(h, 1, 250, -1.0, 1.0, 100.0f, t);
    EXPECT_EQ(t.size(), 3u);
}

TEST(TrechosNaJanela, SoOQueOHistoricoAindaGuardaESemVistaNada) {
    Historico h(8);
    h.novoTrecho(1000.0, 0.0, 0, comCanais(true));
    acrescentar(h, std::vector<std::uint8_t>(1000, 9));
    std::vector<tela::TrechoNaJanela> t;
    tela::trechosNaJanela(h, 0, 999, -10.0, 0.0, 100.0f, t);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].de, h.primeiro());
    EXPECT_EQ(t[0].ate, 1000u);
    tela::trechosNaJanela(h, 0, 10, -10.0, 0.0, 100.0f, t);  // vista fora do guardado
    EXPECT_TRUE(t.empty());
    tela::trechosNaJanela(h, 0, 999, -10.0, 0.0, 1.5f, t);
    EXPECT_TRUE(t.empty());
}

}  // namespace
