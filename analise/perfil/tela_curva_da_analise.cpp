/*
 * Draws the average pulse curve, optionally with the last single pulse behind it and a vertical
 * line at the calombo. Axis limits, legend and channel colour come from the plan, the points from
 * the result; the checkbox state belongs to the caller.
 */
#include "analise/perfil/tela_curva_da_analise.h"

#include <vector>

#include <imgui.h>

#include "grafico/grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kAlturaDoGrafico = 220.0f;  // pixels, antes da escala da interface
constexpr float kAlfaDoPulsoSo = 0.45f;
constexpr float kEspessuraDoPulsoSo = 1.2f;
constexpr float kEspessuraDaMedia = 2.0f;
constexpr float kEspessuraDoCalombo = 1.0f;

// Os milissegundos e os valores de uma curva na grade do resultado.
void pontos(const std::vector<float>& curva, double passo, std::vector<double>& xs, std::vector<double>& ys) {
    // Resizing both vectors lets the caller reuse them for the second curve.
    xs.resize(curva.size());
    ys.resize(curva.size());
    for (std::size_t i = 0; i < curva.size(); ++i) {
        xs[i] = msDoPontoDaCurva(i, passo);
        ys[i] = curva[i];
    }
}

}  // namespace

void desenharCurvaDaAnalise(const PlanoDoPainelAnalise& p, const nucleo::ResultadoAnalise& r, bool* umPulsoSo) {
    ImGui::Checkbox(kTextoUmPulsoSo, umPulsoSo);
    const float s = escalaDaInterface();
    grafico::EixoX x{.rotulo = "ms depois do desligamento"};
    // The label points into the plan's string, so p must outlive the drawing.
    grafico::EixoY y{.min = p.limitesDaCurva.min, .max = p.limitesDaCurva.max, .rotulo = p.unidadeDoCanalA.c_str()};
    // terminarGrafico is called only when this returns true.
    if (grafico::iniciarGrafico("##curvaAnalise", ImVec2(-1.0f, kAlturaDoGrafico * s), x, y, grafico::ComLegenda)) {
        std::vector<double> xs;
        std::vector<double> ys;
        // Drawn before the average so that the thicker line ends up on top.
        if (mostraUmPulsoSo(*umPulsoSo, r.pulsosNaMedia) && !r.curvaUltima.empty()) {
            pontos(r.curvaUltima, r.passoCurva, xs, ys);
            grafico::linha("Um pulso", xs.data(), ys.data(), static_cast<int>(xs.size()),
                           {corImGui(corTexto, kAlfaDoPulsoSo), kEspessuraDoPulsoSo * s});
        }
        pontos(r.curvaMedia, r.passoCurva, xs, ys);
        grafico::linha(p.legendaDaMedia.c_str(), xs.data(), ys.data(), static_cast<int>(xs.size()),
                       {corImGui(coresDosCanais[static_cast<std::size_t>(p.canalA)]), kEspessuraDaMedia * s});
        // A negative calombo means there is no line to draw; otherwise its seconds become the
        // milliseconds of the x axis, so 0.0012 lands at 1.2.
        if (r.calombo >= 0.0) {
            const double ms = r.calombo * 1000.0;
            grafico::linhasVerticais("Calombo", &ms, 1, corImGui(corBom), kEspessuraDoCalombo * s);
        }
        grafico::terminarGrafico();
    }
    textoColoridoQuebrado(corTextoFraco, kTextoDaCurva);
}

}  // namespace tela
