/*
 * Rewrites channel references from the catalogue's numbering to the device's. The guide and result
 * functions copy their input and pass its texts through one scanner, which asks a matcher whether
 * a reference starts at each position. Mapping must start from the catalogue's text: with channels
 * 1 and 2 swapped, a second pass would undo the first.
 */
#include "guia/canais_guia.h"

#include <array>

namespace nucleo {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// O canal do aparelho (0..3) de uma referência na posição i, ou -1 quando não há uma ali.
int canalNaPosicao(std::string_view texto, std::size_t i, std::string_view marca, const MapaCanais& mapa) {
    if (texto.substr(i, marca.size()) != marca) return -1;
    const std::size_t d = i + marca.size();
    if (d >= texto.size() || texto[d] < '1' || texto[d] > '4') return -1;
    // Looks one character past the digit, so "CH12" is refused instead of being read as CH1
    // followed by a 2.
    if (d + 1 < texto.size() && digito(texto[d + 1])) return -1;
    const int canal = mapa[static_cast<std::size_t>(texto[d] - '1')];
    return canal >= 0 && canal < kCanais ? canal : -1;
}

void mapearLista(std::vector<std::string>& lista, const MapaCanais& mapa) {
    for (std::string& texto : lista) texto = textoComCanais(texto, mapa);
}

}  // namespace

std::string textoComCanais(std::string_view texto, const MapaCanais& mapa) {
    static constexpr std::array<std::string_view, 2> marcas{"CH", "tecla "};
    std::string saida;
    saida.reserve(texto.size());
    std::size_t i = 0;
    // Scans the input once and never the output: with 1 and 2 swapped, "CH1 e CH2" becomes "CH2 e
    // CH1", where two replacements in a row would name one channel twice.
    while (i < texto.size()) {
        bool trocou = false;
        for (std::string_view marca : marcas) {
            const int canal = canalNaPosicao(texto, i, marca, mapa);
            if (canal < 0) continue;
            saida.append(marca);
            saida.push_back(static_cast<char>('1' + canal));
            i += marca.size() + 1;
            trocou = true;
            break;
        }
        if (!trocou) saida.push_back(texto[i++]);
    }
    return saida;
}

Guia guiaComCanais(const Guia& guia, const MapaCanais& mapa) {
    Guia g = guia;
    for (std::string* texto : {&g.pergunta, &g.esperadoRepouso, &g.esperadoTeste, &g.limite, &g.passo1, &g.passo2,
                               &g.durante, &g.garra})
        *texto = textoComCanais(*texto, mapa);
    mapearLista(g.checklist, mapa);
    mapearLista(g.dicas, mapa);
    for (PontoGuia& p : g.pontos) {
        // Here the channel counts from 0, while the texts count from 1: canal 1 is "CH2".
        if (p.canal >= 0 && p.canal < kCanais) p.canal = mapa[static_cast<std::size_t>(p.canal)];
        p.onde = textoComCanais(p.onde, mapa);
    }
    return g;
}

ResultadoGuia resultadoComCanais(const ResultadoGuia& resultado, const MapaCanais& mapa) {
    ResultadoGuia r = resultado;
    r.resultado = textoComCanais(r.resultado, mapa);
    r.explicacao = textoComCanais(r.explicacao, mapa);
    mapearLista(r.procurar, mapa);
    for (LinhaResultado& l : r.linhas)
        for (std::string* texto : {&l.item, &l.medido, &l.esperado}) *texto = textoComCanais(*texto, mapa);
    return r;
}

}  // namespace nucleo
