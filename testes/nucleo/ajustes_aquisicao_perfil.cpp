/*
 * Checks how a profile becomes acquisition settings: the time base is limited by how many channels
 * are on, the demonstration map is packed into one integer, and channel values pass through
 * unchanged. Each test builds a profile, converts it and compares the result.
 */
#include <gtest/gtest.h>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/perfil.h"

using namespace nucleo;

namespace {

// Turns on the first channels up to the given count and the rest off.
Perfil comCanaisLigados(int ligados, int timeDiv) {
    Perfil p;
    for (int n = 0; n < 4; ++n) p.canais[n].ligado = n < ligados;
    p.time_div = timeDiv;
    return p;
}

}  // namespace

// The index is held between 15 and 21, but with three or four channels on the lower limit rises to
// 16.
TEST(AjustesDoPerfil, BaseDeTempoLimitadaPelosCanaisLigados) {
    struct Caso {
        int ligados, timeDiv, esperado;
    };
    const Caso casos[] = {
        {3, 15, 16}, {4, 15, 16}, {2, 15, 15}, {0, 15, 15}, {1, 30, 21},
        {4, 30, 21}, {2, 3, 15},  {3, 3, 16},  {2, 18, 18}, {4, 21, 21},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(comCanaisLigados(c.ligados, c.timeDiv).ajustesAquisicao(true).baseTempo, c.esperado)
            << c.ligados << " canais, índice " << c.timeDiv;
}

// Each channel takes two bits, so the identity order gives 0 + 1 × 4 + 2 × 16 + 3 × 64 = 228.
TEST(AjustesDoPerfil, MapaDemo) {
    Perfil p;
    EXPECT_EQ(p.ajustesAquisicao(true).mapaDemo, 228);  // todos -1
    const int trocados[4] = {1, 0, 3, 2};
    for (int n = 0; n < 4; ++n) p.canais[n].demo = trocados[n];
    EXPECT_EQ(p.ajustesAquisicao(true).mapaDemo, 1 + 0 + 3 * 16 + 2 * 64);  // 177
    // Channels 0 and 3 now both point to 1 and none to 2, so the whole map falls back to the
    // identity.
    p.canais[3].demo = 1;  // não é permutação
    EXPECT_EQ(p.ajustesAquisicao(true).mapaDemo, 228);
}

TEST(AjustesDoPerfil, CanaisCopiadosSemLimitarERestoNoPadrao) {
    Perfil p;
    p.canais[0] = {};
    p.canais[0].ligado = true;
    p.canais[0].volt_div = 11;
    p.canais[0].zero = 300;  // sem limitação aqui
    p.canais[2].acoplamento = 1;
    p.canais[2].volt_div = 0;
    p.time_div = 17;

    const AjustesAquisicao a = p.ajustesAquisicao(false);
    EXPECT_EQ(a.canais[0], (CanalAquisicao{1, 11, 300, 0}));
    EXPECT_EQ(a.canais[1], (CanalAquisicao{0, 7, 127, 0}));
    EXPECT_EQ(a.canais[2], (CanalAquisicao{0, 0, 127, 1}));
    EXPECT_EQ(a.rodando, 0);
    EXPECT_EQ(p.ajustesAquisicao(true).rodando, 1);

    // Starting from defaults and setting just the expected differences catches any other field the
    // conversion might touch.
    AjustesAquisicao esperado;
    esperado.canais = a.canais;
    esperado.baseTempo = 17;
    esperado.rodando = 0;
    EXPECT_EQ(a, esperado);
}
