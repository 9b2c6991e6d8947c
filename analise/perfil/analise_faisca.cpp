/*
 * Finds the ignition discharges in a trace and measures the peak, the burn time and the ringing
 * that follows each one. The trace is first centred on its median and turned so that the larger
 * excursion is positive, because acharDisparos only looks for positive peaks. Medians over the
 * discharges then feed the grades and the title, while the largest peak chooses the scale and the
 * advice. Discharges without a clear burn line still count as peaks.
 */
#include "analise/perfil/analise_faisca.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "analise/perfil/funcoes_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeValores = 64;
constexpr double kQueimaCurta = 0.0008;  // s
constexpr double kQueimaLonga = 0.0025;  // s

// floor(segundos x taxa) amostras, podendo ser 0; limitado antes de virar índice.
std::size_t amostrasPorBaixo(double segundos, double taxa) {
    // A product that is zero, negative or NaN gives 0. The cap avoids an out-of-range conversion
    // and leaves room to add several windows to an index.
    const double n = std::floor(segundos * taxa);
    constexpr double limite = static_cast<double>(std::numeric_limits<std::size_t>::max() / 4);
    return n > 0.0 ? static_cast<std::size_t>(std::min(n, limite)) : 0;
}

struct Janelas {
    std::size_t suave;     // 50 us, média móvel
    std::size_t busca;     // 100 us, onde fica o pico do disparo
    std::size_t queima;    // 300 us, começo da linha de queima
    std::size_t fimLinha;  // 600 us, fim da janela do nível da linha
    std::size_t maxima;    // 6 ms, a queima precisa acabar antes
    std::size_t toque;     // 1,5 ms de oscilação depois da queima
    std::size_t morto;     // 2 ms sem novo disparo
};

Janelas janelasPara(double taxa) {
    // The smoothing width comes from amostrasEm because mediaMovel divides by it and it cannot be
    // 0. The other windows may be 0 at low rates: at 5,000 samples per second, 100 us is half a
    // sample and becomes 0.
    return {amostrasEm(5e-5, taxa),       amostrasPorBaixo(1e-4, taxa),  amostrasPorBaixo(3e-4, taxa),
            amostrasPorBaixo(6e-4, taxa), amostrasPorBaixo(0.006, taxa), amostrasPorBaixo(0.0015, taxa),
            amostrasPorBaixo(0.002, taxa)};
}

// Média móvel para trás: cada ponto é a média dos últimos min(w, i + 1) valores.
std::vector<double> mediaMovel(const std::vector<double>& v, std::size_t w) {
    std::vector<double> m(v.size());
    double soma = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        soma += v[i];
        if (i >= w) soma -= v[i - w];
        m[i] = soma / static_cast<double>(std::min(w, i + 1));
    }
    return m;
}

// Meias trocas de sinal com zona morta de 15% do nível da linha.
double oscilacoes(std::span<const double> trecho, double linha) {
    if (trecho.empty()) return 0.0;
    // The first sample only sets the starting side and is not counted as a change.
    bool alto = trecho[0] > 0.0;
    int trocas = 0;
    for (double x : trecho) {
        // With a burn line of 1000 V, the signal must pass -150 or +150 V to change side, so noise
        // around zero adds nothing.
        if (alto && x < -0.15 * linha) {
            alto = false;
            ++trocas;
        } else if (!alto && x > 0.15 * linha) {
            alto = true;
            ++trocas;
        }
    }
    // One oscillation has two changes of side, so five changes give 2.5.
    return trocas / 2.0;
}

// queimas and oscilacoes grow together and share indexes. They may be shorter than picos, so they
// cannot be matched to it by position.
struct Disparos {
    std::vector<double> picos;
    std::vector<double> queimas;     // s, só dos disparos com linha de queima clara
    std::vector<double> oscilacoes;  // idem
};

Disparos acharDisparos(const std::vector<double>& v, double taxa) {
    Disparos d;
    const std::size_t n = v.size();
    const double pk = *std::max_element(v.begin(), v.end());
    const Janelas j = janelasPara(taxa);
    const std::vector<double> m = mediaMovel(v, j.suave);
    for (std::size_t i = 0; i < n;) {
        // The threshold is half of the highest peak in the trace, so a discharge weaker than that
        // is passed over.
        if (v[i] < 0.5 * pk) {
            ++i;
            continue;
        }
        const auto inicio = v.begin() + static_cast<std::ptrdiff_t>(i);
        // The extra 1 keeps the range non-empty even when the search window is 0, so max_element
        // always has a sample to return.
        const auto fim = v.begin() + static_cast<std::ptrdiff_t>(std::min(i + j.busca + 1, n));
        const std::size_t idx = static_cast<std::size_t>(std::max_element(inicio, fim) - v.begin());
        // Later discharges would lie even closer to the end, so the search stops instead of
        // skipping this one.
        if (idx + j.suave + j.fimLinha >= n) break;  // sem a linha inteira até o fim do trecho
        const auto m0 = m.begin() + static_cast<std::ptrdiff_t>(idx + j.queima);
        const auto m1 = m.begin() + static_cast<std::ptrdiff_t>(idx + j.fimLinha);
        // The level is the median from 300 to 600 us after the peak, past the initial spike. At
        // low rates the window can be empty, and the 0 then fails the test below.
        const double linha = m0 < m1 ? mediana(std::vector<double>(m0, m1)) : 0.0;
        if (linha > 0.02 * pk) {
            for (std::size_t k = idx + j.queima; k < std::min(idx + j.maxima, n); ++k) {
                // The burn ends where the smoothed trace falls below half the line level. If that
                // does not happen within 6 ms, no burn is recorded, though the peak still is.
                if (m[k] < 0.5 * linha) {
                    // Counted from the peak: 1500 samples at 1 million per second are 1.5 ms.
                    d.queimas.push_back(static_cast<double>(k - idx) / taxa);
                    const std::size_t ate = std::min(k + j.toque, n);
                    // Uses the raw trace, since the moving average would flatten the ringing being
                    // counted.
                    d.oscilacoes.push_back(oscilacoes(std::span(v).subspan(k, ate - k), linha));
                    break;
                }
            }
        }
        d.picos.push_back(v[idx]);
        // Skipping 2 ms after the peak keeps the ringing from being taken for new discharges. The
        // extra 1 guarantees progress even when that window is 0.
        i = idx + j.morto + 1;
    }
    return d;
}

