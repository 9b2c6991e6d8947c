// A lista dos ciclos: uma linha por ciclo, só as visíveis, com a rotação, o retrato
// sobre os mesmos graus e o que o faz diferente; e os graus embaixo.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include <imgui.h>

#include "analise/roda/regras_dos_ciclos.h"
#include "analise/roda/tela_ciclos_partes.h"
#include "analise/roda/textos_dos_ciclos.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Medidas em pixels, antes da escala da interface.
constexpr float kAlturaDaLinha = 26.0f;
constexpr float kFonte = 14.0f;
constexpr float kColunaDaRotacao = 74.0f;
constexpr float kColunaDoDetalhe = 128.0f;
// Keeps the portrait from collapsing or going negative in a narrow window; the detail text may
// then run past the row.
constexpr float kRetratoMinimo = 50.0f;
constexpr float kMargemDoRetrato = 4.0f;
// Added above and below each column, so a flat signal still shows as a stroke 1.5 px high at scale
// 1.
constexpr float kSobraDoTraco = 0.75f;
constexpr double kGrausDasGuias = 90.0;

// O que vale para todas as linhas de um quadro.
struct Linhas {
    // Must be the draw list of the "linhas" child, so it is only set after that child has begun.
    ImDrawList* desenho = nullptr;
    ImFont* fonte = nullptr;
    float s = 1.0f;
    float largura = 0.0f;  // da linha
    float altura = 0.0f;
    ColunaDoRetrato retrato;  // esquerda relativa à linha
    nucleo::FaixaDosRetratos codigos;
    bool invertido = false;
    int graus = 720;
    ImU32 corDoCanal = 0;

    float tamanhoDaFonte() const { return kFonte * s; }
    // Altura do código dentro da linha que começa em y.
    float alturaDoCodigo(double codigo, float y) const {
        // Gives 0 at codigos.baixo and 1 at codigos.alto, which therefore must differ. Screen y
        // grows downwards, so a normal channel uses 1 - f. At scale 1, with a row of 26 px and
        // margins of 4, the highest code lands at y + 4 and the lowest at y + 22; an inverted
        // channel swaps them.
        const double f = (codigo - codigos.baixo) / (codigos.alto - codigos.baixo);
        const float topo = y + kMargemDoRetrato * s;
        const float util = altura - 2.0f * kMargemDoRetrato * s;
        const double deCima = invertido ? f : 1.0 - f;
        return topo + static_cast<float>(deCima) * util;
    }
    // Centres the text vertically in the row whose top left corner is canto; x is already a screen
    // position.
    void texto(ImVec2 canto, float x, const Cor& cor, const std::string& t) const {
        const float y = canto.y + (altura - tamanhoDaFonte()) / 2.0f;
        desenho->AddText(fonte, tamanhoDaFonte(), ImVec2(x, y), corImGui32(cor), t.c_str());
    }
};

void guias(const Linhas& l, ImVec2 canto, float x0) {
    // Starts at 90 and stops before the end, so 720° gets seven lines and 360° gets three. The
    // line at 360° is stronger because it separates the two turns; a one-turn row has none of
    // these.
    for (double g = kGrausDasGuias; g < l.graus; g += kGrausDasGuias) {
        const float x = x0 + static_cast<float>(g / l.graus) * l.retrato.largura;
        const float alfa = std::fmod(g, 360.0) == 0.0 ? 0.16f : 0.05f;
        l.desenho->AddLine(ImVec2(x, canto.y), ImVec2(x, canto.y + l.altura), corImGui32(corVeu, alfa));
    }
}

// As 720 colunas, cada uma do menor ao maior código, ligadas à coluna desenhada antes.
void retrato(const Linhas& l, const nucleo::CicloMotor& c, ImVec2 canto, float x0) {
    const float w = l.retrato.largura;
    const float sobra = kSobraDoTraco * l.s;
    nucleo::MinMaxCodigo anterior;
    bool haAnterior = false;
    for (std::size_t i = 0; i < nucleo::colunasDoCiclo; ++i) {
        const nucleo::MinMaxCodigo coluna = c.faixa[i];
        // A maximum below the minimum marks a column with nothing to draw. It leaves anterior
        // alone, so the next drawn column joins the last one before the gap.
        if (coluna.maximo < coluna.minimo) continue;
        const nucleo::MinMaxCodigo t = nucleo::tracoDaColuna(coluna, haAnterior ? &anterior : nullptr);
        // Keeps the column as measured, not the joined stroke t; otherwise each extension would
        // feed the next and the trace would grow thicker along the row.
        anterior = coluna;
        haAnterior = true;
        // The right edge uses the same formula for i + 1, so neighbours meet without gaps. With x0
        // = 0 and w = 360, column 0 runs from 0 to 0 and is widened to 1, and column 1 also covers
        // 0 to 1: two columns share that pixel.
        const float xa = std::floor(x0 + static_cast<float>(i) * w / nucleo::colunasDoCiclo);
        // Uma coluna mais estreita que um pixel ainda aparece.
        const float xb = std::max(std::floor(x0 + static_cast<float>(i + 1) * w / nucleo::colunasDoCiclo), xa + 1.0f);
        const float ya = l.alturaDoCodigo(t.maximo, canto.y);
        const float yb = l.alturaDoCodigo(t.minimo, canto.y);
        // An inverted channel puts the maximum below the minimum on screen, so the two ends are
        // sorted before the margin is added.
        l.desenho->AddRectFilled(ImVec2(xa, std::min(ya, yb) - sobra), ImVec2(xb, std::max(ya, yb) + sobra),
                                 l.corDoCanal);
    }
}

