/*
 * Holds small pieces of screen arithmetic for the oscilloscope: resetting the view, wheel zoom,
 * label placement and off-screen arrows.
 */
#include "tela/osciloscopio/ajustes_da_tela.h"

#include <algorithm>

namespace tela {

void AjustesDaTela::limpar(bool tambemOcultos) {
    zoomDoCanal = {};
    zoomComum = {};
    deslocamentoNaTela = {};
    vdivNaTela = {};
    if (tambemOcultos) canalOculto = {};
}

std::pair<double, double> zoomPelaRoda(double minimo, double maximo, double u, bool paraCima, double extensao) {
    const double velha = maximo - minimo;
    const double nova = std::clamp(velha * (paraCima ? 0.8 : 1.25), extensao / 5000.0, extensao * 50.0);
    if (!(velha > 0.0)) return {minimo, maximo};
    const double w = nova / velha;
    // Scaling both distances from u keeps that point still under the zoom: 0 to 10 with u = 2 and
    // a factor of 0.8 becomes 0.4 to 8.4.
    return {u - (u - minimo) * w, u + (maximo - u) * w};
}

float lugarDaCaixa(float x, float p, float w, float h, float folga, const std::vector<Retangulo>& caixas,
                   const Retangulo& area) {
    // Repeats until a full pass moves nothing, because a shift to the right can land on a box
    // already checked.
    for (bool moveu = true; moveu;) {
        moveu = false;
        for (const Retangulo& c : caixas) {
            if (!area.contem(c.x0, c.y0)) continue;
            // p is the vertical centre and h half the height; boxes that only touch do not count
            // as covered.
            const bool cobre = x < c.x1 && x + w > c.x0 && p - h < c.y1 && p + h > c.y0;
            if (cobre) {
                x = c.x1 + folga;
                moveu = true;
            }
        }
    }
    return x;
}

const char* setaDoMarcador(double nivel, double minimo, double maximo) {
    if (nivel > maximo) return " ↑";
    if (nivel < minimo) return " ↓";
    return "";
}

}  // namespace tela
