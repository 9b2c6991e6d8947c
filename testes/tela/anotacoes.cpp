/*
 * Checks the geometry of the annotations drawn over the oscilloscope: creating, hitting, resizing,
 * turning, moving an end and duplicating them, plus the list of recent colours. Centres are stored
 * as fractions of the area and sizes in unscaled pixels, which is why many calls take the area's
 * size and the scale. Hits and resizing work on points in the annotation's own system, centred on
 * it and turned with it.
 */
#include "tela/osciloscopio/anotacoes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tela::AnotacaoNaTela;
using tela::Ponto;
using tela::TipoAnotacao;

TEST(Anotacoes, SetaNovaComAPontaNoClique) {
    const float escala = 1.5f;
    const AnotacaoNaTela a = tela::anotacaoPadrao(TipoAnotacao::seta, 0.5f, 0.5f, tela::kCorPadraoDaAnotacao,
                                                  800.0f, 400.0f, escala);
    // The click at half of 800 x 400 is (400, 200). The arrow's centre is shifted so that its tip,
    // at +meiaLargura on the local axis, lands there. The square further down stays centred on its
    // click.
    const Ponto centro{800.0f * a.x, 400.0f * a.y};
    const Ponto ponta = tela::pontoDaAnotacao(a, centro, escala, a.meiaLargura, 0.0f);
    EXPECT_NEAR(ponta.x, 400.0f, 1e-3f);
    EXPECT_NEAR(ponta.y, 200.0f, 1e-3f);
    EXPECT_EQ(tela::empacotarCor(a.cor), tela::kCorPadraoDaAnotacao);
    EXPECT_NEAR(a.cor[0], 1.0f, 1e-6f);  // vermelho no byte de baixo
    const AnotacaoNaTela q = tela::anotacaoPadrao(TipoAnotacao::quadrado, 0.2f, 0.3f, 0u, 800.0f, 400.0f, 1.0f);
    EXPECT_FLOAT_EQ(q.meiaLargura, 40.0f);
    EXPECT_FLOAT_EQ(q.meiaAltura, 40.0f);
    EXPECT_FLOAT_EQ(q.x, 0.2f);
}

