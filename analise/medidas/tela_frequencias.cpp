// O espectro na tela: o gráfico sob as ondas, com a área, os rótulos dos picos e o título, e
// o corpo do grupo "Frequências" com a tabela dos picos e as notas.
#include "analise/medidas/tela_frequencias.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "nucleo/paleta.h"
#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr std::size_t kRotulosDosPicos = 4;
constexpr float kAlfaDaArea = 0.18f;

// Travels to formatarAmplitude through the axis's untyped data pointer.
struct FormatoDaAmplitude {
    bool db = false;
    std::string unidade;
};

int formatarFrequencia(double valor, char* texto, int tamanho, void*) {
    return escreverRotulo(textoDoTiqueDaFrequencia(valor), texto, tamanho);
}

// dados must point to a live FormatoDaAmplitude for as long as the graph may format labels.
int formatarAmplitude(double valor, char* texto, int tamanho, void* dados) {
    const auto& f = *static_cast<const FormatoDaAmplitude*>(dados);
    return escreverRotulo(textoDoTiqueDaAmplitude(valor, f.db, f.unidade), texto, tamanho);
}

// The clamp keeps the lookup inside the table even for a negative channel.
std::string unidadeDoCanal(const VistaDoSinal& vista, int canal) {
    return perfilDaVista(vista).canais[static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1))]
        .textoUnidade();
}

// Caixa com fundo e texto, em pixels de tela.
void caixaDeTexto(ImVec2 canto, const char* texto, const Cor& cor, float s) {
    // canto is the corner of the text, not of the box; the background grows outwards from it by 3
    // px at the sides and 1 px above and below, at scale 1.
    const ImVec2 t = ImGui::CalcTextSize(texto);
    const ImVec2 m(3.0f * s, 1.0f * s);
    grafico::desenho()->AddRectFilled(ImVec2(canto.x - m.x, canto.y - m.y),
                                      ImVec2(canto.x + t.x + m.x, canto.y + t.y + m.y),
                                      corImGui32(corFundoGrafico, 0.85f));
    grafico::desenho()->AddText(canto, corImGui32(cor), texto);
}

// Places labels greedily in the order of e.picos: an earlier peak keeps its place and a later one
// that would cover it is dropped. Dropped and out-of-view peaks do not count towards the limit of
// four.
void rotulosDosPicos(const nucleo::Espectro& e, const grafico::Limites& l, const std::string& unidade,
                     const LimitesDaAmplitude& a, bool db, const Cor& cor, float s) {
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 area = grafico::tamanhoDaArea();
    std::vector<ImVec4> ocupados;  // x0, y0, x1, y1 com a folga
    for (const nucleo::Pico& p : e.picos) {
        if (ocupados.size() >= kRotulosDosPicos) break;
        if (p.frequencia < l.xMin || p.frequencia > l.xMax) continue;
        const std::string texto = textoDaFrequencia(p.frequencia) + "  " + textoDaAmplitude(p.amplitude, unidade);
        const ImVec2 t = ImGui::CalcTextSize(texto.c_str());
        // In dB an amplitude of 0.1 sits at -20; the floor of 1e-6 keeps log10 away from zero and
        // stops at -120. The clamp on the next line then holds the label within the amplitude
        // axis.
        const double y = db ? 20.0 * std::log10(std::max(p.amplitude, 1e-6)) : p.amplitude;
        const ImVec2 ponto = grafico::paraPixel(p.frequencia, std::clamp(y, a.min, a.max));
        const float borda = 4.0f * s;
        const float x = std::clamp(ponto.x - t.x / 2.0f, canto.x + borda, canto.x + area.x - borda - t.x);
        // The label sits 4 px above its peak, but no higher than 24 px below the top of the area,
        // which leaves room for the title.
        const float topo = std::max(ponto.y - t.y - 4.0f * s, canto.y + 24.0f * s);
        // The reserved box is larger than the one caixaDeTexto paints (6 and 2 px against 3 and
        // 1), so accepted labels keep a visible gap between them.
        const ImVec4 caixa(x - 6.0f * s, topo - 2.0f * s, x + t.x + 6.0f * s, topo + t.y + 2.0f * s);
        // Two boxes overlap when they cross on both axes; the strict comparisons let boxes that
        // merely touch stay.
        const bool cobre = std::any_of(ocupados.begin(), ocupados.end(), [&](const ImVec4& o) {
            return caixa.x < o.z && o.x < caixa.z && caixa.y < o.w && o.y < caixa.w;
        });
        if (cobre) continue;
        ocupados.push_back(caixa);
        caixaDeTexto(ImVec2(x, topo), texto.c_str(), cor, s);
    }
}

}  // namespace

