/*
 * Compares the two colour themes with a table of expected bytes, then checks that switching themes
 * rewrites the global colours. The globals are reached through vagasDaPaleta, whose order must
 * match that of the theme tables. They are shared by the whole process and must still be dark when
 * the switching test begins, so that test puts the dark theme back at the end. The last test pins
 * an ordered list of texts and touches no colour.
 */
#include "nucleo/paleta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "nucleo/lista_central.h"

namespace {

// One palette slot, with its red, green and blue for the dark theme and for the light one.
struct Linha {
    int escura[3];
    int clara[3];
};

// Vagas 0..26 em ordem: vermelho, verde e azul de 0 a 255.
constexpr Linha kLinhas[tela::kCoresDaPaleta] = {
    {{21, 24, 27}, {242, 244, 246}},    {{29, 33, 37}, {230, 234, 238}},
    {{34, 39, 44}, {253, 253, 254}},    {{52, 59, 66}, {197, 205, 212}},
    {{47, 58, 69}, {214, 226, 238}},    {{59, 73, 86}, {195, 212, 230}},
    {{12, 14, 16}, {251, 252, 253}},    {{232, 235, 237}, {29, 37, 43}},
    {{154, 164, 173}, {86, 98, 108}},   {{195, 203, 210}, {61, 72, 82}},
    {{127, 207, 122}, {43, 143, 53}},   {{255, 122, 102}, {207, 58, 38}},
    {{111, 179, 242}, {31, 111, 194}},  {{243, 189, 78}, {168, 101, 0}},
    {{183, 155, 255}, {109, 72, 214}},  {{201, 162, 242}, {125, 79, 192}},
    {{47, 107, 58}, {168, 220, 174}},   {{122, 59, 50}, {243, 185, 176}},
    {{122, 90, 30}, {242, 212, 143}},   {{31, 95, 122}, {174, 212, 239}},
    {{154, 47, 42}, {232, 137, 127}},   {{42, 36, 25}, {251, 240, 214}},
    {{90, 42, 40}, {244, 205, 200}},    {{32, 37, 43}, {253, 253, 254}},
    {{42, 48, 56}, {227, 234, 241}},    {{74, 83, 92}, {183, 193, 202}},
    {{255, 255, 255}, {0, 0, 0}},
};

// Checks one theme, slot by slot. The rounded comparison gives a readable byte when it fails. The
// exact one also demands the very float that byte / 255.0f produces, so a component typed as a
// short decimal such as 0.08 for 21 would fail.
void conferirTema(const tela::TabelaDeCores& tabela, bool claro) {
    for (std::size_t i = 0; i < tela::kCoresDaPaleta; ++i) {
        const int* esperado = claro ? kLinhas[i].clara : kLinhas[i].escura;
        const tela::Cor& cor = tabela[i];
        const float componentes[3] = {cor.r, cor.g, cor.b};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(std::lround(componentes[c] * 255.0f), esperado[c]) << "vaga " << i;
            EXPECT_EQ(componentes[c], static_cast<float>(esperado[c]) / 255.0f) << "vaga " << i;
        }
        // Slot 26 is the one translucent colour; the others must be fully opaque.
        EXPECT_EQ(cor.a, i == 26 ? 0.05f : 1.0f) << "vaga " << i;
    }
}

// Compares raw bytes, which is stricter than ==: 0.0 and -0.0 would count as different.
bool mesmosBits(const tela::Cor& a, const tela::Cor& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Paleta, LinhasDosDoisTemas) {
    conferirTema(tela::paletaEscura, false);
    conferirTema(tela::paletaClara, true);
}

TEST(Paleta, GlobaisNaOrdemDasVagasComecamEscurasETrocamDeTema) {
    // Pointers are compared, not colours, because two slots may hold equal values: 2 and 23 do in
    // the light theme.
    EXPECT_EQ(tela::vagasDaPaleta[0], &tela::corFundo);
    EXPECT_EQ(tela::vagasDaPaleta[7], &tela::corTexto);
    EXPECT_EQ(tela::vagasDaPaleta[14], &tela::corDiferenca);
    EXPECT_EQ(tela::vagasDaPaleta[25], &tela::corBordaForte);
    EXPECT_EQ(tela::vagasDaPaleta[26], &tela::corVeu);
    // Must run before any call to aplicarPaleta, as it checks the colours the program starts with.
    for (std::size_t i = 0; i < tela::kCoresDaPaleta; ++i) {
        EXPECT_TRUE(mesmosBits(*tela::vagasDaPaleta[i], tela::paletaEscura[i])) << "vaga " << i;
    }

    tela::aplicarPaleta(true);
    for (std::size_t i = 0; i < tela::kCoresDaPaleta; ++i) {
        EXPECT_TRUE(mesmosBits(*tela::vagasDaPaleta[i], tela::paletaClara[i])) << "vaga " << i;
    }
    // Slot 26 goes from white in the dark theme to black in the light one, and its alpha stays at
    // 0.05.
    EXPECT_EQ(tela::corVeu.r, 0.0f);
    EXPECT_EQ(tela::corVeu.a, 0.05f);

    tela::aplicarPaleta(false);
    for (std::size_t i = 0; i < tela::kCoresDaPaleta; ++i) {
        EXPECT_TRUE(mesmosBits(*tela::vagasDaPaleta[i], tela::paletaEscura[i])) << "vaga " << i;
    }
    EXPECT_EQ(tela::corVeu.r, 1.0f);
}

TEST(ListaCentral, QuatroLugaresEmOrdem) {
    const std::vector<std::string> esperado = {
        "Conector da central",
        "Alimentação e terra da central",
        "Sinal de rotação até a central",
        "A própria central, só depois dos itens acima",
    };
    EXPECT_EQ(nucleo::procurarNaCentral, esperado);
}

}  // namespace
