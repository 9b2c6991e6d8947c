/*
 * Draws the bar that shows a whole recording and turns clicks on it into requests. The recording
 * is reduced to one entry per pixel column, holding coverage, interruptions and the minimum and
 * maximum of the trigger channel; this reduction is kept in FaixaDaGravacao and redone when its
 * inputs change. Drawing goes from back to front: background, covered parts, signal, marks, loaded
 * stretch and current position. Time and screen position are converted by the same clamped
 * proportion throughout. Nothing is moved here: the caller receives the request and acts on it.
 */
#include "tela/gravacao/barra_da_gravacao.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "tela/gravacao/fim_da_gravacao.h"
#include "tela/gravacao/marcas_da_gravacao.h"
#include "tela/gravacao/textos_gravacao.h"
#include "tela/osciloscopio/regiao_com_fundo.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Seconds. An empty recording would have duration zero, and this floor keeps the divisions by it
// defined.
constexpr double kMenorDuracao = 1e-9;
constexpr std::uint32_t kCorDoResumo = 0x7D8891;
constexpr std::uint32_t kCorDoTrecho = 0x6FB3F2;
constexpr float kOpacidadeDoTrecho = 0.18f;

double duracaoDaBarra(const IndiceGravacao& gravacao) { return std::max(fimDaGravacao(gravacao), kMenorDuracao); }

// Coluna (fracionária) de um tempo, dentro de [0, colunas].
double colunaDoTempo(double tempo, double duracao, int colunas) {
    // Time 30 of a duration of 120 over 800 columns gives 200. Times outside the recording stick
    // to the ends. The result can equal the number of columns, so those who use it as an index
    // must limit it.
    return std::clamp(tempo / duracao * colunas, 0.0, static_cast<double>(colunas));
}

// Truncation works as rounding down here, since the columns are not negative.
int inteiro(double coluna) { return static_cast<int>(coluna); }

// Spreads the summary of one part over columns a to b. The caller makes sure the summary is not
// empty, because its size is a divisor.
void juntarResumo(FaixaDaGravacao& f, const std::vector<std::uint16_t>& resumo, double a, double b) {
    const double passo = (b - a) / static_cast<double>(resumo.size());
    // An entry narrower than one column is treated as a whole column wide, so short peaks do not
    // disappear when many entries share a pixel.
    const double largura = std::max(1.0, passo);
    const int ultima = f.colunas - 1;
    for (std::size_t i = 0; i < resumo.size(); ++i) {
        // Each entry packs the minimum in the low byte and the maximum in the high one: 0xC040
        // holds 64 and 192.
        auto menor = static_cast<std::uint8_t>(resumo[i] & 0xFFu);
        auto maior = static_cast<std::uint8_t>(resumo[i] >> 8);
        // Inverting mirrors the codes around the scale and so swaps the roles of the two: 64 and
        // 192 become 63 and 191. The old minimum is saved because it is overwritten before the
        // maximum needs it.
        if (f.invertido) {
            const std::uint8_t m = menor;
            menor = static_cast<std::uint8_t>(255 - maior);
            maior = static_cast<std::uint8_t>(255 - m);
        }
        const double esquerda = a + static_cast<double>(i) * passo;
        const int de = std::min(inteiro(esquerda), ultima);
        // With a = 10, a step of 0.25 and entry 3, the left edge is 10.75: it starts in column 10
        // and ends at the ceiling of 11.75, so columns 10 and 11 receive it.
        const int ate = std::min(inteiro(std::ceil(esquerda + largura)), f.colunas);
        // At least one column is filled, even when the entry begins at the right end of the bar.
        for (int c = de; c < std::max(ate, de + 1); ++c) {
            nucleo::MinMaxCodigo& mm = f.resumo[static_cast<std::size_t>(c)];
            // Merged and not assigned, because neighbouring entries and neighbouring parts can
            // fall in the same column.
            mm.minimo = std::min(mm.minimo, menor);
            mm.maximo = std::max(mm.maximo, maior);
        }
    }
}

