// Uma tendência na tela: a linha do título com o valor de agora, o menor, o maior, a
// média e as lacunas, e o gráfico com as faixas das lacunas, a curva reduzida por
// coluna de pixel, os pontos quando são poucos e o ponto sob o mouse, que um clique abre.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "analise/medidas/tela_tendencia.h"
#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "tela/acoes_da_tela.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

const ImVec4 kCorDaLacuna{1.0f, 0.478f, 0.4f, 0.22f};

// O que o rótulo do eixo dos valores precisa.
struct FormatoDoValor {
    std::int32_t tipo = 0;
    std::string unidade;
};

// Has the signature of the axis formatter; the last parameter is not needed because a time depends
// on nothing but its value.
int formatarTempo(double valor, char* texto, int tamanho, void*) {
    return escreverRotulo(textoSegundos(valor), texto, tamanho);
}

// dados must point to a FormatoDoValor that is still alive whenever the chart asks for a label.
int formatarValor(double valor, char* texto, int tamanho, void* dados) {
    const auto& f = *static_cast<const FormatoDoValor*>(dados);
    return escreverRotulo(textoDoEixoDaTendencia(f.tipo, valor, f.unidade), texto, tamanho);
}

// Picks the reason for an empty chart. The running calculation comes first, since points may still
// arrive; rotation is tested before the pulse types because it has a message of its own.
const char* semPontos(std::int32_t tipo, bool calculando) {
    if (calculando) return "Calculando...";
    if (tipo == nucleo::tendenciaRotacao)
        return "Nenhuma volta reconhecida. Precisa de um sensor digital e da falha da roda fônica.";
    if (nucleo::tendenciaDePulsos(tipo)) return "Nenhum pulso completo nesta parte.";
    return "Sinal curto demais.";
}

// Uma tendência com o que o seu desenho usa do canal no trecho.
struct Desenho {
    // g and t are references, so a Desenho must not outlive the call that receives both.
    const GraficoDaTendencia& g;
    const nucleo::Tendencia& t;
    double ganho = 1.0;
    std::string unidade;
    Cor cor{};
    PontosVisiveis v;
    std::vector<nucleo::Lacuna> lacunas;  // as de Tendencia::serie

    std::string texto(double valor) const { return nucleo::textoDaTendencia(t.tipo, valor, ganho, unidade); }
    // i is an index into all of t.pontos, not into the visible part. When the caller gave no
    // irParaMomento the click does nothing.
    void irPara(std::size_t i) const {
        const nucleo::PontoTendencia& p = t.pontos[i];
        if (g.acoes->irParaMomento) g.acoes->irParaMomento(*g.trecho, p.tempo, larguraDoMomento(t.tipo, p.valor));
    }
};

// id carries the ### prefix, so the value in the label can change from frame to frame without the
// button becoming another item and losing a press in progress.
void botaoDoPonto(const Desenho& d, const char* nome, const char* id, const char* dica, std::size_t i) {
    if (ImGui::Button((nome + d.texto(d.t.pontos[i].valor) + id).c_str())) d.irPara(i);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s%s", dica, textoSegundos(d.t.pontos[i].tempo).c_str());
}

void linhaDoTitulo(const Desenho& d, int indice, PedidosDaTendencia& pedidos, float s) {
    const GraficoDaTendencia& g = d.g;
    ImGui::AlignTextToFramePadding();
    if (g.negrito) ImGui::PushFont(g.negrito);
    textoColorido(d.cor, (nucleo::textoCH(d.t.canal) + " " + nucleo::nomeDaTendencia(d.t.tipo)).c_str());
    if (g.negrito) ImGui::PopFont();
    // Refers to the title just drawn, so no other item may come between the two.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", nucleo::descricaoDaTendencia(d.t.tipo));
    // pontoAtual and the indices v.menor and v.maior need at least one visible point; an empty
    // view shows only the title, and perhaps the gaps and the x.
    if (!d.v.vazio()) {
        const std::size_t agora = pontoAtual(d.t.pontos, d.v, g.tempos.aoVivo, g.tempos.agora);
        ImGui::SameLine(240.0f * s);
        ImGui::TextUnformatted(((g.tempos.aoVivo ? "Agora " : "No ponto ") + d.texto(d.t.pontos[agora].valor)).c_str());
        ImGui::SameLine(410.0f * s);
        botaoDoPonto(d, "Menor ", "###menor", "Ver a onda do menor valor, em ", d.v.menor);
        ImGui::SameLine(570.0f * s);
        botaoDoPonto(d, "Maior ", "###maior", "Ver a onda do maior valor, em ", d.v.maior);
        ImGui::SameLine(730.0f * s);
        textoColorido(corTextoFraco, ("Média " + d.texto(d.v.media)).c_str());
    }
    // Outside the block above, so gaps are reported even when they leave no point in the range.
    const std::string lacunas = textoDasLacunas(d.t.tipo, lacunasNaFaixa(d.lacunas, g.inicio, g.fim));
    if (!lacunas.empty()) {
        ImGui::SameLine(890.0f * s);
        textoColorido(corAviso, lacunas.c_str());
    }
    // The x exists only with more than one measure, so the last one cannot be taken out here. It
    // only records the index; the list is changed after all charts are drawn.
    if (g.comX) {
        const float largura = 28.0f * s;
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - largura);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, ImGui::GetStyle().FramePadding.y));
        if (ImGui::Button("x", ImVec2(largura, 0.0f))) pedidos.tirar = indice;
        ImGui::PopStyleVar();
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tirar esta medida");
    }
}