TEST(Anotacoes, AcertoPelaBordaEPelaLinha) {
    AnotacaoNaTela r = tela::anotacaoPadrao(TipoAnotacao::retangulo, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    AnotacaoNaTela c = tela::anotacaoPadrao(TipoAnotacao::circulo, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    AnotacaoNaTela l = tela::anotacaoPadrao(TipoAnotacao::linha, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    struct Caso {
        const AnotacaoNaTela* a;
        Ponto local;
        bool acerta;
    };
    // Closed shapes respond at the outline and not in the middle. On the rectangle the edge is at
    // 70, so 76 still hits and 78 misses.
    const Caso casos[] = {
        {&r, {0.0f, 0.0f}, false},   // miolo do retângulo
        {&r, {70.0f, 0.0f}, true},   // borda
        {&r, {76.0f, 0.0f}, true},   // dentro da tolerância
        {&r, {78.0f, 0.0f}, false},
        {&c, {36.0f, 0.0f}, true},
        {&c, {0.0f, 0.0f}, false},
        {&c, {0.0f, 45.0f}, true},   // tolerância 7 + espessura 3
        {&l, {66.0f, 9.0f}, true},
        {&l, {68.0f, 0.0f}, false},
    };
    for (const Caso& k : casos) EXPECT_EQ(tela::acertaAnotacao(*k.a, k.local), k.acerta) << k.local.x << "," << k.local.y;

    // O sistema local acompanha o giro.
    AnotacaoNaTela g = l;
    g.angulo = std::acos(0.0f);  // 90 graus: a linha fica em pé
    // The point is 100 px below the centre. Scale 2 makes that 50, and undoing the quarter turn
    // puts it on the local x axis: (50, 0).
    const Ponto local = tela::pontoLocal(g, {50.0f, 50.0f}, 2.0f, {50.0f, 150.0f});
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST(Anotacoes, RedimensionarGirarEMoverPonta) {
    AnotacaoNaTela q = tela::anotacaoPadrao(TipoAnotacao::quadrado, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    // The result is 3 less than the pointer's distance: 50 gives 47, and 30 gives 27 below. The
    // square uses 47 for both halves although y is only -20.
    tela::redimensionar(q, {50.0f, -20.0f}, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(q.meiaLargura, 47.0f);
    EXPECT_FLOAT_EQ(q.meiaAltura, 47.0f);  // quadrado fica quadrado
    AnotacaoNaTela r = tela::anotacaoPadrao(TipoAnotacao::retangulo, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    tela::redimensionar(r, {1.0f, 30.0f}, 0.0f, 0.0f);
    // A pointer at 1 would leave almost nothing, so the half width stops at 6.
    EXPECT_FLOAT_EQ(r.meiaLargura, 6.0f);
    EXPECT_FLOAT_EQ(r.meiaAltura, 27.0f);
    AnotacaoNaTela t = tela::anotacaoPadrao(TipoAnotacao::texto, 0.5f, 0.5f, 0u, 100.0f, 100.0f, 1.0f);
    tela::redimensionar(t, {1000.0f, 0.0f}, 10.0f, 24.0f);
    // Text changes its font size instead of its halves, held between 10 and 160.
    EXPECT_FLOAT_EQ(t.tamanho, 160.0f);
    tela::redimensionar(t, {0.1f, 0.0f}, 10.0f, 24.0f);
    EXPECT_FLOAT_EQ(t.tamanho, 10.0f);

    // The pointer is about 7.4 degrees below the horizontal, a turn of 97.4 degrees counted from
    // the top. Snapping brings it to 90, six steps of 15.
    const float giro = tela::anguloDoGiro({0.0f, 0.0f}, {10.0f, 1.3f}, true);
    EXPECT_NEAR(std::fmod(giro, tela::kPassoDoGiro), 0.0f, 1e-4f);
    EXPECT_NEAR(giro, 6.0f * tela::kPassoDoGiro, 1e-4f);  // 90 graus

    AnotacaoNaTela l = tela::anotacaoPadrao(TipoAnotacao::linha, 0.5f, 0.5f, 0u, 200.0f, 200.0f, 1.0f);
    tela::moverPonta(l, false, {100.0f, 40.0f}, 0.0f, 0.0f, 200.0f, 200.0f, 1.0f, false);  // o início fica em (40, 100)
    // The fixed start (40, 100) and the new end (100, 40) are hypot(60, 60) apart, about 84.9, so
    // the half is 42.4. The centre moves to their midpoint (70, 70), stored as 0.35 of 200.
    EXPECT_NEAR(l.meiaLargura, std::hypot(60.0f, 60.0f) / 2.0f, 1e-3f);
    EXPECT_NEAR(l.x, 70.0f / 200.0f, 1e-4f);
    EXPECT_NEAR(l.y, 70.0f / 200.0f, 1e-4f);
    tela::moverPonta(l, false, {40.0f, 100.0f}, 0.0f, 0.0f, 200.0f, 200.0f, 1.0f, false);  // pontas juntas: 12 px
    EXPECT_NEAR(l.meiaLargura, 6.0f, 1e-3f);
}

TEST(Anotacoes, CoresRecentesSemRepetirEAteOito) {
    std::vector<std::uint32_t> recentes;
    tela::lembrarCor(recentes, 1u);
    tela::lembrarCor(recentes, 2u);
    tela::lembrarCor(recentes, 1u);
    // Using 1 again moves it to the front instead of adding a second entry.
    EXPECT_EQ(recentes, (std::vector<std::uint32_t>{1u, 2u}));
    for (std::uint32_t c = 3; c <= 10; ++c) tela::lembrarCor(recentes, c);
    // Ten distinct colours have passed, so the two oldest, 1 and 2, have dropped out.
    EXPECT_EQ(recentes, (std::vector<std::uint32_t>{10u, 9u, 8u, 7u, 6u, 5u, 4u, 3u}));
    // The trip through floating-point components has to give back the same four bytes, alpha
    // included.
    EXPECT_EQ(tela::empacotarCor(tela::desempacotarCor(0x80112233u)), 0x80112233u);
}

}  // namespace

namespace {

TEST(Anotacoes, DuplicarDeslocaAteOLimite) {
    std::vector<AnotacaoNaTela> lista{tela::anotacaoPadrao(TipoAnotacao::linha, 0.99f, 0.5f, 0u, 100.0f, 100.0f, 1.0f)};
    ASSERT_TRUE(tela::duplicarAnotacao(lista, 0));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_FLOAT_EQ(lista[1].x, 1.0f);  // preso na borda
    // The copy is moved by 0.03 of the area: 0.5 becomes 0.53, while 0.99 would pass 1.
    EXPECT_FLOAT_EQ(lista[1].y, 0.53f);
    // Index 2 is one past the end of a list of two, so nothing is copied.
    EXPECT_FALSE(tela::duplicarAnotacao(lista, 2));
    // A full list refuses the copy and keeps its size.
    lista.resize(tela::kMaxAnotacoes);
    EXPECT_FALSE(tela::duplicarAnotacao(lista, 0));
    EXPECT_EQ(lista.size(), static_cast<std::size_t>(tela::kMaxAnotacoes));
}

}  // namespace