// Uma coluna de pixels por coluna da faixa.
void desenharFaixa(ImDrawList* d, const FaixaDaGravacao& f, float x0, float y0, float y1, float u) {
    // The signal keeps a margin of 3 units at the top and at the bottom of the bar.
    const float h = y1 - y0 - 6.0f * u;
    const ImU32 interno = corImGui32(corFundoGrafico);
    // Neighbouring covered columns are joined into a single rectangle, which saves one draw per
    // pixel.
    for (int c = 0; c < f.colunas;) {
        if (!f.coberta[static_cast<std::size_t>(c)]) {
            ++c;
            continue;
        }
        const int inicio = c;
        while (c < f.colunas && f.coberta[static_cast<std::size_t>(c)]) ++c;
        d->AddRectFilled(ImVec2(x0 + static_cast<float>(inicio), y0), ImVec2(x0 + static_cast<float>(c), y1), interno);
    }
    const ImU32 resumo = corImGui32(corDeRgb(kCorDoResumo));
    for (int c = 0; c < f.colunas; ++c) {
        const nucleo::MinMaxCodigo& mm = f.resumo[static_cast<std::size_t>(c)];
        // A minimum above the maximum marks a column with no signal to draw.
        if (mm.minimo > mm.maximo) continue;
        const float x = x0 + static_cast<float>(c);
        // The largest code, 255, lands 3 units below the top. The lower edge is pushed down by one
        // more unit, so a flat signal, with equal minimum and maximum, still has visible height.
        d->AddRectFilled(ImVec2(x, y1 - 3.0f * u - static_cast<float>(mm.maximo) / 255.0f * h),
                         ImVec2(x + 1.0f, y1 - 2.0f * u - static_cast<float>(mm.minimo) / 255.0f * h), resumo);
    }
    // Interruptions are drawn in a separate pass so that the signal of the next columns does not
    // cover them.
    const ImU32 vermelho = corImGui32(corRuim);
    for (int c = 0; c < f.colunas; ++c) {
        if (!f.interrupcao[static_cast<std::size_t>(c)]) continue;
        const float x = x0 + static_cast<float>(c);
        d->AddLine(ImVec2(x, y0), ImVec2(x, y1), vermelho, 2.0f * u);
    }
}

// The first line is the time under the mouse. Marks within 6 units to either side on screen add a
// line each, so nearness does not depend on the length of the recording.
template <class XDoTempo>
void dicaDaFaixa(const std::vector<nucleo::MarcaAnotacao>& marcas, double tempo, float mouseX,
                 const XDoTempo& xDoTempo, float u) {
    std::string texto = textoDuracao(tempo);
    for (const nucleo::MarcaAnotacao& m : marcas) {
        if (std::abs(xDoTempo(m.tempo) - mouseX) > 6.0f * u) continue;
        texto.append("\n").append(textoDuracao(m.tempo)).append("  ");
        texto.append(m.texto.empty() ? "marca sem texto" : m.texto);
    }
    ImGui::SetTooltip("%s", texto.c_str());
}

}  // namespace

