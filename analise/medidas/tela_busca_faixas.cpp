// As linhas dos limites do painel da busca e as faixas das falhas sobre o gráfico.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "analise/medidas/tela_busca.h"
#include "grafico/grafico.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kColunaDoDe = 90.0f;
constexpr float kAlfaDaFaixa = 0.13f;
constexpr float kAlfaDaEscolhida = 0.26f;
constexpr float kLarguraMinima = 3.0f;     // px de uma faixa curta
constexpr float kMeioPulsoAMais = 3.0f;    // px de cada lado do pulso a mais

// A limit of 0 or less becomes an absent one: 0.002 s turns into 2 ms, while 0 s turns into an
// empty optional.
std::optional<double> emMs(double segundos) {
    return segundos > 0.0 ? std::optional<double>(segundos * 1000.0) : std::nullopt;
}

// The way back from emMs: an absent, zero or negative entry is stored as 0 s, and 5 ms as 0.005 s.
// True comes back only if the stored value really changed.
bool deMs(const std::optional<double>& ms, double* segundos) {
    const double novo = ms && *ms > 0.0 ? *ms / 1000.0 : 0.0;
    if (novo == *segundos) return false;
    *segundos = novo;
    return true;
}

}  // namespace

bool linhaDeFaixa(const char* nome, const char* unidade, std::optional<double>* minimo, std::optional<double>* maximo) {
    // "##a" and "##b" repeat in each row, so the name on the ID stack keeps the fields of
    // different rows apart. Rows in the same ID scope need different names.
    ImGui::PushID(nome);
    textoColorido(corTextoFraco, nome);
    ImGui::SameLine(kColunaDoDe * escalaDaInterface());
    textoColorido(corTextoFraco, "de");
    ImGui::SameLine();
    bool mudou = entradaNumeroOpcional("##a", "sem mínimo", minimo);
    ImGui::SameLine();
    textoColorido(corTextoFraco, "a");
    ImGui::SameLine();
    // |= does not short-circuit, so the second field is still drawn in the frame where the first
    // one changes.
    mudou |= entradaNumeroOpcional("##b", "sem máximo", maximo);
    ImGui::SameLine();
    textoColorido(corTextoFraco, unidade);
    ImGui::PopID();
    return mudou;
}

bool linhaDeFaixaEmMs(const char* nome, double* minimo, double* maximo) {
    std::optional<double> a = emMs(*minimo);
    std::optional<double> b = emMs(*maximo);
    // Leaving here without an edit keeps the seconds untouched; the trip through * 1000 and / 1000
    // could otherwise alter their last bits and report a change.
    if (!linhaDeFaixa(nome, "ms", &a, &b)) return false;
    // Both conversions run before the ||, so a change in the minimum cannot skip writing the
    // maximum.
    const bool mudouA = deMs(a, minimo);
    const bool mudouB = deMs(b, maximo);
    return mudouA || mudouB;
}

void faixasDasFalhas(const nucleo::ResultadoBusca& r, const nucleo::TiposDeFalha& visiveis, double t0,
                     double selecionada) {
    const float s = escalaDaInterface();
    const grafico::Limites lim = grafico::limites();
    const Cor& alerta = corDoGrafico(graficoVermelho);
    for (const nucleo::Falha& f : r.falhas) {
        const double de = f.tempo - t0;
        // Stopping here relies on r.falhas being in ascending tempo. There is no such cut on the
        // left, since a falha that starts before xMin may still reach into the view.
        if (de > lim.xMax) break;
        const double ate = de + f.valor;
        // The range test comes before the index, so a tipo outside the table is skipped rather
        // than read out of bounds.
        if (f.tipo < 0 || f.tipo >= nucleo::kTiposDeFalha || !visiveis[static_cast<std::size_t>(f.tipo)]) continue;
        const ImVec4 cor = corImGui(alerta, f.tempo == selecionada ? kAlfaDaEscolhida : kAlfaDaFaixa);
        if (f.tipo == nucleo::falhaPulsoAMais) {
            // Centrada no pulso: começa kMeioPulsoAMais px antes dele.
            const double x = grafico::paraGrafico(ImVec2(grafico::paraPixel(de, 0.0).x - kMeioPulsoAMais * s, 0.0f)).x;
            // Start and end are equal, so the width comes from the minimum alone: 6 px at scale 1.
            grafico::faixaEmX(x, x, cor, 2.0f * kMeioPulsoAMais * s);
            continue;
        }
        grafico::faixaEmX(de, ate, cor, kLarguraMinima * s);
    }
}

}  // namespace tela
