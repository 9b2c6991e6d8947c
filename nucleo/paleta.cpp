/*
 * Holds the colour values of both themes and switches the interface between them by overwriting
 * global variables. The two tables, the initial values of the globals and the pointer list all
 * follow the same slot order, which is the only link between a value and its variable. A colour
 * added or moved in one of them has to be added or moved in the others.
 */
#include "nucleo/paleta.h"

namespace tela {

namespace {

// Channels come in as 0..255 and are scaled to 0..1, but alpha is already given in 0..1.
constexpr Cor rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// Four colours per row, so slot = 4 * row + column, from zero: corRuim, slot 11, is the last one
// of the third row. A missing entry would compile and leave transparent black at the end.
constexpr TabelaDeCores escura = {{
    rgb(21, 24, 27),    rgb(29, 33, 37),    rgb(34, 39, 44),    rgb(52, 59, 66),
    rgb(47, 58, 69),    rgb(59, 73, 86),    rgb(12, 14, 16),    rgb(232, 235, 237),
    rgb(154, 164, 173), rgb(195, 203, 210), rgb(127, 207, 122), rgb(255, 122, 102),
    rgb(111, 179, 242), rgb(243, 189, 78),  rgb(183, 155, 255), rgb(201, 162, 242),
    rgb(47, 107, 58),   rgb(122, 59, 50),   rgb(122, 90, 30),   rgb(31, 95, 122),
    rgb(154, 47, 42),   rgb(42, 36, 25),    rgb(90, 42, 40),    rgb(32, 37, 43),
    rgb(42, 48, 56),    rgb(74, 83, 92),    rgb(255, 255, 255, 0.05f),
}};

constexpr TabelaDeCores clara = {{
    rgb(242, 244, 246), rgb(230, 234, 238), rgb(253, 253, 254), rgb(197, 205, 212),
    rgb(214, 226, 238), rgb(195, 212, 230), rgb(251, 252, 253), rgb(29, 37, 43),
    rgb(86, 98, 108),   rgb(61, 72, 82),    rgb(43, 143, 53),   rgb(207, 58, 38),
    rgb(31, 111, 194),  rgb(168, 101, 0),   rgb(109, 72, 214),  rgb(125, 79, 192),
    rgb(168, 220, 174), rgb(243, 185, 176), rgb(242, 212, 143), rgb(174, 212, 239),
    rgb(232, 137, 127), rgb(251, 240, 214), rgb(244, 205, 200), rgb(253, 253, 254),
    rgb(227, 234, 241), rgb(183, 193, 202), rgb(0, 0, 0, 0.05f),
}};

}  // namespace

// The extern declarations in the header give these constants external linkage; a namespace-level
// const would otherwise be private to its file.
const TabelaDeCores paletaEscura = escura;
const TabelaDeCores paletaClara = clara;

// The initialisers are constant expressions, so the colours are ready before any dynamic
// initialisation runs.
Cor corFundo = escura[0];
Cor corFundoBarra = escura[1];
Cor corFundoCampo = escura[2];
Cor corBorda = escura[3];
Cor corCampoSobre = escura[4];
Cor corCampoAtivo = escura[5];
Cor corFundoGrafico = escura[6];
Cor corTexto = escura[7];
Cor corTextoFraco = escura[8];
Cor corTextoMedio = escura[9];
Cor corBom = escura[10];
Cor corRuim = escura[11];
Cor corDestaque = escura[12];
Cor corAviso = escura[13];
Cor corDiferenca = escura[14];
Cor corMarca = escura[15];
Cor corBotaoBom = escura[16];
Cor corBotaoRuim = escura[17];
Cor corBotaoAviso = escura[18];
Cor corBotaoDestaque = escura[19];
Cor corBotaoGravar = escura[20];
Cor corFundoAviso = escura[21];
Cor corFundoRuim = escura[22];
Cor corFundoMiniatura = escura[23];
Cor corMiniaturaSobre = escura[24];
Cor corBordaForte = escura[25];
Cor corVeu = escura[26];

const std::array<Cor*, kCoresDaPaleta> vagasDaPaleta = {
    &corFundo,          &corFundoBarra,     &corFundoCampo,   &corBorda,
    &corCampoSobre,     &corCampoAtivo,     &corFundoGrafico, &corTexto,
    &corTextoFraco,     &corTextoMedio,     &corBom,          &corRuim,
    &corDestaque,       &corAviso,          &corDiferenca,    &corMarca,
    &corBotaoBom,       &corBotaoRuim,      &corBotaoAviso,   &corBotaoDestaque,
    &corBotaoGravar,    &corFundoAviso,     &corFundoRuim,    &corFundoMiniatura,
    &corMiniaturaSobre, &corBordaForte,     &corVeu,
};

void aplicarPaleta(bool claro) {
    const TabelaDeCores& tabela = claro ? clara : escura;
    // Code that reads the globals afterwards gets the new theme, but a Cor copied earlier keeps
    // the old one.
    for (std::size_t i = 0; i < kCoresDaPaleta; ++i) *vagasDaPaleta[i] = tabela[i];
}

}  // namespace tela