// A faixa em cima da linha e o tempo sem ciclo antes dela, sobre o começo do retrato.
void intervaloAntes(const Linhas& l, const nucleo::CicloMotor& c, ImVec2 canto, float x0) {
    const float s = l.s;
    l.desenho->AddRectFilled(canto, ImVec2(canto.x + l.largura, canto.y + 2.0f * s), corImGui32(corAviso));
    const std::string t = textoDoIntervalo(c.intervaloAntes);
    const ImVec2 medida = l.fonte->CalcTextSizeA(l.tamanhoDaFonte(), FLT_MAX, 0.0f, t.c_str());
    const float x = x0 + 4.0f * s;
    const float y = canto.y + (l.altura - medida.y) / 2.0f;
    // A nearly opaque box behind the text keeps it legible over the trace already drawn there. It
    // is 8 px wider than the text, 4 on each side, before scaling.
    l.desenho->AddRectFilled(ImVec2(x, y - 2.0f * s), ImVec2(x + medida.x + 8.0f * s, y + medida.y + 2.0f * s),
                             corImGui32(corFundoGrafico, 0.8f), 3.0f * s);
    l.desenho->AddText(l.fonte, l.tamanhoDaFonte(), ImVec2(x + 4.0f * s, y), corImGui32(corAviso), t.c_str());
}

// Paints one row from back to front: tints, separator, guides, portrait, texts, gap notice and the
// outline of the cycle under the view. Changing the order would hide one under another, for
// instance the gap text under the trace.
void linha(const Linhas& l, const nucleo::CicloMotor& c, ImVec2 canto, bool sobre, bool naVista) {
    ImDrawList& d = *l.desenho;
    const float s = l.s;
    const ImVec2 fim(canto.x + l.largura, canto.y + l.altura);
    const bool diferente = c.tipo != nucleo::TipoCiclo::igual;
    if (diferente) d.AddRectFilled(canto, fim, corImGui32(corRuim, 0.16f));
    if (sobre) d.AddRectFilled(canto, fim, corImGui32(corVeu));
    d.AddLine(ImVec2(canto.x, fim.y - 0.5f), ImVec2(fim.x, fim.y - 0.5f), corImGui32(corVeu, 0.06f));

    // The column offset is relative to the row; adding canto.x gives the screen position that the
    // guides, portrait and gap notice share.
    const float x0 = canto.x + l.retrato.esquerda;
    l.texto(canto, canto.x + 8.0f * s, corTextoFraco, textoDaRotacao(c.rpm));
    guias(l, canto, x0);
    retrato(l, c, canto, x0);
    l.texto(canto, x0 + l.retrato.largura + 10.0f * s, diferente ? corRuim : corTextoFraco, detalheDoCiclo(c));
    if (c.intervaloAntes > 0.0) intervaloAntes(l, c, canto, x0);
    if (naVista) {
        d.AddRect(ImVec2(canto.x + 0.5f, canto.y + 0.5f), ImVec2(fim.x - 0.5f, fim.y - 0.5f), corImGui32(corDestaque));
    }
}

// Ao vivo no fim; senão, uma vez, com a linha pedida no meio.
void rolar(const VistaDoSinal& vista, std::size_t linhas, float altura, std::int32_t* selecionado) {
    // Height of the "linhas" child, so this has to run inside it.
    const float visivel = ImGui::GetWindowHeight();
    // Following live wins over a requested row, and the request is cleared in either case, so an
    // old one does not jump the list once following stops. Clearing it also leaves the user free
    // to scroll afterwards.
    if (vista.seguindo && vista.rodando && !vista.arquivo) {
        // With 100 rows of 26 px and 400 visible, the scroll goes to 2200. A list shorter than the
        // window would give a negative value, hence the floor at zero.
        ImGui::SetScrollY(std::max(static_cast<float>(linhas) * altura - visivel, 0.0f));
    } else if (*selecionado >= 0) {
        // The half row aims at the middle of the row: row 50 at 26 px in a 400 px window gives
        // 50.5 x 26 - 200 = 1113.
        ImGui::SetScrollY(std::max((static_cast<float>(*selecionado) + 0.5f) * altura - visivel / 2.0f, 0.0f));
    }
    *selecionado = -1;
}

}  // namespace

