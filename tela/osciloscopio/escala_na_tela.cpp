/*
 * Converts between channel codes, values and what the screen shows, and handles zoom and zero
 * markers with the mouse. The separate strips work in the channel's unit, while the overlaid strip
 * works in codes so that channels of different scales fit together. Dragging goes on across frames
 * through arrastandoZoom and arrastandoZero in the screen settings, where -1 means none. In a
 * separate strip, the marker just starts the drag and zoomDeVolts moves the range.
 */
#include "tela/osciloscopio/escala_na_tela.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Out of range channels fall on the nearest valid one (-1 gives 0), so the arrays can be indexed
// without another check.
std::size_t indice(int canal) { return static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1)); }

bool mouseEm(const Retangulo& r) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    return r.contem(m.x, m.y);
}

}  // namespace

nucleo::Escala aplicarVdivDaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal,
                                 const nucleo::Escala& escala) {
    const double vdiv = ajustes.vdivNaTela[indice(canal)];
    // The negated test also refuses NaN. Zero gain returns early because the next line divides by
    // it.
    if (!vista.arquivo || !(vdiv > 0.0) || escala.ganho == 0.0) return escala;
    // Code at which the value is 0, kept fixed while the gain changes. With gain 0.1 and offset
    // -12.8 it is 128; 2 V/div then gives a gain of 16/255, about 0.063, and an offset of about
    // -8.03.
    const double zero = -escala.deslocamento / escala.ganho;
    nucleo::Escala nova;
    // The 255 code steps span 8 divisions. The sign is copied so an inverted channel stays
    // inverted.
    nova.ganho = std::copysign(vdiv * 8.0 / 255.0, escala.ganho);
    nova.deslocamento = -zero * nova.ganho;
    return nova;
}

nucleo::Escala escalaNaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal) {
    return aplicarVdivDaTela(vista, ajustes, canal, perfilDaVista(vista).canais[indice(canal)].escala());
}

std::pair<double, double> faixaDeCodigos(const AjustesDaTela& ajustes) {
    const ZoomDeEscala& z = ajustes.zoomComum;
    return z.ligado ? std::pair{z.minimo, z.maximo} : std::pair{0.0, 255.0};
}

std::pair<double, double> faixaDeVolts(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal) {
    const nucleo::Escala e = perfilDaVista(vista).canais[indice(canal)].escala();
    const ZoomDeEscala& z = ajustes.zoomDoCanal[indice(canal)];
    // A zoom is stored with the gain and offset it was made for. When they no longer match the
    // channel, the full range is used instead.
    if (z.valePara(e.ganho, e.deslocamento)) return {z.minimo, z.maximo};
    const double a = e.valor(0.0), b = e.valor(255.0);
    // With a negative gain, code 255 has the lower value, so the ends are put in order.
    return {std::min(a, b), std::max(a, b)};
}

double voltsPorDivisaoNaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal) {
    const auto [minimo, maximo] = faixaDeCodigos(ajustes);
    // Range in codes times volts per code, over 8 divisions: a gain of 16/255 on 0..255 gives 2
    // V/div, and a zoom to half that range gives 1.
    return std::fabs(escalaNaTela(vista, ajustes, canal).ganho) * (maximo - minimo) / 8.0;
}

void zoomDeVolts(AjustesDaTela& ajustesDaTela, bool mouseNaEscalaComum, ZoomDeEscala& zoom, double extensao,
                 double minimo, double maximo, int id, double ganho, double deslocamento) {
    const bool comum = id == kIdEscalaComum;
    const ImGuiIO& io = ImGui::GetIO();
    // Kept to tell at the end whether the wheel or the drag moved anything.
    const double min0 = minimo, max0 = maximo;
    if (grafico::sobreEixoY() || (comum && mouseNaEscalaComum)) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
        ImGui::SetTooltip("%s", comum ? "Roda: ampliar todos os canais juntos. Arrastar: subir ou descer. "
                                        "Duplo clique: volta ao normal"
                                      : "Roda: ampliar. Arrastar: subir ou descer. Duplo clique: volta ao normal");
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            zoom.ligado = false;
            ajustesDaTela.arrastandoZoom = -1;
            // Leaves before the range is stored below, which would turn the zoom on again.
            return;
        }
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) ajustesDaTela.arrastandoZoom = id;
        if (io.MouseWheel != 0.0f) {
            const double u = grafico::posicaoDoMouse().y;
            std::tie(minimo, maximo) = zoomPelaRoda(minimo, maximo, u, io.MouseWheel > 0.0f, extensao);
        }
    }
    // Outside the hover test, so the drag continues when the mouse leaves the axis. It also serves
    // the drag that a zero marker started with this id.
    if (ajustesDaTela.arrastandoZoom == id) {
        if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
            // Pixels to values: 10 px on a 400 px area showing 40 V is 1 V. Moving down raises the
            // range, which makes the wave follow the cursor; the minimum of 1 avoids dividing by
            // zero.
            const double d = (maximo - minimo) * io.MouseDelta.y / std::max(grafico::tamanhoDaArea().y, 1.0f);
            minimo += d;
            maximo += d;
        } else {
            ajustesDaTela.arrastandoZoom = -1;
        }
    }
    // Stored on change alone, so just drawing the axis doesn't turn the zoom on.
    if (minimo != min0 || maximo != max0) zoom = {true, minimo, maximo, ganho, deslocamento};
    // Besides skipping the notice when the zoom doesn't apply, this keeps the division below away
    // from an empty range.
    if (!zoom.valePara(ganho, deslocamento) || !(zoom.maximo > zoom.minimo)) return;

    const float s = escalaDaInterface();
    const std::string texto = "Escala ampliada " + nucleo::formatarNumero(extensao / (zoom.maximo - zoom.minimo), 1) +
                              "x" + (comum ? ", todos os canais" : "") + ". Duplo clique na escala volta ao normal";
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    float y = canto.y + 6.0f * s;
    if (comum) y += ImGui::GetTextLineHeight() + 6.0f * s;
    grafico::empilharRecorte();
    grafico::desenho()->AddText(ImVec2(canto.x + 0.35f * tamanho.x, y), corImGui32(corTextoFraco), texto.c_str());
    grafico::desempilharRecorte();
}