// Sets up the axes, opens the graph, then draws the area, the line, the peak labels and the title
// in that order, each over the one before. Without magnitudes the frame and title remain, with a
// message in the middle.
void desenharGraficoDoEspectro(const DesenhoDoEspectro& d, float largura, float altura) {
    const float s = escalaDaInterface();
    const nucleo::Espectro& e = d.resultado->espectro;
    const bool temEspectro = !e.magnitudes.empty();
    // The channel stored in the result wins over the one asked for, so unit, colour and title
    // match the data on show. A negative one means the result names no channel.
    const int canal = d.resultado->canal >= 0 ? d.resultado->canal : d.canal;
    const std::string unidade = unidadeDoCanal(*d.vista, canal);
    const Cor& cor = coresDosCanais[static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1))];

    // Has to come before the axis is handed over, since the graph gets pointers to this same
    // range.
    if (temEspectro) ajustarEixoDoEspectro(e, *d.eixo);
    const LimitesDaAmplitude a = limitesDaAmplitude(e, d.db);
    const FormatoDaAmplitude formato{d.db, unidade};
    grafico::EixoX x;
    x.inicio = &d.eixo->min;
    x.fim = &d.eixo->max;
    x.limiteInferior = 0.0;
    // A sampled signal holds frequencies only up to half its rate: 48000 samples/s give a limit of
    // 24000 Hz. Without a spectrum a fixed range of 1000 takes its place.
    x.limiteSuperior = temEspectro ? e.taxa / 2.0 : 1000.0;
    x.formatador = formatarFrequencia;
    grafico::EixoY y;
    y.min = a.min;
    y.max = a.max;
    y.formatador = formatarAmplitude;
    // The cast only fits the untyped pointer; formatarAmplitude reads through it as const. formato
    // is a local that lives past terminarGrafico.
    y.dados = const_cast<FormatoDaAmplitude*>(&formato);
    // When the graph does not open, the function leaves without calling terminarGrafico.
    if (!grafico::iniciarGrafico("##espectro", ImVec2(largura, altura), x, y)) return;
    const grafico::Limites l = grafico::limites();
    if (temEspectro) {
        // Built after the graph opens, because the visible limits and the width in pixels are read
        // from it. The two vectors belong to the caller and are reused.
        montarCurvaDoEspectro(e, l.xMin, l.xMax, grafico::tamanhoDaArea().x, d.db, *d.pontosX, *d.pontosY);
        const int n = static_cast<int>(d.pontosX->size());
        grafico::areaAte("##espf", d.pontosX->data(), d.pontosY->data(), n, a.base, corImGui(cor, kAlfaDaArea));
        grafico::linha("##esp", d.pontosX->data(), d.pontosY->data(), n, {corImGui(cor), 1.3f * s});
        rotulosDosPicos(e, l, unidade, a, d.db, cor, s);
    } else {
        const char* texto = "Sem sinal na tela para calcular";
        const ImVec2 t = ImGui::CalcTextSize(texto);
        const ImVec2 canto = grafico::cantoDaArea();
        const ImVec2 area = grafico::tamanhoDaArea();
        grafico::desenho()->AddText(ImVec2(canto.x + (area.x - t.x) / 2.0f, canto.y + (area.y - t.y) / 2.0f),
                                    corImGui32(corTextoFraco), texto);
    }
    const ImVec2 canto = grafico::cantoDaArea();
    const std::string titulo = "Frequências de " + nucleo::rotuloDoCanal(*d.vista->perfil, canal);
    caixaDeTexto(ImVec2(canto.x + 6.0f * s, canto.y + 4.0f * s), titulo.c_str(), cor, s);
    grafico::terminarGrafico();
}

