/*
 * Checks the rules a Perfil follows when its channels are compared, renumbered or turned into a
 * demo map, plus the text folding used for searching. mapaSemDefeito produces a channel map and
 * perfilRemapeado applies one, both reading it as old index to new index. The two helpers build
 * profiles that differ from the default in a single field per channel.
 */
#include "nucleo/perfil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using nucleo::MapaCanais;
using nucleo::Perfil;

namespace {

Perfil comDemos(int a, int b, int c, int d) {
    Perfil p;
    const int demos[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) p.canais[i].demo = demos[i];
    return p;
}

Perfil comLigados(bool a, bool b, bool c, bool d) {
    Perfil p;
    const bool ligados[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) p.canais[i].ligado = ligados[i];
    return p;
}

}  // namespace

TEST(Perfil, PadraoSemCanaisEMapaIdentidade) {
    const Perfil p;
    EXPECT_EQ(p.canaisLigados(), 0);
    // Two bits per channel, with channel 0 lowest: 0 + (1 << 2) + (2 << 4) + (3 << 6) = 228.
    EXPECT_EQ(p.mapaDemo(), 228);
    EXPECT_EQ(comLigados(true, false, true, true).canaisLigados(), 3);
}

TEST(Perfil, CanaisPadraoRestauraCadaCanal) {
    Perfil p;
    p.canais[2].nome = "Bico";
    p.canais[2].zero = 3;
    nucleo::canaisPadrao(p.canais);
    EXPECT_EQ(p, Perfil{});
}

TEST(Perfil, MapaDemo) {
    // A repeated or out-of-range demo drops the whole map back to identity. Packed as they stand,
    // 1, 1, 2, 3 would give 229. A valid permutation is kept: 1, 0, 3, 2 gives 1 + 0 + 48 + 128 =
    // 177.
    EXPECT_EQ(comDemos(1, 1, 2, 3).mapaDemo(), 228);
    EXPECT_EQ(comDemos(3, 2, 1, 0).mapaDemo(), 27);
    EXPECT_EQ(comDemos(-1, 0, 2, 3).mapaDemo(), 228);
    EXPECT_EQ(comDemos(1, 0, 3, 2).mapaDemo(), 177);
    EXPECT_EQ(comDemos(4, 1, 2, 3).mapaDemo(), 228);
}

TEST(Perfil, MesmaAquisicao) {
    Perfil a;
    Perfil b;
    // The default level is 1, so 5e-7 passes as equal and 1e-5 does not.
    b.disparo_nivel_v = 1.0000005;
    EXPECT_TRUE(a.mesmaAquisicao(b));
    b.disparo_nivel_v = 1.00001;
    EXPECT_FALSE(a.mesmaAquisicao(b));

    b = a;
    b.canais[2].volt_div = 3;  // desligado nos dois
    b.nome = "Outro";
    b.medicoes = {{0, 1}};
    EXPECT_TRUE(a.mesmaAquisicao(b));
    a.canais[2].ligado = b.canais[2].ligado = true;
    EXPECT_FALSE(a.mesmaAquisicao(b));

    a = b = Perfil{};
    // The width only matters once disparo_largura is on; at 0 it is ignored.
    b.disparo_largura_s = 0.5;
    EXPECT_TRUE(a.mesmaAquisicao(b));
    a.disparo_largura = b.disparo_largura = 1;
    EXPECT_FALSE(a.mesmaAquisicao(b));

    // base de tempo comparada depois do limite que o aparelho aplica
    a = comLigados(true, true, true, false);
    b = a;
    a.time_div = 15;
    b.time_div = 16;
    EXPECT_TRUE(a.mesmaAquisicao(b));
    // With three channels on, 15 and 16 came out as the same time base. With two they are
    // distinct, so the limit depends on how many channels are on.
    a.canais[2].ligado = b.canais[2].ligado = false;
    EXPECT_FALSE(a.mesmaAquisicao(b));
    a.time_div = 30;
    b.time_div = 21;
    EXPECT_TRUE(a.mesmaAquisicao(b));

    a = b = Perfil{};
    // NaN differs even from itself, so two profiles that both hold it never match.
    a.janela_s = b.janela_s = std::nan("");
    EXPECT_FALSE(a.mesmaAquisicao(b));
}