// O ponto sob o mouse com o seu anel e a sua dica; um clique (quase sem arrastar)
// abre o momento dele, ou o do mouse quando não há ponto perto.
void mouseNoGrafico(const Desenho& d, double segundosPorPixel, float s) {
    if (!grafico::sobreGrafico()) return;
    const nucleo::PontosDeTendencia& pontos = d.t.pontos;
    const grafico::Ponto mouse = grafico::posicaoDoMouse();
    // The reach is five scaled pixels turned into seconds. With 600 s across 1200 pixels, one
    // pixel is 0.5 s and the reach at scale 1 is 2.5 s.
    const std::optional<std::size_t> achado = pontoSobOMouse(pontos, d.v, mouse.x, 5.0f * s * segundosPorPixel);
    if (achado) {
        const nucleo::PontoTendencia& p = pontos[*achado];
        grafico::desenho()->AddCircle(grafico::paraPixel(p.tempo, p.valor), 5.0f * s, corImGui32(d.cor), 0, 1.5f * s);
        ImGui::SetTooltip("%s em %s", d.texto(p.valor).c_str(), textoSegundos(p.tempo).c_str());
    }
    const ImGuiIO& io = ImGui::GetIO();
    const float folga = 4.0f * s;
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const ImVec2 apertou = io.MouseClickedPos[0];
    // The press position is checked as well as the release, so a drag that began elsewhere and
    // ends over this chart does not count as a click.
    const bool comecouAqui = apertou.x >= canto.x && apertou.x <= canto.x + tamanho.x && apertou.y >= canto.y &&
                             apertou.y <= canto.y + tamanho.y;
    // ImGui keeps the largest drag distance squared, hence folga * folga: at scale 1 the mouse
    // must have stayed under 4 pixels, or 16 squared. A longer drag is left to the axis movement.
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left) || !comecouAqui ||
        io.MouseDragMaxDistanceSqr[0] >= folga * folga) {
        return;
    }
    // Near a point the jump uses that point's own time and a width derived from its value;
    // elsewhere it uses the time under the mouse and passes 0.0 as the width.
    if (achado) {
        d.irPara(*achado);
    } else if (d.g.acoes->irParaMomento) {
        d.g.acoes->irParaMomento(*d.g.trecho, mouse.x, 0.0);
    }
}