void marcadoresDeZero(const VistaDoSinal& vista, AjustesDaTela& ajustesDaTela, int canal, bool sobreposto,
                      bool registrar) {
    const std::size_t c = indice(canal);
    const float s = escalaDaInterface();
    double nivel = 0.0;
    if (sobreposto) {
        const nucleo::Escala e = escalaNaTela(vista, ajustesDaTela, canal);
        // The overlaid axis is in codes, so the marker goes to the code of 0 V plus the channel's
        // own shift. In a separate strip the level is simply 0.
        nivel = e.codigo(0.0) + ajustesDaTela.deslocamentoNaTela[c];
    }
    const grafico::Limites limites = grafico::limites();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const float h = (2.0f * s + ImGui::CalcTextSize("CH4 ↑").y) / 2.0f;
    // Keeps the whole marker inside the area. The inner maximum matters when the area is shorter
    // than the marker, since std::clamp requires the lower limit not to exceed the upper.
    const float p = std::clamp(grafico::paraPixel(0.0, nivel).y, canto.y + h, std::max(canto.y + h, canto.y + tamanho.y - h));
    // The arrow is chosen from the real level, not from the clamped position.
    const std::string rotulo = nucleo::textoCH(canal) + setaDoMarcador(nivel, limites.yMin, limites.yMax);
    const float w = ImGui::CalcTextSize(rotulo.c_str()).x + 8.0f * s;
    const Retangulo area{canto.x, canto.y, canto.x + tamanho.x, canto.y + tamanho.y};
    // The boxes registered so far are passed in when placing this one, so the order of the calls
    // affects where each marker goes.
    const float x = lugarDaCaixa(canto.x + s, p, w, h, 2.0f * s, ajustesDaTela.caixasDosZeros, area);

    const ImU32 cor = corImGui32(corDoGrafico(graficoCanal + c));
    ImDrawList* d = grafico::desenho();
    grafico::empilharRecorte();
    d->AddRectFilled(ImVec2(x, p - h), ImVec2(x + w, p + h), cor, 2.0f * s, ImDrawFlags_RoundCornersLeft);
    d->AddTriangleFilled(ImVec2(x + w, p - h), ImVec2(x + w + h, p), ImVec2(x + w, p + h), cor);
    d->AddText(ImVec2(x + 4.0f * s, p - h + s), IM_COL32(16, 20, 24, 255), rotulo.c_str());
    grafico::desempilharRecorte();
    if (!registrar) return;

    const Retangulo caixa{x, p - h, x + w + h, p + h};
    ajustesDaTela.caixasDosZeros.push_back(caixa);
    if (mouseEm(caixa) && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
        ajustesDaTela.arrastandoZero < 0) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
        ImGui::SetTooltip(sobreposto ? "CH%d: 0 V. Arraste para subir ou descer só este canal e casar as ondas.\n"
                                       "Duplo clique: volta ao lugar"
                                     : "CH%d: 0 V. Arraste para subir ou descer a escala de volts.\n"
                                       "Duplo clique: volta ao normal",
                          canal + 1);
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            if (sobreposto) {
                ajustesDaTela.deslocamentoNaTela[c] = 0.0;
            } else {
                ajustesDaTela.zoomDoCanal[c].ligado = false;
                ajustesDaTela.arrastandoZoom = -1;
            }
        } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            ajustesDaTela.arrastandoZero = canal;
            // Hands the movement to zoomDeVolts, which uses the channel as id.
            if (!sobreposto) ajustesDaTela.arrastandoZoom = canal;
        }
    }
    if (ajustesDaTela.arrastandoZero != canal) return;
    ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        ajustesDaTela.arrastandoZero = -1;
        return;
    }
    if (sobreposto) {
        // Pixels to codes: 4 px on a 510 px area showing 255 codes is 2. It is subtracted below
        // because screen y grows downwards and codes grow upwards.
        const double passo = ImGui::GetIO().MouseDelta.y * (limites.yMax - limites.yMin) / std::max(tamanho.y, 1.0f);
        ajustesDaTela.deslocamentoNaTela[c] = std::clamp(ajustesDaTela.deslocamentoNaTela[c] - passo, -255.0, 255.0);
    }
}

}  // namespace tela