TEST(Perfil, MapaSemDefeito) {
    EXPECT_EQ(nucleo::mapaSemDefeito(comLigados(true, true, true, true), 0), (MapaCanais{0, 1, 2, 3}));
    // Set bits mark positions to avoid. Channels that are on take the free positions in ascending
    // order, then the rest fill what is left. With mask 0b0001 and channels 0 and 1 on, they go to
    // 1 and 2, channel 2 gets 0 and channel 3 stays.
    EXPECT_EQ(nucleo::mapaSemDefeito(comLigados(true, true, false, false), 0b0011),
              (MapaCanais{2, 3, 0, 1}));
    EXPECT_EQ(nucleo::mapaSemDefeito(comLigados(true, true, true, false), 0b0111),
              (MapaCanais{3, 0, 1, 2}));
    EXPECT_EQ(nucleo::mapaSemDefeito(comLigados(false, true, false, true), 0),
              (MapaCanais{2, 0, 3, 1}));
    EXPECT_EQ(nucleo::mapaSemDefeito(comLigados(true, true, false, false), 0b0001),
              (MapaCanais{1, 2, 0, 3}));
}

TEST(Perfil, PerfilRemapeado) {
    Perfil p;
    p.canais[0].nome = "Canal 1";
    p.canais[0].ligado = true;
    p.canais[1].nome = "Bico";
    p.canais[1].demo = 3;
    p.disparo_canal = 1;
    p.busca.canal = -1;
    p.analise.sinc = 0;
    p.medicoes = {{0, 7}, {1, 3}};
    p.tendencias = {{3, 1}};
    const MapaCanais mapa{2, 3, 0, 1};
    const Perfil r = nucleo::perfilRemapeado(p, mapa);

    // A name that is just the channel number follows the new position, while a chosen name such as
    // "Bico" moves unchanged.
    EXPECT_EQ(r.canais[2].nome, "Canal 3");
    EXPECT_TRUE(r.canais[2].ligado);
    // The demo signal moves with its channel: the old channel 0 had none set, so its own index is
    // written down explicitly.
    EXPECT_EQ(r.canais[2].demo, 0);
    EXPECT_EQ(r.canais[3].nome, "Bico");
    EXPECT_EQ(r.canais[3].demo, 3);
    EXPECT_EQ(r.canais[0].demo, 2);
    EXPECT_EQ(r.disparo_canal, 3);
    // -1 means no channel and must not be used as an index into the map.
    EXPECT_EQ(r.busca.canal, -1);
    EXPECT_EQ(r.analise.sinc, 2);
    EXPECT_EQ(r.analise.a, 3);
    EXPECT_EQ(r.diferenca.a, 0);
    EXPECT_EQ(r.diferenca.b, 1);
    EXPECT_EQ(r.espectro_canal, 3);
    // In a pair only the first number is a channel; the second stays as it was.
    EXPECT_EQ(r.medicoes, (std::vector<nucleo::ParMedida>{{2, 7}, {3, 3}}));
    EXPECT_EQ(r.tendencias, (std::vector<nucleo::ParMedida>{{1, 1}}));
}

TEST(Perfil, SemAcentos) {
    EXPECT_EQ(nucleo::semAcentos("Pinça de CORRENTE"), "pinca de corrente");
    EXPECT_EQ(nucleo::semAcentos("Ação"), "acao");
    // Accented letters without a mapping become one "~" for their two UTF-8 bytes. The degree sign
    // passes through, as does a lead byte cut off at the end of the text.
    EXPECT_EQ(nucleo::semAcentos("ÁÉÍÓÚ ñ ß"), "aeiou ~ ~");
    EXPECT_EQ(nucleo::semAcentos("°C"), "°c");
    EXPECT_EQ(nucleo::semAcentos("fim\xC3"), "fim\xC3");
    EXPECT_EQ(nucleo::chaveDeBusca("Sensor MAP"), "sensor map");
}