std::string segundos(double s) {
    return formatarComPrefixo(s, "s", 3).texto();
}

// Linha do maior disparo conforme a sonda; devolve a dica do caso.
std::string avaliarDisparo(ResultadoAnalise& r, double t, const std::string& unidade) {
    // The size of the reading tells the cases apart: above 2000 V it is shown in kV, from there
    // down to 100 V as a low-voltage peak, and anything else as a relative value without a grade.
    if (unidade == "V" && t > 2000.0) {
        r.adicionar(t >= 5000.0 && t <= 30000.0 ? 1 : 2, "Tensão de disparo (maior)",
                    formatarNumero(t / 1000.0, 1) + " kV", "5 a 30 kV; compare os cilindros");
        return "Disparo alto indica folga grande na vela ou cabo aberto; baixo, vela em curto ou com folga pequena. "
               "A sonda capacitiva dá valores aproximados: compare os cilindros.";
    }
    if (unidade == "V" && t > 100.0) {
        r.adicionar(t >= 150.0 && t <= 500.0 ? 1 : 2, "Pico da faísca (maior)", formatarNumero(t, 0) + " V",
                    "150 a 500 V");
        return "Pico baixo com queima longa indica vela ou cabo em curto; pico alto com queima curta indica cabo, "
               "cachimbo ou vela aberta (resistência alta).";
    }
    r.adicionar(0, "Linha de disparo (maior)", formatarNumero(t, 2) + " " + unidade, "relativo: compare as bobinas");
    return "A sonda mostra a forma, não os kV: compare as bobinas do mesmo motor.";
}

std::string tituloDaQueima(double queima, double oscilacoes) {
    // Burn time is judged before the ringing, so a short burn with few oscillations is titled by
    // the burn.
    if (queima < kQueimaCurta)
        return "Queima curta (" + segundos(queima) + "): resistência alta no cabo, vela ou mistura pobre";
    if (queima > kQueimaLonga) return "Queima longa (" + segundos(queima) + "): vela com folga pequena ou em curto";
    if (oscilacoes < 2.0) return "Poucas oscilações: confira a bobina (espiras em curto)";
    return "Queima de " + formatarTempo(queima) + ", com " + formatarNumero(oscilacoes, 1) + " oscilações";
}

}  // namespace

// The vector is taken by value because it is centred and possibly inverted in place.
void analisarFaisca(ResultadoAnalise& r, std::vector<double> v, double taxa, const std::string& unidade) {
    if (v.size() < kMinimoDeValores) return;
    // Discharges are brief, so the median stays on the resting level where a mean would be pulled
    // by the peaks.
    const double base = mediana(v);
    for (double& x : v) x -= base;
    const auto [menor, maior] = std::minmax_element(v.begin(), v.end());
    // With extremes of +40 and -300 after centring, the trace is inverted and the peak becomes
    // 300.
    if (*maior < -*menor) {
        for (double& x : v) x = -x;
    }
    // A flat trace ends here. acharDisparos needs a positive maximum, because its thresholds are
    // fractions of it.
    if (!(*std::max_element(v.begin(), v.end()) > 0.0)) return;

    const Disparos d = acharDisparos(v, taxa);
    // This also happens when the only peak lies too close to the end to show its burn line.
    if (d.picos.empty()) {
        r.titulo = "Nenhum disparo na tela";
        r.dica = "Encoste a sonda na bobina e dispare na subida do sinal, com 5 a 10 ms na tela.";
        return;
    }
    r.adicionar(0, "Disparos analisados", std::to_string(d.picos.size()), "");
    // Called before the burn test so that the peak row appears even without a burn line; its
    // advice is used only at the end.
    const std::string dica = avaliarDisparo(r, *std::max_element(d.picos.begin(), d.picos.end()), unidade);
    if (d.queimas.empty()) {
        r.titulo = "Disparo visto, sem linha de queima clara";
        r.dica = "Aumente a escala do canal para a linha de queima ficar maior, ou aproxime a sonda.";
        return;
    }
    const double queima = mediana(d.queimas);
    const auto [curta, longa] = std::minmax_element(d.queimas.begin(), d.queimas.end());
    r.adicionar(queima >= kQueimaCurta && queima <= kQueimaLonga ? 1 : 2, "Tempo de queima", formatarTempo(queima),
                "0,8 a 2,5 ms");
    if (d.queimas.size() >= 2) {
        // The spread is relative to the median: burns of 1.2 and 1.5 ms with a median of 1.35 ms
        // give 0.22, which passes.
        r.adicionar((*longa - *curta) / queima < 0.3 ? 1 : 2, "Queima mais curta / mais longa",
                    segundos(*curta) + " / " + segundos(*longa), "parecidas entre si");
    }
    const double oscil = mediana(d.oscilacoes);
    r.adicionar(oscil >= 2.0 ? 1 : 2, "Oscilações depois da queima", formatarNumero(oscil, 1), "2 ou mais");
    r.titulo = tituloDaQueima(queima, oscil);
    r.dica = dica;
}

}  // namespace nucleo
