/*
 * Summarises the stored history and draws it as a strip that can be dragged. amostrasPorBalde
 * picks a bucket of about one pixel, envoltoria reduces each bucket to its lowest and highest
 * code, and afastarNaFaixa thins out marks that would crowd together. desenharLinhaDoTempo paints
 * data already prepared in absolute sample indices and changes none of it; a drag or a click on
 * "agora" goes back to the caller in the returned request.
 */
#include "tela/osciloscopio/linha_do_tempo.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Rounds to the nearest multiple of passo: 12.34 with a step of 0.1 gives 12.3.
double arredondar(double x, double passo) { return std::round(x / passo) * passo; }

}  // namespace

// The range is checked before indexing, so an invalid channel simply counts as off.
bool canalLigadoNoTrecho(const nucleo::TrechoHist& t, int canal) {
    return canal >= 0 && canal < nucleo::Historico::canais && t.ajustes.canais[static_cast<std::size_t>(canal)].ligado;
}

ContaDoHistorico contarHistorico(const nucleo::Historico& h) {
    ContaDoHistorico c;
    for (const nucleo::TrechoHist& t : h.trechos()) {
        // The oldest section may have lost its beginning, so only what is still stored counts.
        const std::uint64_t de = std::max(h.primeiro(), t.primeiro);
        // Written as a negation so that a NaN rate is skipped along with zero and negative ones,
        // before the division below.
        if (de >= t.fim || !(t.taxa > 0.0)) continue;
        if (t.motivo == kMotivoFotoRapida) {
            // The start is kept from the first photo and the end is overwritten by each later one,
            // so the pair spans them all, gaps included, as long as the sections come in time
            // order.
            if (c.fotos == 0) c.inicioDasFotos = t.tempoAbsoluto(de);
            c.fimDasFotos = t.tempoAbsoluto(t.fim);
            ++c.fotos;
        } else {
            // 50000 samples at a rate of 10000 per second add 5 s.
            c.segundos += static_cast<double>(t.fim - de) / t.taxa;
        }
    }
    return c;
}

std::string resumoDoHistorico(const ContaDoHistorico& c, bool vazio, bool gravacaoAberta, std::size_t disparos,
                              std::optional<double> antesDoFim) {
    if (vazio) return "Histórico vazio";
    std::string s = gravacaoAberta ? "Parte carregada: " : "Histórico: ";
    // The continuous time is left out only when there are photos and nothing else; with neither,
    // the line still shows zero seconds.
    const bool continuos = c.segundos > 0.0 || c.fotos == 0;
    if (continuos) s += nucleo::formatarCompacto(arredondar(c.segundos, 0.1), "s");
    if (c.fotos > 0) {
        if (continuos) s += " e ";
        s += std::to_string(c.fotos) + (c.fotos == 1 ? " foto rápida" : " fotos rápidas") + " em " +
             nucleo::formatarCompacto(arredondar(c.fimDasFotos - c.inicioDasFotos, 0.1), "s");
    }
    s += ", " + std::to_string(disparos) + " disparos. Arraste para voltar no tempo";
    if (antesDoFim) s += "   |   " + nucleo::formatarCompacto(arredondar(*antesDoFim, 0.001), "s") + " antes do fim";
    return s;
}

std::uint64_t amostrasPorBalde(std::uint64_t amostras, double largura) {
    // Catches NaN as well as widths below one pixel. The result is at least 1, because
    // paraCadaBalde does nothing with a bucket of 0.
    if (!(largura >= 1.0)) return std::max<std::uint64_t>(amostras, 1);
    // One million samples over 800 pixels give 1250 per bucket; 100 samples over 800 pixels give
    // 1. The test on the next line avoids converting a double too large for the integer type.
    const double porColuna = std::max(static_cast<double>(amostras) / largura, 1.0);
    return porColuna >= 9.0e18 ? amostras : static_cast<std::uint64_t>(porColuna);
}

void envoltoria(const nucleo::Historico& h, int canal, bool invertido, std::uint64_t balde,
                std::vector<ColunaDaEnvoltoria>& saida) {
    saida.clear();
    paraCadaBalde(h, canal, balde, [&](const nucleo::TrechoHist&, std::uint64_t b, std::uint64_t de, std::uint64_t ate) {
        const nucleo::MinMaxCodigo mm = h.minMax(canal, de, ate);
        // A minimum above the maximum means there is no data in the range, so the bucket leaves no
        // column.
        if (mm.minimo > mm.maximo) return;
        ColunaDaEnvoltoria c{b, mm.minimo, mm.maximo};
        // Mirroring swaps the roles: codes 100 to 140 become 115 to 155, with the new minimum
        // coming from the old maximum.
        if (invertido) c = {b, static_cast<std::uint8_t>(255 - mm.maximo), static_cast<std::uint8_t>(255 - mm.minimo)};
        saida.push_back(c);
    });
}

FaixaDaJanela faixaDaJanela(float a, float b, float x0, float x1, float minima) {
    a = std::clamp(a, x0, x1);
    b = std::clamp(b, x0, x1);
    if (b - a >= minima) return {a, b};
    // The centre is limited so that the widened rectangle stays inside the strip: in [0, 800] with
    // a minimum of 6, a window at 799 becomes 794 to 800. The strip must be at least minima wide,
    // since std::clamp needs ordered bounds.
    const float centro = std::clamp((a + b) / 2.0f, x0 + minima / 2.0f, x1 - minima / 2.0f);
    return {centro - minima / 2.0f, centro + minima / 2.0f};
}

