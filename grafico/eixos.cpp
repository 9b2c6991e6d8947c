/*
 * Formats tick labels and draws the grid, the labels and the axis titles. formatarRotulos appends
 * text to one buffer shared by both axes and records offsets, which desenharEixos turns into
 * pointers once all formatting is done. Grid lines follow every tick, while labels are thinned out
 * so that neighbours do not touch.
 */
#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"
#include "grafico/primitivas.h"
#include "grafico/tiques.h"

namespace grafico {

namespace {

// De quantos em quantos tiques vai um rótulo para que os rótulos não se encostem.
double rotuloACada(float passoEmPixels, float medida, float folga) {
    // With ticks 30 pixels apart, a 50 pixel label and a gap of 12, 62 pixels are needed: 1 gives
    // 30, 2 gives 60, 5 gives 150, so every fifth tick is labelled.
    for (double m : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        if (m * passoEmPixels >= medida + folga) return m;
    }
    return 1000.0;
}

bool mostraRotulo(double valor, double passo, double aCada) {
    // The tick index is counted from zero, not from the first visible tick, so the same values
    // keep their labels while the axis is panned. With step 0.5 and every fifth labelled, 2.5
    // (index 5) shows and 3.0 (index 6) does not; rounding absorbs floating-point error in the
    // division.
    return std::fmod(std::fabs(std::round(valor / passo)), aCada) == 0.0;
}

}  // namespace

float formatarRotulos(Contexto& c, const std::vector<double>& valores, double passo, Formatador formatador,
                      void* dados, std::vector<RotuloTique>& rotulos) {
    rotulos.clear();
    float maior = 0.0f;
    char texto[64];
    for (double v : valores) {
        // Leaves an empty label if the formatter writes nothing.
        texto[0] = '\0';
        if (formatador) {
            formatador(v, texto, sizeof texto, dados);
        } else {
            // The default formatter receives the tick step through its data pointer.
            formatarTiquePadrao(v, texto, sizeof texto, &passo);
        }
        // Guarantees a terminator even if a formatter filled the whole buffer.
        texto[sizeof texto - 1] = '\0';
        compactarRotulo(v, texto, sizeof texto);
        RotuloTique r;
        r.valor = v;
        // Offsets rather than pointers, because a later append may reallocate the buffer.
        r.inicio = static_cast<int>(c.textoTiques.size());
        c.textoTiques.append(texto);
        r.fim = static_cast<int>(c.textoTiques.size());
        r.largura = ImGui::CalcTextSize(c.textoTiques.data() + r.inicio, c.textoTiques.data() + r.fim).x;
        maior = std::max(maior, r.largura);
        rotulos.push_back(r);
    }
    return maior;
}

void desenharEixos(Contexto& c, const GraficoAtual& g, const EixoX& ex, const EixoY& ey, double passoX,
                   double passoY) {
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    const Estilo& st = c.estilo;
    const float fh = ImGui::GetFontSize();
    const ImU32 grade = corDoEstilo(CorGrade);
    const ImU32 texto = corDoEstilo(CorTextoEixo);

    dl.PushClipRect(g.area.Min, g.area.Max, true);
    if (!(ex.flags & EixoSemGrade)) {
        for (double v : c.tiquesX) {
            // Gives all lines the same fraction of a pixel, so they look alike at any pan
            // position: 100.7 becomes 100.5.
            const float x = std::floor(g.px(v)) + 0.5f;
            dl.AddLine(ImVec2(x, g.area.Min.y), ImVec2(x, g.area.Max.y), grade);
        }
    }
    if (!(ey.flags & EixoSemGrade)) {
        for (double v : c.tiquesY) {
            const float y = std::floor(g.py(v)) + 0.5f;
            dl.AddLine(ImVec2(g.area.Min.x, y), ImVec2(g.area.Max.x, y), grade);
        }
    }
    dl.PopClipRect();

    // Labels and titles lie outside the data area, so the clip widens to the whole frame.
    dl.PushClipRect(g.quadro.Min, g.quadro.Max, true);
    const char* textos = c.textoTiques.data();
    if (!c.rotulosX.empty()) {
        float maior = 0.0f;
        for (const RotuloTique& r : c.rotulosX) maior = std::max(maior, r.largura);
        // Pixels between ticks: a step of 2 on a range of 10 across 500 pixels gives 100.
        const float passoPx = static_cast<float>(passoX * g.area.GetWidth() / (g.x1 - g.x0));
        const double aCada = rotuloACada(passoPx, maior, 2.0f * st.margemRotulo.x);
        const float y = g.area.Max.y + st.margemRotulo.y;
        for (const RotuloTique& r : c.rotulosX) {
            if (!mostraRotulo(r.valor, passoX, aCada)) continue;
            // Centred on the tick but pushed inwards at the frame's edges; if the label is wider
            // than the frame, the left edge wins.
            const float x = std::max(g.quadro.Min.x, std::min(g.px(r.valor) - r.largura * 0.5f, g.quadro.Max.x - r.largura));
            dl.AddText(ImVec2(x, y), texto, textos + r.inicio, textos + r.fim);
        }
    }
    if (!c.rotulosY.empty()) {
        const float passoPx = static_cast<float>(passoY * g.area.GetHeight() / (g.y1 - g.y0));
        // Y labels are stacked, so font height decides the spacing, not text width.
        const double aCada = rotuloACada(passoPx, fh, st.margemRotulo.y);
        for (const RotuloTique& r : c.rotulosY) {
            if (!mostraRotulo(r.valor, passoY, aCada)) continue;
            const float y = std::max(g.quadro.Min.y, std::min(g.py(r.valor) - fh * 0.5f, g.quadro.Max.y - fh));
            dl.AddText(ImVec2(g.area.Min.x - st.margemRotulo.x - r.largura, y), texto, textos + r.inicio,
                       textos + r.fim);
        }
    }
    if (temTexto(ex.rotulo)) {
        const char* fim = ImGui::FindRenderedTextEnd(ex.rotulo);
        const float largura = ImGui::CalcTextSize(ex.rotulo, fim).x;
        // Sits one line lower when tick labels are shown, matching the height iniciarGrafico
        // reserved.
        const float y = g.area.Max.y + st.margemRotulo.y + ((ex.flags & EixoSemRotulos) ? 0.0f : fh + st.margemRotulo.y);
        dl.AddText(ImVec2(g.area.GetCenter().x - largura * 0.5f, y), texto, ex.rotulo, fim);
    }
    if (temTexto(ey.rotulo)) {
        const char* fim = ImGui::FindRenderedTextEnd(ey.rotulo);
        const float largura = ImGui::CalcTextSize(ey.rotulo, fim).x;
        textoVertical(dl, ImVec2(g.quadro.Min.x + st.margemGrafico.x, g.area.GetCenter().y + largura * 0.5f), texto,
                      ey.rotulo, fim);
    }
    dl.PopClipRect();
}

}  // namespace grafico
