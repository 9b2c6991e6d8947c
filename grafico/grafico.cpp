/*
 * Opens and closes a plot in each frame. iniciarGrafico resets the working state, picks the X
 * range, lays out the data area, applies mouse input and draws the background and axes; the
 * caller's items follow, and terminarGrafico adds the border and legend. What the items reported,
 * such as the fitted X range and the widest Y marker, is stored per plot id and takes effect in
 * the next frame.
 */
#include "grafico/grafico.h"

#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/tiques.h"

namespace grafico {

namespace {

// Espaço mínimo entre tiques, em alturas de fonte.
constexpr float kEspacoTiquesX = 5.0f;
constexpr float kEspacoTiquesY = 2.5f;

// With 40 from the previous frame, members measuring 30 and then 50 get 40 and 50; in the next
// frame both get 50, so alignment settles one frame after a change.
float medirNoGrupo(EstadoGrupo& grupo, float medida) {
    grupo.atual = std::max(grupo.atual, medida);
    return std::max(grupo.anterior, grupo.atual);
}

}  // namespace

bool iniciarGrafico(const char* id, ImVec2 tamanho, const EixoX& ex, const EixoY& ey, FlagsGrafico flags) {
    Contexto& c = contexto();
    IM_ASSERT(!c.emGrafico && "gráfico anterior sem terminarGrafico");
    // Still refuses nesting when asserts are compiled out, since there is only one current plot.
    if (c.emGrafico) return false;
    ImGuiWindow* janela = ImGui::GetCurrentWindow();
    if (janela->SkipItems) return false;
    const ImGuiID gid = janela->GetID(id);
    const Estilo& st = c.estilo;
    const ImVec2 disponivel = ImGui::GetContentRegionAvail();
    const ImVec2 tam = ImMax(ImGui::CalcItemSize(tamanho, disponivel.x, disponivel.y), st.tamanhoMinimo);
    const ImRect quadro(janela->DC.CursorPos, janela->DC.CursorPos + tam);
    ImGui::ItemSize(quadro);
    // ItemSize has already advanced the layout, so a plot scrolled out of view keeps its space.
    if (!ImGui::ItemAdd(quadro, gid)) return false;

    ImGuiContext& ig = *GImGui;
    // Forgets a held line once ImGui's active item is another one; otherwise tratarEntradas would
    // keep refusing to pan or zoom.
    if (c.linhaSegura != 0 && ig.ActiveId != c.linhaSegura) c.linhaSegura = 0;

    // Created on first use; unordered_map never moves its elements, so the pointer kept in
    // g.estado survives later insertions.
    EstadoGrafico& estado = c.graficos[gid];
    GraficoAtual& g = c.atual;
    g.id = gid;
    g.flags = flags;
    g.estado = &estado;
    g.quadro = quadro;
    // An inverted range marks that no item has reported a finite X yet.
    g.ajusteMin = HUGE_VAL;
    g.ajusteMax = -HUGE_VAL;
    g.maiorMarca = 0.0f;
    g.linhaSobMouse = false;
    g.legenda.clear();
    c.textosLegenda.clear();
    c.textoTiques.clear();

    // Both pointers are required; with only one, the axis falls back to fixed or automatic.
    const bool ligado = ex.inicio && ex.fim;
    g.eixoAutomatico = !ligado && !ex.fixo;
    if (ligado) {
        g.x0 = *ex.inicio;
        g.x1 = *ex.fim;
    } else if (ex.fixo) {
        g.x0 = ex.min;
        g.x1 = ex.max;
    } else {
        g.x0 = estado.xMin;
        g.x1 = estado.xMax;
    }
    // Repairs only the working copy; the caller's doubles are written only by user input.
    normalizar(g.x0, g.x1);
    g.y0 = ey.min;
    g.y1 = ey.max;
    normalizar(g.y0, g.y1);
    g.fy0 = g.y0;
    g.fy1 = g.y1;

    // Altura dos rótulos de X, depois os rótulos de Y (que dão a largura à esquerda).
    const float fh = ImGui::GetFontSize();
    const bool rotulosX = !(ex.flags & EixoSemRotulos);
    const bool rotulosY = !(ey.flags & EixoSemRotulos);
    // With a 13 pixel font and a margin of 4, labels plus title reserve 34 pixels.
    float alturaX = (rotulosX ? fh + st.margemRotulo.y : 0.0f) + (temTexto(ex.rotulo) ? fh + st.margemRotulo.y : 0.0f);
    if (c.grupo && !c.grupoVertical) alturaX = medirNoGrupo(*c.grupo, alturaX);
    g.area.Min.y = quadro.Min.y + st.margemGrafico.y;
    // At least one pixel high, so the scale stays positive in a tiny frame.
    g.area.Max.y = std::max(g.area.Min.y + 1.0f, quadro.Max.y - st.margemGrafico.y - alturaX);

    const double passoY = calcularTiques(g.y0, g.y1, g.area.GetHeight(), kEspacoTiquesY * fh, c.tiquesY);
    c.rotulosY.clear();
    // Markers are drawn after the layout is fixed, so their width comes from the previous frame.
    float larguraY = estado.larguraDasMarcas;
    if (rotulosY) larguraY = std::max(larguraY, formatarRotulos(c, c.tiquesY, passoY, ey.formatador, ey.dados, c.rotulosY));
    if (larguraY > 0.0f) larguraY += st.margemRotulo.x;
    if (temTexto(ey.rotulo)) larguraY += fh + st.margemRotulo.x;
    if (c.grupo && c.grupoVertical) larguraY = medirNoGrupo(*c.grupo, larguraY);
    g.area.Min.x = quadro.Min.x + st.margemGrafico.x + larguraY;
    g.area.Max.x = std::max(g.area.Min.x + 1.0f, quadro.Max.x - st.margemGrafico.x);

    c.emGrafico = true;
    // Zooming converts the mouse position through these scales, and input may then change the X
    // range, hence the second call.
    g.recalcular();
    tratarEntradas(c, g, ex, ligado);
    g.recalcular();

    // Computed after input, so ticks and labels match the range panned or zoomed in this same
    // frame.
    const double passoX = calcularTiques(g.x0, g.x1, g.area.GetWidth(), kEspacoTiquesX * fh, c.tiquesX);
    c.rotulosX.clear();
    if (rotulosX) formatarRotulos(c, c.tiquesX, passoX, ex.formatador, ex.dados, c.rotulosX);

    ImDrawList& dl = *janela->DrawList;
    dl.AddRectFilled(quadro.Min, quadro.Max, corDoEstilo(CorFundoQuadro), ImGui::GetStyle().FrameRounding);
    dl.AddRectFilled(g.area.Min, g.area.Max, corDoEstilo(CorFundoGrafico));
    desenharEixos(c, g, ex, ey, passoX, passoY);
    return true;
}

void terminarGrafico() {
    Contexto& c = contexto();
    IM_ASSERT(c.emGrafico && "terminarGrafico sem iniciarGrafico");
    if (!c.emGrafico) return;
    GraficoAtual& g = c.atual;
    ImGui::GetWindowDrawList()->AddRect(g.area.Min, g.area.Max, corDoEstilo(CorBorda));
    if (g.flags & ComLegenda) desenharLegenda(g);
    EstadoGrafico& e = *g.estado;
    // Fits only once; while no item reports a finite X, the fit stays pending for a later frame.
    if (g.eixoAutomatico && e.ajustePendente && g.ajusteMin <= g.ajusteMax) {
        e.xMin = g.ajusteMin;
        e.xMax = g.ajusteMax;
        // A single point at x = 3 gives the range 2.5 to 3.5.
        normalizar(e.xMin, e.xMax);
        e.ajustePendente = false;
    }
    e.larguraDasMarcas = g.maiorMarca;
    c.emGrafico = false;
}

}  // namespace grafico
