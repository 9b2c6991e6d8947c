// A faixa dos campos do barramento ao pé do gráfico e a dica da mensagem sob o mouse.
#include <algorithm>
#include <string>

#include "analise/medidas/barramento_plano.h"
#include "analise/medidas/barramento_textos.h"
#include "analise/medidas/tela_barramento.h"
#include "grafico/grafico.h"
#include "nucleo/tipo_analise.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// The sign is tested before the cast; a negative index would otherwise become a huge std::size_t.
bool mensagemValida(const LeituraBarramento& leitura, std::int32_t indice) {
    return indice >= 0 && static_cast<std::size_t>(indice) < leitura.mensagens.size();
}

void dicaDaMensagem(const LeituraNaTela& l, const MensagemBarramento& m) {
    const bool comPrefixo = l.tipo == nucleo::analiseCan || l.tipo == nucleo::analiseLin;
    ImGui::BeginTooltip();
    textoColorido(m.ok ? corTexto : corRuim, textoDaMensagem(m, comPrefixo).c_str());
    textoColorido(corTextoFraco, detalheDaMensagem(l.tipo, m).c_str());
    ImGui::EndTooltip();
}

}  // namespace

// escolhida is the first sample of the chosen message counted on the same base as l.inicio, not an
// index into the messages.
void desenharFaixaDoBarramento(const VistaDoSinal& vista, const LeituraNaTela& l, std::uint64_t escolhida) {
    if (!l.leitura || !analiseDeBarramento(l.tipo) || l.leitura->campos.empty()) return;
    if (!vista.vistaPosicionada || !vista.trecho) return;
    const LeituraBarramento& leitura = *l.leitura;
    const float s = escalaDaInterface();
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 area = grafico::tamanhoDaArea();
    const float esquerda = canto.x;
    const float direita = canto.x + area.x;
    // The strip is measured up from the bottom of the plot area: at scale 1 it ends 3 px above it
    // and is 17 px high, with a background 2 px taller on each side.
    const float baixo = canto.y + area.y - 3.0f * s;
    const float topo = baixo - 17.0f * s;

    ImDrawList* d = grafico::desenho();
    // Keeps fields that are partly in view from painting outside the plot. Each push needs the pop
    // after the loop, so no return may be added in between.
    grafico::empilharRecorte();
    d->AddRectFilled(ImVec2(esquerda, topo - 2.0f * s), ImVec2(direita, baixo + 2.0f * s),
                     corImGui32(corDoGrafico(graficoFundoRotulo)));
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const bool mouseNaFaixa = grafico::sobreGrafico() && mouse.y >= topo && mouse.y <= baixo;
    const ImU32 borda = corImGui32(corDoGrafico(graficoTexto), 0.25f);
    const ImU32 destaque = corImGui32(corDoGrafico(graficoAmbar));
    const float alturaDoTexto = ImGui::GetFontSize();
    // Stays -1 when no field is under the mouse, which mensagemValida rejects. If boxes overlap,
    // the last one visited wins.
    std::int32_t sobOMouse = -1;

    for (const CampoBarramento& c : leitura.campos) {
        const float x1 = grafico::paraPixel(tempoNoEixo(l, c.inicio, vista.amostraDaVista), 0.0).x;
        const float x2 = grafico::paraPixel(tempoNoEixo(l, c.fim, vista.amostraDaVista), 0.0).x;
        // Skips instead of stopping, so the loop does not depend on the order of the fields.
        if (x2 < esquerda || x1 > direita) continue;
        // A field narrower than a pixel still gets a box 1 px wide, so it does not vanish when
        // zoomed out.
        const float fimDaCaixa = std::max(x1 + 1.0f, x2);
        const float largura = fimDaCaixa - x1;
        d->AddRectFilled(ImVec2(x1, topo), ImVec2(fimDaCaixa, baixo), corImGui32(corDeRgb(corDoCampo(c))));
        // Narrow boxes go without an outline, which would cover their fill colour.
        if (largura > 4.0f) {
            // Message starts are relative to the reading: with l.inicio at 1000, a message at 250
            // matches escolhida 1250. Each field of that message gets the highlight.
            const bool daEscolhida = mensagemValida(leitura, c.mensagem) &&
                                     l.inicio + leitura.mensagens[static_cast<std::size_t>(c.mensagem)].inicio ==
                                         escolhida;
            d->AddRect(ImVec2(x1, topo), ImVec2(fimDaCaixa, baixo), daEscolhida ? destaque : borda, 0.0f, 0,
                       daEscolhida ? 2.0f * s : 1.0f);
        }
        std::string rotulo = c.texto;
        float larguraDoRotulo = ImGui::CalcTextSize(rotulo.c_str()).x;
        // Tries the full text, then the short one, then none. At scale 1 a 40 px box takes a full
        // text of up to 34 px, or a short one of up to 36 px.
        if (largura < 6.0f * s + larguraDoRotulo) {
            rotulo = rotuloCurto(c);
            larguraDoRotulo = ImGui::CalcTextSize(rotulo.c_str()).x;
        }
        if (largura >= 4.0f * s + larguraDoRotulo) {
            d->AddText(ImVec2(x1 + (largura - larguraDoRotulo) / 2.0f, topo + (17.0f * s - alturaDoTexto) / 2.0f),
                       IM_COL32_WHITE, rotulo.c_str());
        }
        if (mouseNaFaixa && mouse.x >= x1 && mouse.x <= fimDaCaixa) sobOMouse = c.mensagem;
    }
    grafico::desempilharRecorte();
    // Waits until the loop is over and the clip is popped, so a single tooltip is built for the
    // field that won.
    if (mensagemValida(leitura, sobOMouse)) dicaDaMensagem(l, leitura.mensagens[static_cast<std::size_t>(sobOMouse)]);
}

}  // namespace tela