// Draws the controls first, then the peak table and the notes. The unit choice is written straight
// to db, while switching the graph on or off, changing channel and refitting go out as requests.
void desenharPainelDoEspectro(const DesenhoDoEspectro& d, bool ligado, bool* db, bool saturado,
                              PedidosDoEspectro& pedidos) {
    // A copy takes the click, so the rest of this frame still follows the old state.
    bool mostrar = ligado;
    if (ImGui::Checkbox("Mostrar (Q)", &mostrar)) pedidos.alternar = true;
    if (!ligado) {
        textoColoridoQuebrado(corTextoFraco, "Mostra de que frequências a onda é feita. Ajuda a achar a origem de "
                                             "um ruído e a medir a frequência de uma ondulação.");
        return;
    }
    const nucleo::Perfil& perfil = *d.vista->perfil;
    // O canal fica com o que sobra da linha depois de V, dB e "Ver tudo"; num painel
    // estreito demais para isso, eles vão para a linha de baixo.
    const ImGuiStyle& estilo = ImGui::GetStyle();
    // Follows ImGui's own layout of a radio button: a square as high as the frame, the inner
    // spacing and the text.
    const auto larguraDoRadio = [&](const char* rotulo) {
        return ImGui::GetFrameHeight() + estilo.ItemInnerSpacing.x + ImGui::CalcTextSize(rotulo).x;
    };
    // Four items in a row leave three gaps between them.
    const float resto =
        larguraDoRadio("V") + larguraDoRadio("dB") + larguraDoBotao("Ver tudo") + 3.0f * estilo.ItemSpacing.x;
    const float avail = ImGui::GetContentRegionAvail().x;
    // The combo needs at least 100 px at scale 1. With 400 px available and 250 for the rest, it
    // gets 150 on the same line; with 300 it would get 50, so it takes the full width and the
    // others go below.
    const bool numaLinha = avail - resto >= 100.0f * escalaDaInterface();
    ImGui::SetNextItemWidth(numaLinha ? avail - resto : avail);
    // Another channel also asks for a refit, just as "Ver tudo" does.
    if (comboDeCanaisLigados("##espCanal", perfil, d.canal, &pedidos.canal)) pedidos.ajustar = true;
    if (numaLinha) ImGui::SameLine();
    if (ImGui::RadioButton("V", !*db)) *db = false;
    ImGui::SameLine();
    if (ImGui::RadioButton("dB", *db)) *db = true;
    ImGui::SameLine();
    if (ImGui::Button("Ver tudo")) pedidos.ajustar = true;

    const nucleo::Espectro& e = d.resultado->espectro;
    // The table and the notes below, which divide by e.taxa, are reached only with a spectrum.
    if (e.magnitudes.empty()) {
        textoColoridoQuebrado(corTextoFraco, "Sem sinal na tela para calcular.");
        return;
    }
    const int canal = d.resultado->canal >= 0 ? d.resultado->canal : d.canal;
    const std::string unidade = unidadeDoCanal(*d.vista, canal);
    // The headings are ordinary cells in the first row; TableNextColumn moves to a new row after
    // the third column.
    if (!e.picos.empty() && ImGui::BeginTable("##picos", 3)) {
        for (const char* cabecalho : {"Frequência", "Amplitude", "Por minuto"}) {
            ImGui::TableNextColumn();
            textoColorido(corTextoFraco, cabecalho);
        }
        for (const nucleo::Pico& p : picosPorFrequencia(e)) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(textoDaFrequencia(p.frequencia).c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(textoDaAmplitude(p.amplitude, unidade).c_str());
            ImGui::TableNextColumn();
            // Hz times 60 gives cycles per minute: 1.2 Hz shows as 72.
            textoColorido(corTextoFraco, nucleo::formatarNumero(p.frequencia * 60.0, 0).c_str());
        }
        ImGui::EndTable();
    }
    const std::string media =
        "Amplitude de pico de cada senoide. Parte contínua: " + textoDaAmplitude(e.media, unidade) + ".";
    textoColoridoQuebrado(corTextoFraco, media.c_str());
    // Points over rate is the time analysed: 10000 points at 50000 per second are 0.2 s.
    const std::string parte = "Calcula a parte que está na tela (" +
                              nucleo::formatarComPrefixo(static_cast<double>(e.pontos) / e.taxa, "s", 3).texto() +
                              "). Frequências a menos de " + nucleo::formatarCompacto(e.resolucao, "Hz") +
                              " uma da outra se juntam: mais tempo na tela separa melhor.";
    textoColoridoQuebrado(corTextoFraco, parte.c_str());
    const nucleo::TrechoHist* trecho =
        d.vista->vistaPosicionada && d.vista->historico ? d.vista->historico->trechoDe(d.vista->amostraDaVista)
                                                        : nullptr;
    // A rate below that of the trecho means the spectrum used fewer samples per second than were
    // recorded, which lowers the highest frequency: 250000 against 1000000 shows only up to 125
    // kHz. The 1 % margin ignores tiny differences between the rates.
    if (trecho && e.taxa < 0.99 * trecho->taxa) {
        textoColoridoQuebrado(corTextoFraco,
                              ("Muitas amostras: só até " + nucleo::formatarCompacto(e.taxa / 2.0, "Hz") + ".").c_str());
    }
    // Cutting the top off a wave adds harmonics, so this warning concerns the peaks listed above.
    if (saturado) {
        textoColoridoQuebrado(corAviso, "A onda passa da tela: aparecem frequências que não existem. Aumente o V/div.");
    }
}

}  // namespace tela