int listaDosCiclos(const VistaDoSinal& vista, const nucleo::ResultadoCiclos& r, int canal,
                   std::int32_t* cicloSelecionado, float altura, ColunaDoRetrato& coluna) {
    const nucleo::AnaliseCiclos& a = r.analise;
    // Filled in two steps: what does not depend on the window here, then the draw list and the
    // widths once the child is open.
    Linhas l;
    l.s = escalaDaInterface();
    l.fonte = ImGui::GetFont();
    l.altura = kAlturaDaLinha * l.s;
    l.codigos = nucleo::faixaDosRetratos(a);
    // canal indexes the profile's channels without a check, so it must be a valid channel, not the
    // -1 of the automatic choice.
    l.invertido = vista.perfil->canais[static_cast<std::size_t>(canal)].inverter;
    l.graus = a.graus;
    l.corDoCanal = corImGui32(corDoGrafico(graficoCanal + static_cast<std::size_t>(canal)));
    const bool vistaParada = vista.vistaPosicionada && !vista.seguindo;
    const int sob = nucleo::cicloSobAVista(r, vistaParada, vista.amostraDaVista);

    int clicado = -1;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoGrafico));
    ImGui::BeginChild("linhas", ImVec2(0.0f, altura), false);
    // With zero spacing each button advances exactly l.altura, the step that both the clipper and
    // rolar count on. Any spacing here would shift the rows away from the computed scroll.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    rolar(vista, a.ciclos.size(), l.altura, cicloSelecionado);
    l.desenho = ImGui::GetWindowDrawList();
    // Measured inside the child, so a vertical scrollbar is already discounted.
    l.largura = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    l.retrato.esquerda = kColunaDaRotacao * l.s;
    // At scale 1, a row of 1000 px leaves 1000 - 202 = 798 for the portrait; one of 200 would
    // leave -2 and gets the minimum of 50.
    l.retrato.largura =
        std::max(l.largura - (kColunaDaRotacao + kColunaDoDetalhe) * l.s, kRetratoMinimo * l.s);
    // The rows keep the left edge relative to themselves, but the labels are drawn outside the
    // child and need it in screen pixels.
    coluna = {ImGui::GetCursorScreenPos().x + l.retrato.esquerda, l.retrato.largura};

    ImGuiListClipper clipper;
    // Every row has the same height, so the clipper can work out the visible range and the loop
    // handles just those rows, however long the list is.
    clipper.Begin(static_cast<int>(a.ciclos.size()), l.altura);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            // Taken before the button, which moves the cursor on to the next row.
            const ImVec2 canto = ImGui::GetCursorScreenPos();
            ImGui::PushID(i);
            // The button covers the whole row and gives it click and hover; the drawing itself
            // goes straight to the draw list and takes no space.
            if (ImGui::InvisibleButton("ciclo", ImVec2(l.largura, l.altura))) clicado = i;
            const bool sobre = ImGui::IsItemHovered();
            ImGui::PopID();
            linha(l, a.ciclos[static_cast<std::size_t>(i)], canto, sobre, i == sob);
        }
    }
    clipper.End();
    ImGui::PopStyleVar();
    ImGui::EndChild();
    ImGui::PopStyleColor();
    return clicado;
}

void rotulosDosGraus(const nucleo::AnaliseCiclos& a, const ColunaDoRetrato& retrato) {
    const float s = escalaDaInterface();
    const float px = kFonte * s;
    ImFont* fonte = ImGui::GetFont();
    ImDrawList& d = *ImGui::GetWindowDrawList();
    const float y = ImGui::GetCursorScreenPos().y;
    for (const RotuloDeGraus& r : rotulosDeGraus(a.graus, a.anguloDeCorte)) {
        // Each label is centred on its fraction of the portrait: 360 of 720, with the left edge at
        // 100 and a width of 800, falls at 500. Labels at the two ends therefore stick out by half
        // their width.
        const float x = retrato.esquerda + static_cast<float>(r.graus / a.graus) * retrato.largura;
        const float w = fonte->CalcTextSizeA(px, FLT_MAX, 0.0f, r.texto.c_str()).x;
        d.AddText(fonte, px, ImVec2(x - w / 2.0f, y), corImGui32(corTextoFraco), r.texto.c_str());
    }
    // Text put directly on the draw list does not move the cursor, so the height of the labels is
    // reserved here.
    ImGui::Dummy(ImVec2(0.0f, px));
}

}  // namespace tela
