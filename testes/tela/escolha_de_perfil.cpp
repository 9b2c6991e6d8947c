/*
 * Checks the choice of a profile from search to application. A text search and the category lists
 * find a profile, a map then says which device channel receives each profile channel, and the user
 * may swap or deactivate channels before a final profile is built. The map is indexed by profile
 * channel and holds the device channel, both from 0, so CH3 is 2. The last test covers the probe
 * and time texts.
 */
#include "tela/osciloscopio/escolha_de_perfil.h"

#include <gtest/gtest.h>

#include "nucleo/perfis_prontos.h"

namespace {

using nucleo::MapaCanais;
using nucleo::Perfil;
using tela::EscolhaPerfil;

// Names follow the profile channel (0 is "Sinal A", 3 is "Sinal D"), so a test can still recognise
// a channel after the map has moved it.
Perfil comLigados(bool a, bool b, bool c, bool d) {
    Perfil p;
    const bool ligados[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        p.canais[static_cast<std::size_t>(i)].ligado = ligados[i];
        p.canais[static_cast<std::size_t>(i)].nome = std::string("Sinal ") + static_cast<char>('A' + i);
    }
    return p;
}

TEST(EscolhaDePerfil, BuscaComPrimeiroAchadoLimiteECategorias) {
    const std::vector<Perfil> prontos = nucleo::perfisProntos();
    // Word order and letter case differ from the stored name on purpose; the search must match
    // both words anyway.
    const auto achados = tela::perfisAchados("lambda SONDA", prontos, {});
    ASSERT_FALSE(achados.empty());
    EXPECT_EQ(achados.front().perfil->nome, "Aquecedor da sonda lambda");
    EXPECT_TRUE(achados.front().pronto);
    EXPECT_TRUE(tela::perfisAchados("xyz", prontos, {}).empty());
    EXPECT_EQ(tela::textoSemAchados("xyz"), "Nenhum perfil com \"xyz\".");

    std::vector<Perfil> muitos(30, comLigados(true, false, false, false));
    for (std::size_t i = 0; i < muitos.size(); ++i) muitos[i].nome = "Bico " + std::to_string(i);
    // The limit of 40 spans both lists: 30 ready-made profiles come first, which leaves room for
    // 10 of the user's 30.
    const auto limitados = tela::perfisAchados("bico", muitos, muitos);
    ASSERT_EQ(limitados.size(), 40u);
    EXPECT_TRUE(limitados[29].pronto);
    EXPECT_FALSE(limitados[30].pronto);

    std::vector<Perfil> cats(4);
    cats[0].categoria = "Ignição";
    cats[1].categoria = "";
    cats[2].categoria = "Injeção";
    cats[3].categoria = "Ignição";
    cats[3].nome = "Bobina";
    EXPECT_EQ(tela::categoriasEmOrdem(cats), (std::vector<std::string>{"Ignição", "Injeção"}));
    Perfil emUso;
    emUso.nome = "Bobina";
    emUso.categoria = "Ignição";
    // Matching the category is not enough: "Meu perfil" below keeps "Ignição" but its name is not
    // in the list, so the answer turns false.
    EXPECT_TRUE(tela::categoriaDoPerfilEmUso("Ignição", emUso, cats));
    emUso.nome = "Meu perfil";
    EXPECT_FALSE(tela::categoriaDoPerfilEmUso("Ignição", emUso, cats));
}

TEST(EscolhaDePerfil, MapaAoEscolherPeloDefeitoEPelaOrigem) {
    const Perfil um3 = comLigados(true, false, true, false);
    EXPECT_EQ(tela::mapaAoEscolher(um3, true, 0), (MapaCanais{0, 2, 1, 3}));   // pronto: CH1 e CH2
    EXPECT_EQ(tela::mapaAoEscolher(um3, false, 0), (MapaCanais{0, 1, 2, 3}));  // do usuário: como está
    // CH2 com defeito: o canal 2 vai para CH3, os desligados pegam CH2 e CH4.
    EXPECT_EQ(tela::mapaAoEscolher(comLigados(true, true, false, false), false, 0b0010), (MapaCanais{0, 2, 1, 3}));
    // Defeito num canal desligado não mexe no perfil do usuário.
    EXPECT_EQ(tela::mapaAoEscolher(um3, false, 0b0010), (MapaCanais{0, 1, 2, 3}));
}

TEST(EscolhaDePerfil, TrocaDeCanalMantemPermutacao) {
    struct Caso {
        MapaCanais antes;
        int canal, aparelho;
        MapaCanais depois;
    };
    const Caso casos[] = {
        {{0, 1, 2, 3}, 0, 2, {2, 1, 0, 3}},
        {{1, 0, 3, 2}, 2, 1, {3, 0, 1, 2}},
        {{0, 1, 2, 3}, 1, 1, {0, 1, 2, 3}},
        {{0, 1, 2, 3}, 1, 7, {0, 1, 2, 3}},
    };
    for (const Caso& c : casos) {
        MapaCanais m = c.antes;
        // A swap hands the old device channel to whoever held the new one. In {1, 0, 3, 2},
        // channel 2 takes 1 and channel 0 receives 3, giving {3, 0, 1, 2}. The value 7 is out of
        // range and changes nothing.
        tela::trocarCanalDoAparelho(m, c.canal, c.aparelho);
        EXPECT_EQ(m, c.depois);
    }
}

TEST(EscolhaDePerfil, AplicarDesativaCanaisEDisparo) {
    EscolhaPerfil e;
    tela::prepararEscolha(e, comLigados(true, true, false, false), {1, 0, 2, 3});
    EXPECT_TRUE(e.abrir);
    EXPECT_EQ(tela::canaisListados(e), (std::vector<int>{1, 0}));  // na ordem do aparelho
    e.perfilEscolhido.disparo_modo = 1;
    e.perfilEscolhido.disparo_canal = 1;
    // The index is the profile channel, as in disparo_canal, so the trigger loses its source and
    // its mode falls to 0 when applied.
    e.desativar[1] = true;
    EXPECT_TRUE(tela::algumCanalAtivo(e));
    EXPECT_TRUE(tela::disparoDesativado(e));
    const Perfil aplicado = tela::perfilParaAplicar(e);
    EXPECT_EQ(aplicado.disparo_modo, 0);
    EXPECT_TRUE(aplicado.canais[1].ligado);    // o canal 1 do perfil vai para CH2
    EXPECT_FALSE(aplicado.canais[0].ligado);   // o canal 2 desativado, em CH1
    EXPECT_EQ(aplicado.canais[1].nome, "Sinal A");
    e.desativar[0] = true;
    EXPECT_FALSE(tela::algumCanalAtivo(e));
    EXPECT_TRUE(e.perfilEscolhido.canais[1].ligado);  // a cópia escolhida não muda
}

TEST(EscolhaDePerfil, TextosDaPontaEDoTempo) {
    EXPECT_EQ(tela::textoDoFatorDaPonta(10.0), "Ponta x10. ");
    EXPECT_EQ(tela::textoDoFatorDaPonta(1.5), "Ponta x1,5. ");
    nucleo::CanalPerfil c;
    c.nome = "Bobina";
    c.acoplamento = 1;
    // The factor was not set here, so x10 is the default of the channel; a current clamp replaces
    // the probe text altogether.
    EXPECT_EQ(tela::orientacaoDoCanal(c, 2), "CH3: Bobina. Ponta x10. Entrada AC (só a parte que varia).");
    c.pinca = true;
    EXPECT_EQ(tela::orientacaoDoCanal(c, 0), "CH1: Bobina. Pinça de corrente, com a seta no sentido da corrente. "
                                             "Entrada AC (só a parte que varia).");
    EXPECT_EQ(tela::temposNaTela().size(), 18u);
    EXPECT_EQ(tela::textoDoTempoNaTela(1e-4), "100 µs");
    EXPECT_EQ(tela::textoDoTempoNaTela(0.02), "20 ms");
    EXPECT_EQ(tela::textoDoTempoNaTela(50.0), "50 s");
}

}  // namespace