// Rebuilds the columns when the recording, its size, the width of the bar or the channel shown has
// changed; otherwise it returns at once, which makes it cheap to call on each drawing.
void atualizarFaixa(FaixaDaGravacao& f, const IndiceGravacao& gravacao, int colunas, int canal, bool invertido) {
    const double duracao = duracaoDaBarra(gravacao);
    colunas = std::max(colunas, 1);
    // The number of parts, the bytes and the duration reveal that the same folder has grown. A new
    // input that affects the columns must join both this comparison and the copies below, or the
    // bar will show old data.
    if (f.pasta == gravacao.pasta && f.partes == gravacao.partes.size() && f.bytes == gravacao.bytesDeAmostras &&
        f.fim == duracao && f.colunas == colunas && f.canal == canal && f.invertido == invertido)
        return;
    f.pasta = gravacao.pasta;
    f.partes = gravacao.partes.size();
    f.bytes = gravacao.bytesDeAmostras;
    f.fim = duracao;
    f.colunas = colunas;
    f.canal = canal;
    f.invertido = invertido;
    const auto n = static_cast<std::size_t>(colunas);
    f.coberta.assign(n, 0);
    f.interrupcao.assign(n, 0);
    f.resumo.assign(n, nucleo::MinMaxCodigo{});
    for (const ParteGravacao& parte : gravacao.partes) {
        const nucleo::Captura& c = parte.cabecalho;
        const double a = colunaDoTempo(c.parte.t0, duracao, colunas);
        // A part takes up at least one column, so a very short one in a long recording is still
        // seen.
        const double b = std::max(a + 1.0, colunaDoTempo(c.parte.t0 + static_cast<double>(c.amostras) / c.taxa,
                                                         duracao, colunas));
        // A part that starts at the very end gives a column equal to the count; with 800 columns
        // it is brought back to 799, the last valid index.
        const int de = std::min(inteiro(a), colunas - 1);
        const int ate = std::min(inteiro(std::ceil(b)), colunas);
        std::fill(f.coberta.begin() + de, f.coberta.begin() + std::max(ate, de + 1), std::uint8_t{1});
        // The part at time zero has nothing before it, so it does not count as an interruption
        // even though it continues no other.
        if (!c.parte.continua && c.parte.t0 != 0.0) f.interrupcao[static_cast<std::size_t>(de)] = 1;
        // A channel outside the range, or one without a summary, leaves the part covered but with
        // no signal drawn.
        if (canal >= 0 && canal < nucleo::kCanais && !c.parte.resumo[static_cast<std::size_t>(canal)].empty())
            juntarResumo(f, c.parte.resumo[static_cast<std::size_t>(canal)], a, b);
    }
}

