/*
 * Turns a computed spectrum into what the chart shows: channel, axis limits, curve points and
 * labels. The functions keep no state; the frequency axis lives in the caller's EixoDoEspectro,
 * which ajustarEixoDoEspectro reads and rewrites. The amplitude limits and the summary take
 * picos.front() as the largest peak, so the list has to arrive with the strongest first.
 */
#include "analise/medidas/frequencias_na_tela.h"

#include <algorithm>
#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

namespace {

constexpr double kMenorMagnitude = 1e-6;
constexpr double kFaixaDosDb = 80.0;
constexpr double kFolgaDosDb = 6.0;

// The floor keeps log10 away from zero, which would give minus infinity; a magnitude of 0 comes
// out as -120 dB.
double emDb(double valor) { return 20.0 * std::log10(std::max(valor, kMenorMagnitude)); }

}  // namespace

int escolherCanalDoEspectro(const nucleo::Perfil& perfil) {
    const int preferido = perfil.espectro_canal;
    if (perfil.canalLigado(preferido)) return preferido;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (perfil.canalLigado(c)) return c;
    }
    return std::clamp(preferido, 0, nucleo::kCanais - 1);
}

void ajustarEixoDoEspectro(const nucleo::Espectro& e, EixoDoEspectro& eixo) {
    if (e.magnitudes.empty() || e.taxa <= 0.0) return;
    const double nyquist = e.taxa / 2.0;
    const double duracao = static_cast<double>(e.pontos) / e.taxa;
    // Compares with the duration of the last adjustment, not of the previous frame, so slow growth
    // adds up: adjusted at 1 s, the axis stays put at 1.4 s and is refitted at 1.6 s.
    if (eixo.duracao > 0.0 && (duracao > 1.5 * eixo.duracao || duracao < eixo.duracao / 1.5)) eixo.ajustar = true;
    if (eixo.ajustar || eixo.duracao <= 0.0) eixo.duracao = duracao;
    if (!eixo.ajustar) return;
    double maiorFrequencia = 0.0;
    for (const nucleo::Pico& p : e.picos) maiorFrequencia = std::max(maiorFrequencia, p.frequencia);
    eixo.min = 0.0;
    // With the highest peak at 100 Hz and a resolution of 1 Hz, the axis ends at max(300, 40) =
    // 300 Hz, or at Nyquist if lower.
    eixo.max = std::min(nyquist, std::max(3.0 * maiorFrequencia, 40.0 * e.resolucao));
    eixo.ajustar = e.picos.empty();
}

LimitesDaAmplitude limitesDaAmplitude(const nucleo::Espectro& e, bool db) {
    double c = 1.0;
    if (!e.picos.empty()) {
        c = e.picos.front().amplitude;
    } else if (!e.magnitudes.empty()) {
        const std::size_t ultima = e.magnitudes.size() - 1;
        // Skips the bins closer to zero than one resolution, so a constant offset does not set the
        // scale: resolution 2 Hz and step 0.5 Hz start at bin 4.
        const double primeira = e.passo > 0.0 ? std::ceil(e.resolucao / e.passo) : 1.0;
        const std::size_t de =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::min(primeira, static_cast<double>(ultima))));
        c = 0.0001;
        for (std::size_t k = de; k <= ultima; ++k) c = std::max(c, static_cast<double>(e.magnitudes[k]));
    }
    const double m = std::max(c, kMenorMagnitude);
    if (db) return {emDb(m) - kFaixaDosDb, emDb(m) + kFolgaDosDb, emDb(m) - kFaixaDosDb};
    return {0.0, 1.15 * c, 0.0};
}

void montarCurvaDoEspectro(const nucleo::Espectro& e, double de, double ate, float largura, bool db,
                           std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    if (e.magnitudes.empty() || e.passo <= 0.0 || !(ate > de)) return;
    const double ultima = static_cast<double>(e.magnitudes.size() - 1);
    const double primeira = std::floor(std::max(0.0, de / e.passo));
    const double fim = std::min(ate / e.passo, ultima);
    if (!(primeira <= fim)) return;
    const double colunas = largura < 3.0f ? 2.0 : static_cast<double>(largura);
    // Rounding down favours detail over an exact point count: 10000 bins over 800 columns give
    // groups of 12 and about 834 points.
    const double passos = std::max(1.0, std::floor((fim - primeira) / colunas));
    const auto passo = static_cast<std::size_t>(passos);
    const auto ultimaFaixa = static_cast<std::size_t>(fim);
    for (auto k = static_cast<std::size_t>(primeira); k <= ultimaFaixa; k += passo) {
        const std::size_t ateK = std::min(k + passo, ultimaFaixa + 1);
        // The maximum keeps a one-bin peak visible when many bins share a column; an average would
        // flatten it.
        const float maior = *std::max_element(e.magnitudes.begin() + static_cast<std::ptrdiff_t>(k),
                                              e.magnitudes.begin() + static_cast<std::ptrdiff_t>(ateK));
        xs.push_back(static_cast<double>(k) * e.passo);
        ys.push_back(db ? emDb(maior) : static_cast<double>(maior));
    }
}

std::string textoDaFrequencia(double hz) {
    nucleo::ValorComUnidade v = nucleo::formatarComPrefixo(hz, "Hz", 4);
    nucleo::tirarZerosDecimais(v.numero);
    return v.texto();
}

std::string textoDaAmplitude(double valor, const std::string& unidade) {
    return nucleo::formatarComPrefixo(valor, unidade, 3).texto();
}

std::string textoDoTiqueDaFrequencia(double hz) { return hz <= 0.0 ? "0" : nucleo::formatarCompacto(hz, "Hz"); }

std::string textoDoTiqueDaAmplitude(double valor, bool db, const std::string& unidade) {
    if (db) return nucleo::formatarNumero(valor, 0) + " dB";
    if (valor == 0.0) return "0 " + unidade;
    return nucleo::formatarCompacto(valor, unidade);
}

std::vector<nucleo::Pico> picosPorFrequencia(const nucleo::Espectro& e) {
    // Sorts a copy, because e.picos must keep its order for the code that reads front().
    std::vector<nucleo::Pico> picos = e.picos;
    std::sort(picos.begin(), picos.end(),
              [](const nucleo::Pico& a, const nucleo::Pico& b) { return a.frequencia < b.frequencia; });
    return picos;
}

std::optional<double> maiorPicoDoEspectro(const nucleo::Espectro& e) {
    if (e.picos.empty()) return std::nullopt;
    return e.picos.front().frequencia;
}

}  // namespace tela
