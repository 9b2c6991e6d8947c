/*
 * Draws the colour rows of the preferences tab, each with a colour button, a label and a reset
 * button that write through the pointer held by the setting. Channel and ruler rows also show two
 * samples, one per theme; their colours are signed, with a negative value for the theme's own
 * colour and 0xRRGGBB otherwise. The annotation instead uses ImGui's packed colour with alpha. The
 * ruler rows replace the global chart palette for a moment to learn the colour under each theme.
 */
#include <imgui.h>

#include <array>

#include "configuracoes/item_regua.h"
#include "configuracoes/tela_preferencias_partes.h"
#include "configuracoes/tela_textos_config.h"

namespace tela {

namespace {

// Reduces the colour editor to its swatch. ImGui's own tooltip is turned off because dicaDoItem
// supplies one.
constexpr ImGuiColorEditFlags kBotaoDeCor =
    ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_NoTooltip;
constexpr const char* kNoTemaEscuro = "No tema escuro";
constexpr const char* kNoTemaClaro = "No tema claro (mais escura, para ler no branco)";
constexpr float kLarguraDaAmostra = 70.0f;

// Enquanto vive, a paleta dos gráficos em vigor é a dada.
class PaletaTrocada {
public:
    // Keeps only the address, so the palette must outlive the object. The destructor restores the
    // previous pointer on every way out of the scope, and nested swaps undo themselves in reverse
    // order.
    explicit PaletaTrocada(PaletaGrafico& paleta) : antes_(paletaGrafico) { paletaGrafico = &paleta; }
    ~PaletaTrocada() { paletaGrafico = antes_; }
    // A copy would restore the pointer a second time, possibly over a later swap.
    PaletaTrocada(const PaletaTrocada&) = delete;
    PaletaTrocada& operator=(const PaletaTrocada&) = delete;

private:
    PaletaGrafico* antes_;
};

enum class Traco { pulso, vertical, horizontal };

// Uma amostra: o fundo do gráfico do tema, a borda e o traço de 2 pixels na cor dada.
void amostra(const Cor& fundo, const Cor& cor, Traco traco, const char* dica) {
    const float s = escalaDaInterface();
    const ImVec2 a = ImGui::GetCursorScreenPos();
    const ImVec2 tamanho(kLarguraDaAmostra * s, ImGui::GetFrameHeight());
    const ImVec2 b(a.x + tamanho.x, a.y + tamanho.y);
    // The corner is read before this call, which moves the cursor. The item must also exist before
    // the hint, which refers to the last item; the shapes below create none.
    ImGui::Dummy(tamanho);
    dicaDoItem(dica);
    ImDrawList* d = ImGui::GetWindowDrawList();
    d->AddRectFilled(a, b, corImGui32(fundo), 3.0f * s);
    d->AddRect(a, b, corImGui32(corBordaForte), 3.0f * s);
    const ImU32 linha = corImGui32(cor);
    const float meioX = 0.5f * (a.x + b.x);
    const float meioY = 0.5f * (a.y + b.y);
    switch (traco) {
        case Traco::vertical:
            d->AddLine(ImVec2(meioX, a.y + 3.0f * s), ImVec2(meioX, b.y - 3.0f * s), linha, 2.0f * s);
            break;
        case Traco::horizontal:
            d->AddLine(ImVec2(a.x + 6.0f * s, meioY), ImVec2(b.x - 6.0f * s, meioY), linha, 2.0f * s);
            break;
        case Traco::pulso: {
            // Screen y grows downwards, so the low level has the larger y. With s at 1 and a
            // height of 20, the levels sit at 14 and 6 from the top; the width of 70 leaves w at
            // 58, and the pulse rises at 23.4 and falls at 46.6.
            const float baixo = b.y - 0.3f * tamanho.y;
            const float alto = a.y + 0.3f * tamanho.y;
            const float x0 = a.x + 6.0f * s;
            const float x1 = b.x - 6.0f * s;
            const float w = x1 - x0;
            // Each vertical edge comes from repeating one x at both levels.
            const std::array<ImVec2, 6> pontos{
                ImVec2(x0, baixo),           ImVec2(x0 + 0.3f * w, baixo), ImVec2(x0 + 0.3f * w, alto),
                ImVec2(x0 + 0.7f * w, alto), ImVec2(x0 + 0.7f * w, baixo), ImVec2(x1, baixo)};
            d->AddPolyline(pontos.data(), static_cast<int>(pontos.size()), linha, ImDrawFlags_None, 2.0f * s);
            break;
        }
    }
}

// As duas amostras, escura e clara, 6 pixels uma da outra.
void duasAmostras(const Cor& escura, const Cor& clara, Traco traco) {
    // Each sample takes its background from its own palette, so the pair looks the same whichever
    // theme is in use.
    amostra(paletaGraficoEscura[graficoFundo], escura, traco, kNoTemaEscuro);
    ImGui::SameLine(0.0f, 6.0f * escalaDaInterface());
    amostra(paletaGraficoClara[graficoFundo], clara, traco, kNoTemaClaro);
}

// O botão de cor (sem alfa) na cor mostrada; escolher grava 0xRRGGBB.
void botaoDeCor(const Cor& mostrada, std::int32_t& cor, const char* dica) {
    float rgb[3] = {mostrada.r, mostrada.g, mostrada.b};
    // Written only when the user changes something; merely showing a theme colour does not turn a
    // negative value into a fixed one. The hidden name is the same in every row, so callers must
    // push an id first.
    if (ImGui::ColorEdit3("##cor", rgb, kBotaoDeCor)) cor = rgbDaCor({rgb[0], rgb[1], rgb[2], 1.0f});
    dicaDoItem(dica);
}

// "Padrão", desligado enquanto a cor é a do tema.
void botaoPadrao(std::int32_t& cor) {
    ImGui::SameLine(0.0f, 10.0f * escalaDaInterface());
    ImGui::BeginDisabled(cor < 0);
    if (ImGui::Button("Padrão")) cor = -1;
    // A disabled item normally reports no hover; the flag keeps the hint available while the
    // button is greyed out.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("Volta à cor que vem com o programa");
    ImGui::EndDisabled();
}

void avisoNaLinha(const std::string& aviso) {
    if (aviso.empty()) return;
    ImGui::SameLine(0.0f, 10.0f * escalaDaInterface());
    textoColorido(corAviso, aviso.c_str());
}

}  // namespace

void linhasDosCanais(const std::vector<AjusteGuardado>& ajustes) {
    std::array<std::int32_t*, 4> cores{};
    std::array<Cor, 4> emVigor{};
    for (std::size_t n = 0; n < cores.size(); ++n) {
        const AjusteGuardado* a = ajusteDaChave(ajustes, "pref_cor_ch" + std::to_string(n + 1));
        // The warning further down needs all four colours, so one missing key leaves out the whole
        // block instead of a single row.
        if (!a) return;
        cores[n] = &valorDe<std::int32_t>(*a);
    }
    for (std::size_t n = 0; n < cores.size(); ++n) {
        const int canal = static_cast<int>(n);
        // Separates the names of the colour and reset buttons, which repeat in every row.
        ImGui::PushID(canal);
        // Rebuilt for each row because the buttons of an earlier row may have changed a colour in
        // this same frame. A change made in the current row reaches its samples and warning on the
        // next frame.
        for (std::size_t m = 0; m < cores.size(); ++m) emVigor[m] = coresDoCanal(static_cast<int>(m), *cores[m]).escura;
        const CoresDoCanal doCanal = coresDoCanal(canal, *cores[n]);
        const std::string dica = "Clique para escolher a cor do CH" + std::to_string(n + 1) +
                                 " (quadro de cores, números ou código #RRGGBB)";
        botaoDeCor(doCanal.escura, *cores[n], dica.c_str());
        ImGui::SameLine();
        ImGui::Text("CH%d", canal + 1);
        ImGui::SameLine(0.0f, 16.0f * escalaDaInterface());
        duasAmostras(doCanal.escura, doCanal.clara, Traco::pulso);
        botaoPadrao(*cores[n]);
        avisoNaLinha(avisoDaCorDoCanal(canal, emVigor));
        ImGui::PopID();
    }
}

void linhasDasReguas(const VistaDasPreferencias& vista) {
    const float s = escalaDaInterface();
    for (int i = 0; i < static_cast<int>(kItensRegua); ++i) {
        const ItemRegua& item = itemRegua(i);
        const AjusteGuardado* a = ajusteDaChave(*vista.ajustes, "pref_cor_regua_" + std::string(item.chave));
        // These rows do not depend on one another, so a missing key skips just this one.
        if (!a) continue;
        std::int32_t& cor = valorDe<std::int32_t>(*a);
        // The offset keeps these ids apart from the channels' 0 to 3, as both blocks are drawn in
        // the same window.
        ImGui::PushID(i + 100);
        // Kept so that the samples start in one column, 330 scaled pixels further on, whatever the
        // length of the label.
        const float inicio = ImGui::GetCursorPosX();
        Cor etiqueta{};
        Cor escura{};
        Cor clara{};
        {
            // corRegua answers for the palette in force, so each swap lasts just for its calls and
            // ends with the block, before anything is drawn.
            const PaletaTrocada tema(paletaGraficoEscura);
            etiqueta = vista.corRegua(i, true);
            escura = vista.corRegua(i, false);
        }
        {
            const PaletaTrocada tema(paletaGraficoClara);
            clara = vista.corRegua(i, false);
        }
        botaoDeCor(etiqueta, cor, "Clique para escolher a cor (quadro de cores, números ou código #RRGGBB)");
        ImGui::SameLine();
        // The label is a view, so its end is given explicitly instead of relying on a terminator;
        // the hint below does the same with a precision.
        ImGui::TextUnformatted(item.rotulo.data(), item.rotulo.data() + item.rotulo.size());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%.*s", static_cast<int>(item.dica.size()), item.dica.data());
        ImGui::SameLine(inicio + 330.0f * s);
        duasAmostras(escura, clara, item.vertical ? Traco::vertical : Traco::horizontal);
        botaoPadrao(cor);
        // The sign is tested first because a theme colour has no RGB to convert: -1 cast to
        // unsigned would read as 0xFFFFFFFF.
        if (cor >= 0 && corEscura(corDeRgb(static_cast<std::uint32_t>(cor))))
            avisoNaLinha("Escura: some no fundo escuro.");
        ImGui::PopID();
    }
}

void linhaDaAnotacao(const AjusteGuardado& ajuste) {
    std::uint32_t& cor = valorDe<std::uint32_t>(ajuste);
    // Without a recorded default this falls back to 0, a colour with zero alpha.
    const auto padrao = static_cast<std::uint32_t>(ajuste.padrao.value_or(0.0));
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(cor);
    // The editor takes four floats in a row, which ImVec4 provides from x onwards.
    if (ImGui::ColorEdit4("##corAnot", &c.x,
                          kBotaoDeCor | ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf)) {
        cor = ImGui::ColorConvertFloat4ToU32(c);
    }
    dicaDoItem("Clique para escolher a cor (quadro de cores, números, código #RRGGBB e transparência)");
    ImGui::SameLine();
    ImGui::TextUnformatted(ajuste.rotulo.c_str());
    ImGui::SameLine(0.0f, 10.0f * escalaDaInterface());
    // This setting has no negative mark for the default, so the button compares values: picking
    // the default colour by hand greys it out too.
    ImGui::BeginDisabled(cor == padrao);
    if (ImGui::Button("Padrão##anot")) cor = padrao;
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Volta ao vermelho que vem com o programa");
    }
    ImGui::EndDisabled();
    if (!ajuste.nota.empty()) notaRecuada(ajuste.nota.c_str());
}

}  // namespace tela
