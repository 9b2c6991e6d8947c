/*
 * Draws the angle scale over the current plot: degree lines with labels at the bottom, cylinder
 * triangles with labels at the top, and two draggable manual marks. comecarDesenhoDosGraus runs
 * first for each plot; from the number of marks it decides whether labels fit and resets where the
 * last ones ended. Each mark then reads and advances those ends in the shared DesenhoDosGraus. The
 * overlap test only looks to the left, so marks must arrive in increasing time.
 */
#include "analise/roda/tela_graus.h"

#include <cmath>

#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/linhas_do_grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kPixelsPorRotulo = 7.0f;
constexpr float kTamanhoDoRotulo = 14.0f;
constexpr float kFolgaEntreRotulos = 8.0f;

// Um texto numa caixinha do fundo dos rótulos, com o canto superior esquerdo dado.
void rotuloNaCaixa(ImVec2 canto, const std::string& texto, ImU32 cor, float ui) {
    ImFont* fonte = ImGui::GetFont();
    // The huge wrap width keeps the text on one line, so the box matches what AddText draws.
    const ImVec2 t = fonte->CalcTextSizeA(kTamanhoDoRotulo * ui, 1e9f, 0.0f, texto.c_str());
    const float folga = 2.0f * ui;
    ImDrawList* d = grafico::desenho();
    d->AddRectFilled({canto.x - folga, canto.y - folga}, {canto.x + t.x + folga, canto.y + t.y + folga},
                     corImGui32(corDoGrafico(graficoFundoRotulo), 0.85f), 2.0f * ui);
    d->AddText(fonte, kTamanhoDoRotulo * ui, canto, cor, texto.c_str());
}

float larguraDoTexto(const std::string& texto, float ui) {
    return ImGui::GetFont()->CalcTextSizeA(kTamanhoDoRotulo * ui, 1e9f, 0.0f, texto.c_str()).x;
}

}  // namespace

void comecarDesenhoDosGraus(DesenhoDosGraus& d, std::size_t marcas) {
    // The more marks, the wider the plot must be: at scale 1, 73 marks need more than 511 px.
    d.cabem = grafico::tamanhoDaArea().x > kPixelsPorRotulo * escalaDaInterface() * static_cast<float>(marcas);
    // Far to the left of any pixel in the plot, so the first label of each kind passes the overlap
    // test.
    d.fimDoRotulo = -1e9f;
    d.fimDoRotuloDoCilindro = -1e9f;
}

void desenharMarcaDeGrau(const nucleo::MarcaDeGrau& m, DesenhoDosGraus& d) {
    // Times are compared with a tolerance of one millionth of the cycle, 0.04 µs for a cycle of 40
    // ms, because rounding can keep them from being equal. A match makes the label read the full
    // cycle, such as 720°, instead of the mark's own angle.
    const bool noFim = d.fimForte && std::abs(m.tempo - d.fimDoCiclo) <= 1e-6 * d.comprimentoDoCiclo;
    const bool forte = m.angulo < 1e-6 || noFim;
    // When labels do not fit, the weak marks are dropped altogether; the strong ones keep their
    // line but get no label.
    if (!forte && !d.cabem) return;
    const float ui = escalaDaInterface();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const float x = grafico::paraPixel(m.tempo, 0.0).x;
    grafico::empilharRecorte();
    grafico::desenho()->AddLine({x, canto.y}, {x, canto.y + tamanho.y}, corImGui32(d.cor, forte ? 0.9f : 0.35f),
                                (forte ? 1.6f : 1.0f) * ui);
    if (d.comRotulos && d.cabem) {
        const std::string texto = nucleo::textoEmGraus(noFim ? d.ciclo : m.angulo, d.decimais);
        const float x0 = x + 3.0f * ui;
        // At scale 1, a mark at x = 100 with a text 30 px wide starts at 103 and reserves up to
        // 141. A label that would start earlier is skipped without moving that limit, so the next
        // mark gets its chance.
        if (x0 >= d.fimDoRotulo) {
            const ImU32 cor = forte ? corImGui32(corDoGrafico(graficoTexto)) : corImGui32(d.cor);
            rotuloNaCaixa({x0, canto.y + tamanho.y - 21.0f * ui}, texto, cor, ui);
            d.fimDoRotulo = x0 + larguraDoTexto(texto, ui) + kFolgaEntreRotulos * ui;
        }
    }
    grafico::desempilharRecorte();
}

void desenharMarcaDeCilindro(const nucleo::MarcaDeCilindro& m, DesenhoDosGraus& d) {
    const float ui = escalaDaInterface();
    const ImVec2 canto = grafico::cantoDaArea();
    const float x = grafico::paraPixel(m.tempo, 0.0).x;
    const float meia = 5.0f * ui;
    const float altura = 7.0f * ui;
    grafico::empilharRecorte();
    // The tip points down at the exact instant of the mark. The triangle is drawn even when its
    // label is skipped below.
    grafico::desenho()->AddTriangleFilled({x - meia, canto.y}, {x + meia, canto.y}, {x, canto.y + altura},
                                          corImGui32(d.corDosCilindros));
    const std::string texto = "Cil. " + m.rotulo;
    const float largura = larguraDoTexto(texto, ui);
    const float x0 = x - largura / 2.0f;
    // This limit is separate from that of the degree labels, which sit at the other edge of the
    // plot and cannot collide with these.
    if (x0 >= d.fimDoRotuloDoCilindro) {
        rotuloNaCaixa({x0, canto.y + altura + 3.0f * ui}, texto, corImGui32(d.corDoRotuloDoCilindro), ui);
        d.fimDoRotuloDoCilindro = x0 + largura + kFolgaEntreRotulos * ui;
    }
    grafico::desempilharRecorte();
}

void marcasManuaisDeGraus(double* inicio, double* fim, const Cor& cor, const Cor& corDaNota, bool comRotulos) {
    const float ui = escalaDaInterface();
    grafico::linhaArrastavelX(kIdMarcaGrausInicio, inicio, corImGui(cor), 2.0f * ui, grafico::LinhaSemAjuste);
    grafico::linhaArrastavelX(kIdMarcaGrausFim, fim, corImGui(cor), 2.0f * ui, grafico::LinhaSemAjuste);
    // The lines come before this test, so they remain draggable when the notes are off; the notes
    // then read the positions after any drag.
    if (!comRotulos) return;
    const double topo = grafico::limites().yMax;
    grafico::anotacao(*inicio, topo, corImGui(corDaNota), {0.0f, -10.0f * ui}, "início");
    grafico::anotacao(*fim, topo, corImGui(corDaNota), {0.0f, -10.0f * ui}, "fim");
}

}  // namespace tela