void afastarNaFaixa(std::vector<std::uint64_t>& lista, std::uint64_t primeira, std::uint64_t amostras, double largura,
                    double pixels) {
    if (amostras == 0) {
        lista.clear();
        return;
    }
    const double porPixel = static_cast<double>(amostras) / largura;
    std::optional<std::uint64_t> anterior;
    std::erase_if(lista, [&](std::uint64_t a) {
        if (a < primeira) return true;
        // The distance is measured from the last mark kept, not the last one seen. With 10 samples
        // per pixel and a spacing of 3 pixels, marks 100, 120 and 135 leave 100 and 135. The min
        // stops the unsigned subtraction from wrapping when the list is out of order.
        if (anterior && static_cast<double>(a - std::min(a, *anterior)) < pixels * porPixel) return true;
        anterior = a;
        return false;
    });
}

// Paints the layers from back to front, so later ones cover earlier ones: envelope, limit marks,
// section edges, failures, markers and then the window.
PedidoDaLinhaDoTempo desenharLinhaDoTempo(const DadosDaLinhaDoTempo& d, float largura, float altura) {
    const float s = escalaDaInterface();
    PedidoDaLinhaDoTempo pedido;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::BeginChild("tempo", ImVec2(largura, altura), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float x0 = p.x + 16.0f * s, x1 = p.x + largura - 16.0f * s, y0 = p.y + 8.0f * s, y1 = p.y + 44.0f * s;
    const float B = std::max(x1 - x0, 1.0f);
    ImDrawList* desenho = ImGui::GetWindowDrawList();
    desenho->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), corImGui32(corFundoGrafico), 3.0f * s);
    // An empty range would make the divisor D zero, so the layers and the drag area exist only
    // when there are samples.
    if (d.primeira < d.fim) {
        const double D = static_cast<double>(d.fim - d.primeira);
        const auto x = [&](double i) { return x0 + static_cast<float>((i - static_cast<double>(d.primeira)) / D) * B; };
        desenho->PushClipRect(ImVec2(x0, y0), ImVec2(x1, y1), true);
        if (d.envoltoria) {
            const float H = (y1 - y0) - 6.0f * s;
            const ImU32 cor = corImGui32(corRgb(0x7D8891, 1.0f));
            for (const ColunaDaEnvoltoria& c : *d.envoltoria) {
                const float px = x(static_cast<double>(c.amostra));
                // Code 255 lies at the top and 0 at the bottom. The two edges have different
                // offsets, so a column stays visible when both codes are equal.
                desenho->AddRectFilled(ImVec2(px, y1 - 3.0f * s - c.maior / 255.0f * H),
                                       ImVec2(px + 1.0f, y1 - 2.0f * s - c.menor / 255.0f * H), cor);
            }
        }
        for (const std::uint64_t amostra : d.acimaDoLimite) {
            const float px = x(static_cast<double>(amostra));
            desenho->AddRectFilled(ImVec2(px - 0.5f * s, y1 - 8.0f * s), ImVec2(px + 1.5f * s, y1), corImGui32(corAviso));
        }
        for (const auto& [amostra, perdido] : d.bordas) {
            const float px = x(static_cast<double>(amostra));
            desenho->AddLine(ImVec2(px, y0), ImVec2(px, y1), corImGui32(perdido ? corRuim : corBorda),
                             (perdido ? 2.0f : 1.0f) * s);
        }
        for (const std::uint64_t amostra : d.falhas) {
            const float px = x(static_cast<double>(amostra));
            desenho->AddRectFilled(ImVec2(px - s, y0), ImVec2(px + s, y0 + 9.0f * s), corImGui32(corRuim));
        }
        for (const auto& [amostra, falha] : d.marcas) {
            const float px = x(static_cast<double>(amostra));
            const ImU32 cor = corImGui32(falha ? corRuim : corMarca);
            desenho->AddLine(ImVec2(px, y1), ImVec2(px, y0), cor, 1.5f * s);
            desenho->AddTriangleFilled(ImVec2(px, y0), ImVec2(px + 9.0f * s, y0 + 4.5f * s), ImVec2(px, y0 + 9.0f * s),
                                       cor);
        }
        desenho->PopClipRect();
        if (d.janela) {
            const FaixaDaJanela f = faixaDaJanela(x(d.janela->first), x(d.janela->second), x0, x1, 6.0f * s);
            desenho->AddRectFilled(ImVec2(f.a, y0), ImVec2(f.b, y1), corImGui32(corRgb(0x6FB3F2, 1.0f), 0.25f),
                                   2.0f * s);
            desenho->AddRect(ImVec2(f.a, y0), ImVec2(f.b, y1), corImGui32(corDestaque), 2.0f * s, 0, 1.0f);
        }
        ImGui::SetCursorScreenPos(ImVec2(x0, y0));
        ImGui::InvisibleButton("arrastar", ImVec2(B, y1 - y0));
        // The button stays active while the mouse is held, even outside the strip, hence the clamp
        // to 0..1.
        if (ImGui::IsItemActive()) pedido.arrasto = std::clamp((ImGui::GetIO().MousePos.x - x0) / B, 0.0f, 1.0f);
    }
    // Outside the test above, so the button can appear even with an empty strip.
    if (d.botaoAgora) {
        ImGui::SetCursorScreenPos(ImVec2(x1 - 70.0f * s, y1 + 3.0f * s));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10.0f * s, s));
        pedido.agora = ImGui::Button("agora", ImVec2(70.0f * s, 0.0f));
        ImGui::PopStyleVar();
    }
    // EndChild is required whatever BeginChild returned.
    ImGui::EndChild();
    ImGui::PopStyleColor();
    return pedido;
}

}  // namespace tela
