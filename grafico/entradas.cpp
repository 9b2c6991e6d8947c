#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"

namespace grafico {

namespace {

// Prende [a, b] dentro dos limites do eixo sem mudar a largura (ou ocupa os limites todos).
void restringir(double& a, double& b, const EixoX& e) {
    const double lo = e.limiteInferior, hi = e.limiteSuperior;
    if (!(lo < hi)) return;
    const double largura = b - a;
    if (largura >= hi - lo) {
        if (std::isfinite(lo) && std::isfinite(hi)) {
            a = lo;
            b = hi;
        }
        return;
    }
    if (a < lo) {
        a = lo;
        b = lo + largura;
    } else if (b > hi) {
        b = hi;
        a = hi - largura;
    }
}

}  // namespace

void tratarEntradas(Contexto& c, GraficoAtual& g, const EixoX& ex, bool ligado) {
    ImGuiContext& ig = *GImGui;
    ImGuiIO& io = ig.IO;
    EstadoGrafico& e = *g.estado;
    // A moldura toda toma o mouse (um clique nela não arrasta a janela); deslocamento e
    // zoom só começam na área dos dados e na faixa dos rótulos de X.
    const bool sobreQuadro = ImGui::ItemHoverable(g.quadro, g.id);
    if (sobreQuadro) ImGui::SetItemAllowOverlap();
    const ImRect zona(g.area.Min, ImVec2(g.area.Max.x, g.quadro.Max.y));
    const bool sobre = sobreQuadro && zona.Contains(io.MousePos);
    double a = g.x0, b = g.x1;
    bool mudou = false;
    if (e.deslocando) {
        if (ig.ActiveId != g.id || !io.MouseDown[0]) {
            e.deslocando = false;
            if (ig.ActiveId == g.id) ImGui::ClearActiveID();
        } else {
            ImGui::KeepAliveID(g.id);
        }
        if (e.deslocando && io.MouseDelta.x != 0.0f) {
            const double d = -static_cast<double>(io.MouseDelta.x) * (b - a) / g.area.GetWidth();
            a += d;
            b += d;
            restringir(a, b, ex);
            mudou = true;
        }
    }
    if (!(g.flags & SemEntradas) && sobre && c.linhaSegura == 0) {
        ImGui::SetItemUsingMouseWheel();
        if (io.MouseClicked[0] && !e.deslocando) {
            e.deslocando = true;
            e.quadroDoArrasto = ImGui::GetFrameCount();
            ImGui::SetActiveID(g.id, ig.CurrentWindow);
            ImGui::FocusWindow(ig.CurrentWindow);
        }
        if (io.MouseWheel != 0.0f) {
            const double largura = b - a;
            const double fator = std::pow(1.0 + c.estilo.taxaZoom, -static_cast<double>(io.MouseWheel));
            double nova = largura * fator;
            // Ampliar nunca alarga e reduzir nunca estreita, mesmo fora dos limites.
            if (fator < 1.0) {
                nova = std::max(nova, std::min(ex.larguraMinima, largura));
            } else {
                nova = std::min(nova, std::max(ex.larguraMaxima, largura));
            }
            if (nova != largura && std::isfinite(nova) && nova > 0.0) {
                const double u = g.vx(io.MousePos.x);
                const double k = nova / largura;
                a = u - (u - a) * k;
                b = u + (b - u) * k;
                restringir(a, b, ex);
                mudou = true;
            }
        }
    }
    if (!mudou) return;
    g.x0 = a;
    g.x1 = b;
    if (ligado) {
        *ex.inicio = a;
        *ex.fim = b;
    } else if (g.eixoAutomatico) {
        e.xMin = a;
        e.xMax = b;
    }
}

}  // namespace grafico
