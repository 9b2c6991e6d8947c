/*
 * Draws one channel's mask as filled bands with outlined edges, then the stretches of the wave
 * that leave it. The grid cells are reduced to at most one point per pixel column and gathered
 * into runs, where an empty cell ends a run and so leaves a hole in the band. Each run is thinned
 * and drawn as soon as it closes. The caller's point buffers are refilled for each run, so they
 * carry nothing from one call to the next.
 */
#include "tela/gravacao/desenho_da_mascara.h"

#include <algorithm>
#include <cstdio>

#include "grafico/grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kAlfaDaFaixa = 0.1f;
constexpr float kAlfaDasBordas = 0.55f;
constexpr float kAlfaDoTrechoFora = 0.28f;
constexpr float kLarguraMinimaDoTrecho = 4.0f;
constexpr float kAlargamentoDoTrecho = 2.0f;

Cor corDaMascara(int canal, bool sobreposta, bool mesmoDisparo) {
    if (!mesmoDisparo) return corDoGrafico(graficoMarcaCinza);
    return sobreposta ? corDoGrafico(graficoCanal + static_cast<std::size_t>(canal)) : corDoGrafico(graficoVerde);
}

// Tira os pontos do meio de cada trecho plano (vizinhos com os mesmos limites).
void tirarPontosDoMeio(PontosDaMascara& p) {
    // Compacts in place: n is the write position and never passes i, so the neighbour at i + 1 is
    // still unmodified when read. For limits 1, 1, 1, 1, 2 only the third point goes; both ends of
    // the flat part stay, so the step keeps its place and slope.
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        const bool meio = n >= 2 && i + 1 < p.x.size() && p.baixo[n - 1] == p.baixo[i] && p.alto[n - 1] == p.alto[i] &&
                          p.baixo[i + 1] == p.baixo[i] && p.alto[i + 1] == p.alto[i];
        if (meio) continue;
        p.x[n] = p.x[i];
        p.baixo[n] = p.baixo[i];
        p.alto[n] = p.alto[i];
        ++n;
    }
    p.x.resize(n);
    p.baixo.resize(n);
    p.alto.resize(n);
}

void desenharCorrida(int canal, int corrida, const Cor& cor, PontosDaMascara& p) {
    tirarPontosDoMeio(p);
    const int n = static_cast<int>(p.x.size());
    char rotulo[32];
    // The channel and run number make each label unique within the plot, and the suffixes below
    // separate the two edges from the fill. The "##" prefix keeps the label from being displayed.
    std::snprintf(rotulo, sizeof rotulo, "##m%d_%d", canal, corrida);
    grafico::faixaEntreCurvas(rotulo, p.x.data(), p.baixo.data(), p.alto.data(), n, corImGui(cor, kAlfaDaFaixa));
    const grafico::EstiloLinha borda{corImGui(cor, kAlfaDasBordas), 1.0f * escalaDaInterface(), 0.0f};
    std::snprintf(rotulo, sizeof rotulo, "##m%d_%db", canal, corrida);
    grafico::linha(rotulo, p.x.data(), p.baixo.data(), n, borda);
    std::snprintf(rotulo, sizeof rotulo, "##m%d_%da", canal, corrida);
    grafico::linha(rotulo, p.x.data(), p.alto.data(), n, borda);
}

void trechosFora(int canal, const std::vector<TrechoForaDaMascara>& trechos) {
    const float s = escalaDaInterface();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const ImU32 cor = corImGui32(corDoGrafico(graficoVermelho), kAlfaDoTrechoFora);
    grafico::empilharRecorte();
    for (const TrechoForaDaMascara& t : trechos) {
        if (t.canal != canal) continue;
        float x0 = grafico::paraPixel(t.inicio, 0.0).x;
        float x1 = grafico::paraPixel(t.fim, 0.0).x;
        // A very short stretch would be almost invisible: at scale 1, one that is 1 pixel wide
        // grows by 2 on each side to 5.
        if (x1 - x0 < kLarguraMinimaDoTrecho * s) {
            x0 -= kAlargamentoDoTrecho * s;
            x1 += kAlargamentoDoTrecho * s;
        }
        grafico::desenho()->AddRectFilled(ImVec2(x0, canto.y), ImVec2(x1, canto.y + tamanho.y), cor);
    }
    grafico::desempilharRecorte();
}

}  // namespace

void desenharMascara(const Mascara& m, int canal, const EscalaDaFaixa& faixa, bool mesmoDisparo,
                     double inicioDaJanela, double fimDaJanela, const std::vector<TrechoForaDaMascara>& trechos,
                     PontosDaMascara& p) {
    if (!m.testaCanal(canal)) return;
    const std::vector<CelaMascara>& lim = m.limites[static_cast<std::size_t>(canal)];
    const Cor cor = corDaMascara(canal, faixa.sobreposta, mesmoDisparo);
    // Cells further left than one window width before the screen do not start a run: for a window
    // from 0 to 10 the limit is -10.
    const double antes = inicioDaJanela - (fimDaJanela - inicioDaJanela);
    // Um ponto por coluna de pixels: a cela mais baixa e a mais alta que caem nela.
    const float esquerda = grafico::cantoDaArea().x;
    const int colunas = static_cast<int>(grafico::tamanhoDaArea().x);
    int corrida = 0;
    int ultimaColuna = 0;
    const auto limpar = [&p] {
        p.x.clear();
        p.baixo.clear();
        p.alto.clear();
    };
    limpar();
    // Runs one step past the last cell; that extra step counts as empty and draws a run that
    // reaches the end of the grid. The size test comes first, so lim[j] is not read there.
    for (std::size_t j = 0; j <= lim.size(); ++j) {
        const bool vazia = j == lim.size() || lim[j].vazia();
        const double centro = (static_cast<double>(j) + 0.5) * m.passo + m.inicioGrade;
        if (vazia || (p.x.empty() && centro < antes)) {
            if (!p.x.empty()) desenharCorrida(canal, corrida++, cor, p);
            limpar();
            continue;
        }
        const float px = std::floor(grafico::paraPixel(centro, 0.0).x - esquerda);
        // Clamping gathers everything beyond either side into one column, -1 or colunas + 1, so
        // off-screen cells cost one point per side in a run. With 800 columns, pixel 5000 becomes
        // 801. It also keeps the conversion to int in range.
        const int coluna = static_cast<int>(std::clamp(px, -1.0f, static_cast<float>(colunas + 1)));
        const double a = faixa.y(lim[j].menor);
        const double b = faixa.y(lim[j].maior);
        if (!p.x.empty() && coluna == ultimaColuna) {
            // Widens the column's point instead of adding another, so a narrow peak in the limits
            // survives at any zoom. The point keeps the x of the first cell that fell in the
            // column.
            p.baixo.back() = std::min({p.baixo.back(), a, b});
            p.alto.back() = std::max({p.alto.back(), a, b});
            continue;
        }
        p.x.push_back(centro);
        // The smaller value goes below whichever way the vertical scale runs.
        p.baixo.push_back(std::min(a, b));
        p.alto.push_back(std::max(a, b));
        ultimaColuna = coluna;
    }
    trechosFora(canal, trechos);
}

}  // namespace tela