void itensDoGrafico(const Desenho& d, float s) {
    const GraficoDaTendencia& g = d.g;
    const nucleo::PontosDeTendencia& pontos = d.t.pontos;
    const float largura = grafico::tamanhoDaArea().x;
    // The lower limit of one pixel avoids a division by zero when the area has no width.
    const double segundosPorPixel = (g.fim - g.inicio) / std::max(1.0f, largura);
    for (const nucleo::Lacuna& l : d.lacunas) {
        // Keeps gaps that overlap the range: for 100 to 200, a gap from 50 to 120 is drawn and one
        // from 40 to 100, which only touches the edge, is not.
        if (l.ate > g.inicio && l.de < g.fim) grafico::faixaEmX(l.de, l.ate, kCorDaLacuna, 2.0f * s);
    }
    // Marks the time of the view, which is meaningful here only when not live and once the view
    // has been positioned.
    if (!g.tempos.aoVivo && g.vista->vistaPosicionada) {
        grafico::linhasVerticais("##agora", &g.tempos.agora, 1, corImGui(corDestaque), 1.5f * s);
    }
    // The two buffers are shared by all the charts and refilled for each one, so the curve is
    // drawn immediately after they are built.
    montarCurva(pontos, d.v, segundosPorPixel, *g.pontosX, *g.pontosY);
    grafico::linha("##l", g.pontosX->data(), g.pontosY->data(), static_cast<int>(g.pontosX->size()),
                   {corImGui(d.cor), 1.5f * s});
    // Dots appear only when there are on average more than eight scaled pixels per point: at scale
    // 1, 800 pixels take fewer than 100 points. The pushed clip keeps dots near the edge inside
    // the plot area.
    if (static_cast<float>(d.v.quantos()) < largura / (8.0f * s)) {
        grafico::empilharRecorte();
        for (std::size_t i = d.v.de; i < d.v.ate; ++i) {
            grafico::desenho()->AddCircleFilled(grafico::paraPixel(pontos[i].tempo, pontos[i].valor), 2.5f * s,
                                                corImGui32(d.cor));
        }
        grafico::desempilharRecorte();
    }
    if (d.v.vazio()) {
        const ImVec2 canto = grafico::cantoDaArea();
        grafico::desenho()->AddText(ImVec2(canto.x + 6.0f * s, canto.y + 4.0f * s), corImGui32(corTextoFraco),
                                    semPontos(d.t.tipo, g.calculando));
    }
    // Comes last so that the ring is painted over the curve and the dots.
    mouseNoGrafico(d, segundosPorPixel, s);
}

}  // namespace

// Gathers what the channel contributes (gain, unit, colour), finds the visible points, then draws
// the title row and the chart. It changes neither the trend nor the range: dragging and the x come
// out through pedidos, which is shared by all charts of the frame.
void graficoDaTendencia(const GraficoDaTendencia& g, const nucleo::Tendencia& tendencia, int indice,
                        PedidosDaTendencia& pedidos) {
    const float s = escalaDaInterface();
    // Limits the number to a valid index for the channel arrays read below.
    const int canal = std::clamp(tendencia.canal, 0, nucleo::kCanais - 1);
    Desenho d{g, tendencia};
    d.ganho = escalaDoCanal(*g.vista, *g.trecho, canal).ganho;
    d.unidade = perfilDoTrecho(*g.vista, *g.trecho).canais[static_cast<std::size_t>(canal)].textoUnidade();
    d.cor = coresDosCanais[static_cast<std::size_t>(canal)];
    // Starts no earlier than tempos.antigo, so points before it take no part in the curve, the
    // extremes or the average even when the range reaches further back.
    d.v = pontosVisiveis(tendencia.pontos, std::max(g.inicio, g.tempos.antigo), g.fim);
    d.lacunas = tendencia.serie();

    // Every trend uses the same labels, such as ##t and ###menor; the index pushed here keeps
    // their ids apart.
    ImGui::PushID(indice);
    linhaDoTitulo(d, indice, pedidos, s);

    const FaixaDeValores faixa = faixaDeValores(tendencia.tipo, tendencia.pontos, d.v, d.ganho);
    const FormatoDoValor formato{tendencia.tipo, d.unidade};
    grafico::EixoX x;
    x.fixo = true;
    x.min = g.inicio;
    x.max = g.fim;
    x.larguraMinima = menorPeriodo();
    x.larguraMaxima = maiorPeriodo(g.tempos);
    x.formatador = formatarTempo;
    x.flags = g.ultimo ? 0 : grafico::EixoSemRotulos;
    grafico::EixoY y;
    y.min = faixa.min;
    y.max = faixa.max;
    y.formatador = formatarValor;
    // The formatter only reads it; the cast is there because the axis takes a non-const pointer.
    // formato is a local of this function and so lasts until the chart is finished.
    y.dados = const_cast<FormatoDoValor*>(&formato);
    y.flags = d.v.vazio() ? grafico::EixoSemRotulos : 0;
    if (grafico::iniciarGrafico("##t", ImVec2(0.0f, g.altura), x, y)) {
        itensDoGrafico(d, s);
        const grafico::Limites l = grafico::limites();
        // The chart was given g.inicio and g.fim, so different limits mean the axis was moved. The
        // first chart to notice wins, and later ones do not overwrite its request.
        if (!pedidos.faixaMovida && (l.xMin != g.inicio || l.xMax != g.fim)) {
            pedidos.faixaMovida = true;
            pedidos.de = l.xMin;
            pedidos.ate = l.xMax;
        }
        grafico::terminarGrafico();
    }
    ImGui::PopID();
}

}  // namespace tela
