/*
 * Checks that a guide written for one wiring of channels can be rewritten for another. A map
 * holds, at the position of the old channel, the new one, both counted from 0, while the texts
 * count from 1. The digit replacement is tried first on loose strings, then through whole guides
 * and finally through a test result. The identity map must leave things as they were, and the swap
 * of channels 2 and 3 must reach the texts without touching names, types or scores.
 */
#include "guia/canais_guia.h"

#include <gtest/gtest.h>

#include "guia/catalogo_guias.h"
#include "testes/guia/resultado_impresso.h"

using nucleo::MapaCanais;
using nucleo::textoComCanais;

namespace {

constexpr MapaCanais identidade{0, 1, 2, 3};
// This swap is its own inverse, so it can't show the direction of the map. The rotation {1, 2, 3,
// 0} in the first test does: index 3 holds 0, so CH4 becomes CH1.
constexpr MapaCanais troca23{0, 2, 1, 3};

// The replacement has to happen in one pass. Changing CH2 to CH3 and then CH3 to CH2 would turn
// "CH2 e CH3" into "CH2 e CH2".
TEST(TextoComCanais, ReferenciasDeUmSoDigito) {
    struct Caso {
        const char* texto;
        MapaCanais mapa;
        const char* esperado;
    };
    const Caso casos[] = {
        {"CH2 e CH3", troca23, "CH3 e CH2"},
        {"aperte a tecla 3 para desligar o CH3", troca23, "aperte a tecla 2 para desligar o CH2"},
        {"CH1CH2", troca23, "CH1CH3"},
        {"tecla 4.", {1, 2, 3, 0}, "tecla 1."},
        {"CH4", {1, 2, 3, 0}, "CH1"},
        // Fora de 1..4, com mais um dígito, em minúsculas ou sem dígito: fica.
        {"CH0, CH5, CH12, ch2, tecla 9, tecla 34, tecla2, CH, tecla ", troca23,
         "CH0, CH5, CH12, ch2, tecla 9, tecla 34, tecla2, CH, tecla "},
        {"CHCH2", troca23, "CHCH3"},
        // Uma entrada do mapa fora de 0..3 deixa a referência como está.
        {"CH2 e CH3", {0, -1, 7, 3}, "CH2 e CH3"},
        {"", troca23, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(textoComCanais(c.texto, c.mapa), c.esperado) << c.texto;
}

TEST(TextoComCanais, IdentidadeNaoMudaOCatalogo) {
    for (const nucleo::Guia& g : nucleo::catalogoDeGuias()) {
        const nucleo::Guia m = nucleo::guiaComCanais(g, identidade);
        EXPECT_EQ(m.esperadoRepouso, g.esperadoRepouso);
        EXPECT_EQ(m.dicas, g.dicas);
        EXPECT_EQ(m.checklist, g.checklist);
        for (std::size_t p = 0; p < g.pontos.size(); ++p) {
            EXPECT_EQ(m.pontos[p].canal, g.pontos[p].canal);
            EXPECT_EQ(m.pontos[p].onde, g.pontos[p].onde);
        }
    }
}

TEST(GuiaComCanais, TodosOsTextosMenosNomeEPerfil) {
    // Both forms of reference in one string: a field that guiaComCanais skips keeps this value and
    // fails against ch3.
    const std::string ch2 = "CH2, tecla 2";
    nucleo::Guia g{.tipo = 3,
                   .nome = ch2,
                   .pergunta = ch2,
                   .perfil = ch2,
                   .checklist = {ch2, "sem canal"},
                   .pontos = {{1, ch2, true}, {2, "CH3"}},
                   .dicas = {ch2},
                   .esperadoRepouso = ch2,
                   .esperadoTeste = ch2,
                   .limite = ch2,
                   .passo1 = ch2,
                   .passo2 = ch2,
                   .durante = ch2,
                   .garra = ch2,
                   .variante = 2};
    const nucleo::Guia m = nucleo::guiaComCanais(g, troca23);
    const std::string ch3 = "CH3, tecla 3";
    EXPECT_EQ(m.nome, ch2);
    EXPECT_EQ(m.perfil, ch2);
    for (const std::string* t : {&m.pergunta, &m.esperadoRepouso, &m.esperadoTeste, &m.limite, &m.passo1, &m.passo2,
                                 &m.durante, &m.garra, &m.checklist[0], &m.dicas[0], &m.pontos[0].onde})
        EXPECT_EQ(*t, ch3);
    EXPECT_EQ(m.checklist[1], "sem canal");
    // Points keep their place in the list while their channels change, so the mapped order here is
    // 2, 1 and no longer ascending.
    EXPECT_EQ(m.pontos[0].canal, 2);
    EXPECT_TRUE(m.pontos[0].opcional);
    EXPECT_EQ(m.pontos[1].canal, 1);
    EXPECT_EQ(m.pontos[1].onde, "CH2");
    EXPECT_EQ(m.tipo, 3);
    EXPECT_EQ(m.variante, 2);

    // Uma entrada de verdade: bico e bobina juntos, com o bico no CH3.
    const nucleo::Guia juntos = nucleo::guiaComCanais(nucleo::catalogoDeGuias()[5], troca23);
    EXPECT_EQ(juntos.pontos[1].canal, 1);
    EXPECT_EQ(juntos.esperadoRepouso, "CH2 e CH4 em cerca de 12 V. Pode aparecer só nos primeiros segundos ou na partida");
}

TEST(ResultadoComCanais, TextosMapeadosERestoIgual) {
    nucleo::ResultadoGuia r;
    r.nota = 3;
    r.conclusivo = true;
    r.resultado = "CH3 sem pulsos";
    r.explicacao = "Ligue o CH2.";
    r.procurar = {"Ponta do CH3", "tecla 2"};
    r.linhas = {{1, "CH2", "CH3 ok", "CH4"}, {3, "Comando", "CH12", "CH1"}};
    r.instante = 1.25;
    r.fases = {{0.5, 0.7, 0}, {0.7, 0.9, 1}};

    EXPECT_EQ(nucleo::resultadoComCanais(r, identidade), r);

    // Starting from a copy makes the fields not overwritten below, such as nota, instante and
    // fases, part of what must stay the same. The leading number of each line stays too: 1 is
    // still 1 beside "CH3".
    nucleo::ResultadoGuia esperado = r;
    esperado.resultado = "CH2 sem pulsos";
    esperado.explicacao = "Ligue o CH3.";
    esperado.procurar = {"Ponta do CH2", "tecla 3"};
    esperado.linhas = {{1, "CH3", "CH2 ok", "CH4"}, {3, "Comando", "CH12", "CH1"}};
    EXPECT_EQ(nucleo::resultadoComCanais(r, troca23), esperado);
}

}  // namespace
