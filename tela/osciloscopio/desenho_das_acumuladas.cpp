/*
 * Paints the accumulated waves of one channel as translucent rectangles over the current plot. The
 * grid of counts is first reduced to runs of equal tone per column, then the edges of codes and
 * columns are converted to pixels once, and each run just looks up its four sides. It must be
 * called while a plot is being drawn, since area, conversion and draw list come from it.
 */
#include "tela/osciloscopio/desenho_das_acumuladas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "grafico/grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Indexed by tone minus one, so tone 1 is the faintest; tone 0 has no entry here.
constexpr std::array<float, 5> kAlfas = {0.26f, 0.35f, 0.44f, 0.53f, 0.62f};
constexpr float kAlturaMinima = 1.5f;  // x escala da interface, em pixels

}  // namespace

void desenharOndasAcumuladas(const std::vector<std::uint16_t>& grade, std::size_t guardadas,
                             const EscalaDasAcumuladas& escala, const Cor& cor, std::vector<TomDaColuna>& rascunho) {
    // A zero gain can't turn a value back into a code, so there is no height to draw at.
    if (escala.sobreposta && escala.naTela.ganho == 0.0) return;
    tonsDaGrade(grade, tonsDasContagens(guardadas), rascunho);
    if (rascunho.empty()) return;

    // As bordas dos códigos: a de i fica meio código abaixo dele.
    std::array<float, kCodigosAcumulados + 1> linhas{};
    for (int i = 0; i <= kCodigosAcumulados; ++i) {
        double v = escala.doTrecho.valor(i - 0.5);
        if (escala.sobreposta) v = escala.naTela.codigo(v) + escala.deslocamento;
        linhas[static_cast<std::size_t>(i)] = grafico::paraPixel(0.0, v).y;
    }
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    std::array<float, kColunasAcumuladas + 1> colunas{};
    for (int i = 0; i <= kColunasAcumuladas; ++i) {
        // Neighbouring columns share the same rounded edge. Without that, translucent rectangles
        // would overlap or leave gaps, seen as vertical stripes.
        colunas[static_cast<std::size_t>(i)] = std::floor(canto.x + i * tamanho.x / kColunasAcumuladas);
    }
    std::array<ImU32, kAlfas.size()> tons{};
    for (std::size_t k = 0; k < kAlfas.size(); ++k) tons[k] = corImGui32(cor, kAlfas[k]);
    const float minima = kAlturaMinima * escalaDaInterface();

    grafico::empilharRecorte();
    ImDrawList* d = grafico::desenho();
    for (const TomDaColuna& t : rascunho) {
        // The edge at t.ate is the lower edge of that code, so a run with de = 10 and ate = 13
        // covers codes 10 to 12. Minimum and maximum are taken because the edges may come in
        // either vertical order.
        float cima = std::min(linhas[t.de], linhas[t.ate]);
        float baixo = std::max(linhas[t.de], linhas[t.ate]);
        if (baixo - cima < minima) {
            const float meio = (cima + baixo) / 2.0f;
            cima = meio - minima / 2.0f;
            baixo = meio + minima / 2.0f;
        }
        d->AddRectFilled(ImVec2(colunas[t.coluna], cima), ImVec2(colunas[t.coluna + 1u], baixo), tons[t.tom - 1u]);
    }
    grafico::desempilharRecorte();
}

}  // namespace tela
