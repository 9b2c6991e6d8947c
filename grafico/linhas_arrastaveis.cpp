/*
 * Draws a line across the plot area and lets the left mouse button drag it, writing the new
 * position into the caller's value. Each call first ends, continues or starts a drag, then offers
 * the value to the fit, then draws, so the line appears where the mouse just put it. Between
 * frames the drag lives in the shared context as the held line's ID and grab offset, and it lasts
 * only while ImGui's active ID agrees.
 */
#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"
#include "grafico/primitivas.h"

namespace grafico {

namespace {

EstadoLinha linhaArrastavel(int id, double* valor, const ImVec4& cor, float espessura, FlagsLinha flags,
                            bool vertical) {
    EstadoLinha r;
    GraficoAtual* g = graficoAtual();
    if (!g || !valor) return r;
    Contexto& c = contexto();
    ImGuiContext& ig = *GImGui;
    const ImGuiIO& io = ig.IO;
    // Seeding with the graph's ID lets two graphs reuse an id. The direction is not hashed, so an
    // X and a Y line in one graph need different ids.
    const ImGuiID lid = ImHashData(&id, sizeof id, g->id);
    auto valorDoMouse = [&] { return vertical ? g->vx(io.MousePos.x) : g->vy(io.MousePos.y); };
    auto pixelDoValor = [&](double v) { return vertical ? g->px(v) : g->py(v); };

    bool segura = c.linhaSegura == lid;
    if (segura && ((flags & LinhaSemEntrada) || ig.ActiveId != lid || !io.MouseDown[0])) {
        c.linhaSegura = 0;
        // Cleared only if still ours; another widget may have taken the active ID, which is itself
        // a reason for release.
        if (ig.ActiveId == lid) ImGui::ClearActiveID();
        segura = false;
        r.solta = true;
    }
    if (segura) {
        // ImGui drops an active ID that is not kept alive during the frame.
        ImGui::KeepAliveID(lid);
        r.segura = r.sobre = true;
        // Adding the grab offset avoids a jump: a line at 10 grabbed at 10.2 stores -0.2, so
        // moving the mouse to 12.2 gives 12.
        const double novo = valorDoMouse() + c.pegaDaLinha;
        const double faixa = vertical ? g->x1 - g->x0 : g->fy1 - g->fy0;
        // Sem "movida" por arredondamento quando o mouse está parado.
        if (std::isfinite(novo) && std::fabs(novo - *valor) > faixa * 1e-9) {
            *valor = novo;
            r.movida = true;
        }
    } else if (std::isfinite(*valor)) {
        const ImVec2 m = io.MousePos;
        const float pega = std::max(ImGui::GetFontSize() * 0.25f, espessura * 0.5f);
        const bool perto = g->area.Contains(m) && std::fabs((vertical ? m.x : m.y) - pixelDoValor(*valor)) <= pega;
        // O arrasto do gráfico começado neste mesmo clique cede à linha.
        const bool livre = ig.ActiveId == 0 ||
                           (ig.ActiveId == g->id && g->estado->quadroDoArrasto == ImGui::GetFrameCount());
        const bool entradas = !(flags & LinhaSemEntrada) && !(g->flags & SemEntradas);
        // The first line to claim the mouse wins where several overlap. The hover flag is needed
        // because the graph itself may be the active item.
        if (perto && livre && entradas && c.linhaSegura == 0 && !g->linhaSobMouse &&
            ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
            r.sobre = true;
            g->linhaSobMouse = true;
            if (io.MouseClicked[0]) {
                c.linhaSegura = lid;
                c.pegaDaLinha = *valor - valorDoMouse();
                g->estado->deslocando = false;
                ImGui::SetActiveID(lid, ig.CurrentWindow);
                ImGui::FocusWindow(ig.CurrentWindow);
                r.segura = true;
            }
        }
    }
    if (r.sobre) ImGui::SetMouseCursor(vertical ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
    if (vertical && !(flags & LinhaSemAjuste) && g->eixoAutomatico && g->estado->ajustePendente) g->ajustar(*valor);

    if (!std::isfinite(*valor)) return r;
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    const Traco traco = prepararTraco(dl, espessura, ImGui::GetColorU32(cor));
    const float p = pixelDoValor(*valor);
    const float inicio = vertical ? g->area.Min.x : g->area.Min.y;
    const float fim = vertical ? g->area.Max.x : g->area.Max.y;
    // Leaving here skips only the drawing; the interaction result is still returned.
    if (p < inicio - traco.meiaLargura || p > fim + traco.meiaLargura) return r;
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    if (reservar(dl, 6, 4)) {
        if (vertical) {
            escreverSegmento(dl, ImVec2(p, g->area.Min.y), ImVec2(p, g->area.Max.y), traco);
        } else {
            escreverSegmento(dl, ImVec2(g->area.Min.x, p), ImVec2(g->area.Max.x, p), traco);
        }
    }
    dl.PopClipRect();
    return r;
}

}  // namespace

EstadoLinha linhaArrastavelX(int id, double* x, const ImVec4& cor, float espessura, FlagsLinha flags) {
    return linhaArrastavel(id, x, cor, espessura, flags, true);
}

EstadoLinha linhaArrastavelY(int id, double* y, const ImVec4& cor, float espessura, FlagsLinha flags) {
    return linhaArrastavel(id, y, cor, espessura, flags, false);
}

}  // namespace grafico
