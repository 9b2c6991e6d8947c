/*
 * Draws the text laid over a graph: boxed notes at data points, boxed marks beside the y axis, and
 * the legend. Both kinds of box are sized as the text plus a margin on each side, which
 * caixaComTexto relies on when it insets the text by one margin. The legend reads entries
 * collected while the series were drawn, so it has to come after them.
 */
#include <algorithm>
#include <cmath>

#include "grafico/contexto.h"
#include "grafico/grafico.h"

namespace grafico {

namespace {

// Posição da caixa em um eixo: deslocamento > 0 depois do ponto, < 0 antes, 0 centrada.
float posicionar(float ponto, float deslocamento, float tamanho) {
    // For a point at 100 and a box 40 wide, 8 starts it at 108, -8 at 52 and 0 at 80.
    if (deslocamento > 0.0f) return ponto + deslocamento;
    if (deslocamento < 0.0f) return ponto + deslocamento - tamanho;
    return ponto - tamanho * 0.5f;
}

// The lower limit is applied last, so it wins when the box is larger than the area and maximo
// falls below minimo: prender(50, 10, 5) gives 10.
float prender(float v, float minimo, float maximo) { return std::max(minimo, std::min(v, maximo)); }

void caixaComTexto(ImDrawList& dl, ImVec2 canto, ImVec2 tamanho, const ImVec4& fundo, const char* texto) {
    dl.AddRectFilled(canto, canto + tamanho, ImGui::GetColorU32(fundo));
    dl.AddText(canto + contexto().estilo.margemAnotacao, corDeContraste(fundo), texto);
}

}  // namespace

void anotacao(double x, double y, const ImVec4& fundo, ImVec2 deslocamento, const char* texto) {
    GraficoAtual* g = graficoAtual();
    if (!g || !texto || !std::isfinite(x) || !std::isfinite(y)) return;
    const ImVec2 tamanho = ImGui::CalcTextSize(texto) + contexto().estilo.margemAnotacao * 2.0f;
    ImVec2 canto(posicionar(g->px(x), deslocamento.x, tamanho.x), posicionar(g->py(y), deslocamento.y, tamanho.y));
    // A point outside the area is not dropped; its note is held at the nearest border.
    canto.x = prender(canto.x, g->area.Min.x, g->area.Max.x - tamanho.x);
    canto.y = prender(canto.y, g->area.Min.y, g->area.Max.y - tamanho.y);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g->area.Min, g->area.Max, true);
    caixaComTexto(dl, canto, tamanho, fundo, texto);
    dl.PopClipRect();
}

void marcaNoEixoY(double y, const ImVec4& fundo, const char* texto) {
    GraficoAtual* g = graficoAtual();
    if (!g || !texto || !std::isfinite(y)) return;
    const ImVec2 tamanho = ImGui::CalcTextSize(texto) + contexto().estilo.margemAnotacao * 2.0f;
    // Recorded before the visibility test, so marks out of range also count towards the widest.
    g->maiorMarca = std::max(g->maiorMarca, tamanho.x);
    const float p = g->py(y);
    if (p < g->area.Min.y || p > g->area.Max.y) return;
    const ImVec2 canto(g->area.Min.x - tamanho.x, prender(p - tamanho.y * 0.5f, g->area.Min.y, g->area.Max.y - tamanho.y));
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    // Clips to the whole frame because the box sits left of the plot area and would vanish under
    // the area's own clip.
    dl.PushClipRect(g->quadro.Min, g->quadro.Max, true);
    caixaComTexto(dl, canto, tamanho, fundo, texto);
    dl.PopClipRect();
}

void desenharLegenda(const GraficoAtual& g) {
    if (g.legenda.empty()) return;
    const Contexto& c = contexto();
    const ImVec2 margem = c.estilo.margemLegenda;
    const float fh = ImGui::GetFontSize();
    const char* textos = c.textosLegenda.data();
    float maior = 0.0f;
    for (const EntradaLegenda& e : g.legenda) {
        maior = std::max(maior, ImGui::CalcTextSize(textos + e.inicio, textos + e.fim).x);
    }
    const float entreLinhas = margem.y * 0.5f;
    const int n = static_cast<int>(g.legenda.size());
    // Margin, swatch column, half-margin gap, text, margin. With margins (8, 6), font 16, widest
    // text 50 and 3 entries, this gives 86 by 66.
    const ImVec2 tamanho(margem.x * 2.0f + fh + margem.x * 0.5f + maior,
                         margem.y * 2.0f + n * fh + (n - 1) * entreLinhas);
    const ImVec2 canto(g.area.Max.x - margem.x - tamanho.x, g.area.Min.y + margem.y);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.PushClipRect(g.area.Min, g.area.Max, true);
    ImVec4 fundo = c.estilo.cores[CorFundoGrafico];
    fundo.w *= 0.85f;
    dl.AddRectFilled(canto, canto + tamanho, ImGui::GetColorU32(fundo));
    dl.AddRect(canto, canto + tamanho, corDoEstilo(CorBorda));
    float y = canto.y + margem.y;
    const float lado = fh * 0.8f;
    for (const EntradaLegenda& e : g.legenda) {
        // Centres the smaller swatch in its row: with font 16 the side is 12.8 and the offset 1.6.
        const ImVec2 amostra(canto.x + margem.x, y + (fh - lado) * 0.5f);
        dl.AddRectFilled(amostra, amostra + ImVec2(lado, lado), e.cor);
        dl.AddText(ImVec2(canto.x + margem.x + fh + margem.x * 0.5f, y), ImGui::GetColorU32(ImGuiCol_Text),
                   textos + e.inicio, textos + e.fim);
        y += fh + entreLinhas;
    }
    dl.PopClipRect();
}

}  // namespace grafico