// Returns at most what the user asked for in this call. The region opened here must be closed
// before returning, so the function has a single exit.
PedidoDaBarra desenharBarraDaGravacao(const DadosDaBarraDaGravacao& dados, FaixaDaGravacao* faixa,
                                      const ImVec2& tamanho) {
    PedidoDaBarra pedido;
    const float u = escalaDaInterface();
    iniciarRegiaoComFundo("gravacao", tamanho, corFundoBarra);
    const ImVec2 canto = ImGui::GetWindowPos();
    const float x0 = canto.x + 16.0f * u;
    const float x1 = canto.x + tamanho.x - 16.0f * u;
    const float y0 = canto.y + 30.0f * u;
    const float y1 = canto.y + 62.0f * u;
    const float largura = std::max(x1 - x0, 1.0f);
    const double duracao = duracaoDaBarra(*dados.gravacao);
    const auto xDoTempo = [&](double t) {
        // With one column the conversion gives a fraction from 0 to 1: time 30 of 120 becomes
        // 0.25, which is 200 pixels from x0 in a bar of 800.
        return x0 + static_cast<float>(colunaDoTempo(t, duracao, 1)) * largura;
    };
    ImDrawList* d = ImGui::GetWindowDrawList();

    ImFont* fonte = ImGui::GetFont();
    const float tamanhoDoTexto = 15.0f * u;
    const std::string titulo =
        "Gravação inteira: " + textoDuracao(duracao) + textoInterrupcoes(dados.gravacao->interrupcoes);
    d->AddText(fonte, tamanhoDoTexto, ImVec2(x0, canto.y + 7.0f * u), corImGui32(corTexto), titulo.c_str());
    const float depoisDoTitulo = x0 + fonte->CalcTextSizeA(tamanhoDoTexto, FLT_MAX, 0.0f, titulo.c_str()).x + 14.0f * u;
    const std::string onde =
        dados.carregando ? std::string("Carregando...")
                         : "Você está em " + textoDuracao(dados.atual) + ". Clique na barra para ir a outro ponto";
    d->AddText(fonte, tamanhoDoTexto, ImVec2(depoisDoTitulo, canto.y + 7.0f * u),
               corImGui32(dados.carregando ? corAviso : corTextoFraco), onde.c_str());

    // The buttons only ask for a direction; which mark comes next is decided by the caller.
    if (!dados.marcas->empty()) {
        ImGui::SetCursorScreenPos(ImVec2(x1 - 178.0f * u, canto.y + 5.0f * u));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10.0f * u, 1.0f * u));
        if (ImGui::Button("< Marca", ImVec2(84.0f * u, 0.0f))) pedido.marca = -1;
        ImGui::SameLine(0.0f, 10.0f * u);
        if (ImGui::Button("Marca >", ImVec2(84.0f * u, 0.0f))) pedido.marca = 1;
        ImGui::PopStyleVar();
    }

    // Painted under everything, so it shows through wherever no part of the recording covers the
    // bar.
    d->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), corImGui32(corFundoRuim), 3.0f * u);
    // The width in pixels is the number of columns, which is what lets desenharFaixa place one
    // column per pixel.
    atualizarFaixa(*faixa, *dados.gravacao, static_cast<int>(largura), dados.canalDoDisparo, dados.canalInvertido);
    desenharFaixa(d, *faixa, x0, y0, y1, u);

    for (const nucleo::MarcaAnotacao& m : *dados.marcas) {
        const float x = xDoTempo(m.tempo);
        const ImU32 cor = corImGui32(marcaDeFalha(m.texto) ? corRuim : corMarca);
        d->AddLine(ImVec2(x, y0), ImVec2(x, y1), cor, 1.5f * u);
        d->AddTriangleFilled(ImVec2(x, y0), ImVec2(x + 9.0f * u, y0 + 4.5f * u), ImVec2(x, y0 + 9.0f * u), cor);
    }

    const std::vector<SegmentoDeTempo>& segmentos = dados.janela->segmentos;
    if (!segmentos.empty()) {
        const SegmentoDeTempo& ultimo = segmentos.back();
        const float a = xDoTempo(segmentos.front().t0);
        // The end is the start of the last segment plus its samples over its rate. The highlight
        // is at least 3 units wide, so it can be found even when the loaded stretch is a tiny part
        // of the recording.
        const float b = std::max(xDoTempo(ultimo.t0 + static_cast<double>(ultimo.amostras) / ultimo.taxa), a + 3.0f * u);
        d->AddRectFilled(ImVec2(a, y0), ImVec2(b, y1), corImGui32(corDeRgb(kCorDoTrecho), kOpacidadeDoTrecho), 2.0f * u);
        d->AddRect(ImVec2(a, y0), ImVec2(b, y1), corImGui32(corDestaque), 2.0f * u, 0, 1.0f);
    }
    const float xAtual = xDoTempo(dados.atual);
    d->AddLine(ImVec2(xAtual, y0 - 3.0f * u), ImVec2(xAtual, y1 + 3.0f * u), corImGui32(corTexto), 2.0f * u);

    // The drawing commands take no input, so an invisible button laid over the bar receives the
    // mouse.
    ImGui::SetCursorScreenPos(ImVec2(x0, y0));
    const bool clicou = ImGui::InvisibleButton("ir", ImVec2(largura, y1 - y0));
    const float mouseX = ImGui::GetIO().MousePos.x;
    // The inverse of xDoTempo: 200 pixels into a bar of 800 with a duration of 120 gives 30. The
    // clamp keeps the time inside the recording when the mouse is beyond the ends.
    const double tempoDoMouse = std::clamp(static_cast<double>((mouseX - x0) / largura), 0.0, 1.0) * duracao;
    if (ImGui::IsItemHovered()) dicaDaFaixa(*dados.marcas, tempoDoMouse, mouseX, xDoTempo, u);
    if (clicou) pedido.irPara = tempoDoMouse;
    terminarRegiaoComFundo();
    return pedido;
}

}  // namespace tela
