// As ondinhas do comutador e as lâminas do induzido.
#include "guia/comutador_partida.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analise/medidas/frequencias.h"
#include "guia/ferramentas_guia.h"

namespace nucleo {

namespace {

// At 100000 samples per second a window is 5000 samples, and the analysis needs at least three of
// them, 15000 samples or 0.15 s.
constexpr double segundosDaJanela = 0.05;  // W, a janela de cada espectro
constexpr double segundosDoPassaAlta = 0.002;
constexpr std::size_t pontosDoPassaAlta = 2;
constexpr std::size_t janelasPorBusca = 3;  // D abaixo de 3 x W: sem espectro
constexpr std::size_t espectrosMaximos = 24, espectrosMinimos = 2;
constexpr double antesDaJanela = 0.25, depoisDaJanela = 1.25;  // x W, onde um recorte tira a janela
// The upper limit is the smaller of 8000 Hz and an eighth of the rate, so a ripple has at least
// eight samples per cycle. At 40000 samples per second the limit is 5000 Hz.
constexpr double frequenciaMinima = 300.0, frequenciaMaxima = 8000.0, fracaoDaTaxa = 0.125;
constexpr std::size_t folgaDaBusca = 4;  // faixas
constexpr double vezesAMediana = 4.0;
constexpr double armarAbaixo = -0.15;                           // x rms
constexpr double intervaloMinimo = 0.5, intervaloMaximo = 1.8;  // x T
constexpr std::size_t validosParaFrequencias = 20;
constexpr double quantilBaixo = 0.05, quantilAlto = 0.95;
// Twice the longest lag. With 5 ripples cut from each end, 70 remain, which still leaves 30 pairs
// at lag 40.
constexpr std::size_t sequenciaMinima = 80;
constexpr std::size_t pontosDaAmplitude = 9;
constexpr std::size_t pontaDaSequencia = 5;  // ondinhas de cada ponta fora das correlações
constexpr std::size_t retardoMinimo = 2, retardoMaximo = 40;
constexpr double correlacaoMinima = 0.3, fracaoDoDivisor = 0.85;
constexpr std::size_t voltasPorSequencia = 3;
constexpr std::int32_t voltasParaPublicar = 10;
constexpr std::size_t validosAntes = 2, validosAoTodo = 4;

// Quantos códigos 0 ou 255 há antes de cada amostra: qualquer faixa se confere de uma vez. Contagens
// de 32 bits: a janela tem no máximo 6 s de amostras.
class Recortes {
public:
    // antes[i] counts the saturated codes among the first i, so a range is checked with one
    // comparison. Codes 10, 255, 0, 30 give 0, 0, 1, 2, 2; for [1, 3), antes[3] = 2 exceeds
    // antes[1] = 0, so there is clipping.
    explicit Recortes(std::span<const std::uint8_t> codigos) : antes(codigos.size() + 1, 0) {
        for (std::size_t i = 0; i < codigos.size(); ++i)
            antes[i + 1] = antes[i] + static_cast<std::uint32_t>(codigoSaturado(codigos[i]));
    }
    // Há recorte em [de, ate), os dois limitados a 0..D e truncados.
    bool em(double de, double ate) const {
        // Limits are clamped while still floating point, because converting a negative value to an
        // unsigned index is undefined. A range left empty reports no clipping.
        const double d = static_cast<double>(antes.size() - 1);
        const auto i = static_cast<std::size_t>(std::clamp(de, 0.0, d));
        const auto j = static_cast<std::size_t>(std::clamp(ate, 0.0, d));
        return j > i && antes[j] > antes[i];
    }

private:
    std::vector<std::uint32_t> antes;
};

// A soma dos espectros das janelas de W sem recorte, a partir de W; vazia com menos de 2.
std::vector<double> espectroMedio(std::span<const float> x, double taxa, std::size_t w, const Recortes& recortes,
                                  double& passo) {
    const std::size_t d = x.size();
    std::vector<double> soma;
    std::size_t somados = 0;
    const double wd = static_cast<double>(w);
    // Needs at least 3 x W samples, which analisarComutador checks first. With W = 5000 and 20000
    // samples, the windows start at 5000 and 10000; the break below then stops the loop before a
    // window could run past the end.
    for (std::size_t s = w; somados < espectrosMaximos;) {
        const double sd = static_cast<double>(s);
        // The check reaches a quarter window beyond each side, so clipping just outside also
        // discards the window.
        if (!recortes.em(sd - antesDaJanela * wd, sd + depoisDaJanela * wd)) {
            const Espectro e = calcularEspectro(x.subspan(s, w), taxa, 1);
            // The first usable spectrum fixes the length and the step; one of another length is
            // skipped. The sum is not divided by the count because the peak is later compared with
            // the median of the same sum, where scale cancels out.
            if (!e.magnitudes.empty() && soma.empty()) {
                soma.assign(e.magnitudes.begin(), e.magnitudes.end());
                passo = e.passo;
                ++somados;
            } else if (!e.magnitudes.empty() && e.magnitudes.size() == soma.size()) {
                for (std::size_t k = 0; k < soma.size(); ++k) soma[k] += e.magnitudes[k];
                ++somados;
            }
        }
        if (d < s + janelasPorBusca * w) break;
        s += w;
    }
    if (somados < espectrosMinimos) soma.clear();
    return soma;
}

// As subidas pelo zero de z, armadas por uma descida abaixo de -0,15 x rms.
std::vector<double> subidasPeloZero(std::span<const float> z, double rms) {
    std::vector<double> c;
    // After each crossing the signal must drop below this level again before another counts, so
    // small jitter around zero does not split one ripple into several.
    const double armar = armarAbaixo * rms;
    bool armado = false;
    for (std::size_t i = 1; i < z.size(); ++i) {
        if (z[i] < armar) armado = true;
        if (armado && z[i - 1] < 0.0f && z[i] >= 0.0f) {
            // Linear interpolation between the two samples. With z[9] = -1 and z[10] = 3 the
            // crossing is 10 - 3/4 = 9.25. The divisor is positive because the previous sample is
            // below zero and this one is not.
            c.push_back(static_cast<double>(i) - static_cast<double>(z[i]) / static_cast<double>(z[i] - z[i - 1]));
            armado = false;
        }
    }
    return c;
}

// As sequências de ondinhas válidas seguidas, de 80 ou mais: [início, fim).
std::vector<std::pair<std::size_t, std::size_t>> sequenciasValidas(std::span<const IntervaloOndinha> ondinhas) {
    std::vector<std::pair<std::size_t, std::size_t>> r;
    for (std::size_t i = 0; i < ondinhas.size();) {
        if (!ondinhas[i].valido) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < ondinhas.size() && ondinhas[j].valido) ++j;
        // A shorter run is dropped whole. An invalid ripple always ends a run, so position inside
        // a run can be read as a count of bars.
        if (j - i >= sequenciaMinima) r.emplace_back(i, j);
        i = j;
    }
    return r;
}

// As correlações das alturas relativas em cada retardo 2..40, somadas em todas as sequências.
std::array<double, retardoMaximo + 1> correlacoesDasAlturas(
    std::span<const IntervaloOndinha> ondinhas, std::span<const std::pair<std::size_t, std::size_t>> sequencias) {
    // The sums are shared by all runs, so longer runs weigh more, but pairs are formed only inside
    // one run: across a gap the bar count is unknown.
    std::array<double, retardoMaximo + 1> cruzado{}, s1{}, s2{};
    for (const auto& [de, ate] : sequencias) {
        const std::size_t n = ate - de;
        if (n < 2 * pontaDaSequencia + 1) continue;
        std::vector<double> alturas(n);
        for (std::size_t j = 0; j < n; ++j) alturas[j] = ondinhas[de + j].amplitude;
        // Dividing by the local mean removes the slow change in height as the motor speeds up and
        // loads, leaving each ripple's difference from its neighbours, near 0.
        const std::vector<double> media = mediaMovel(alturas, pontosDaAmplitude);
        std::vector<double> e;
        for (std::size_t j = pontaDaSequencia; j + pontaDaSequencia < n; ++j)
            e.push_back(media[j] > 0.0 ? alturas[j] / media[j] - 1.0 : 0.0);
        for (std::size_t L = retardoMinimo; L <= retardoMaximo && L < e.size(); ++L) {
            for (std::size_t j = 0; j + L < e.size(); ++j) {
                cruzado[L] += e[j + L] * e[j];
                s1[L] += e[j] * e[j];
                s2[L] += e[j + L] * e[j + L];
            }
        }
    }
    std::array<double, retardoMaximo + 1> corr{};
    // Normalising by both energies keeps the value between -1 and 1. Lags 0 and 1, and those with
    // no energy, stay at 0.
    for (std::size_t L = retardoMinimo; L <= retardoMaximo; ++L)
        if (s1[L] > 0.0 && s2[L] > 0.0) corr[L] = cruzado[L] / std::sqrt(s1[L] * s2[L]);
    return corr;
}

// O desenho de uma sequência: a média, volta a volta, de cada posição sobre a média da volta.
struct Desenho {
    std::vector<double> altura, largura;
};

// Folds a run into turns of u ripples. Each turn is scaled by its own mean, so a change of speed
// or current between turns does not blur the pattern, and 1.0 means average. Ripples beyond the
// last whole turn are ignored: 200 ripples with u = 28 use 7 turns and leave 4. The run must hold
// at least one turn.
Desenho desenhoDaSequencia(std::span<const IntervaloOndinha> sequencia, std::size_t u) {
    Desenho d{std::vector<double>(u, 0.0), std::vector<double>(u, 0.0)};
    const std::size_t voltas = sequencia.size() / u;
    for (std::size_t t = 0; t < voltas; ++t) {
        const std::span<const IntervaloOndinha> volta = sequencia.subspan(t * u, u);
        double altura = 0.0, largura = 0.0;
        for (const IntervaloOndinha& o : volta) {
            altura += o.amplitude;
            largura += o.intervalo;
        }
        altura /= static_cast<double>(u);
        largura /= static_cast<double>(u);
        for (std::size_t k = 0; k < u; ++k) {
            // A turn with no height contributes a neutral 1.0. The widths need no such test, as
            // valid ripples have an interval above zero.
            d.altura[k] += altura > 0.0 ? volta[k].amplitude / altura : 1.0;
            d.largura[k] += volta[k].intervalo / largura;
        }
    }
    for (std::size_t k = 0; k < u; ++k) {
        d.altura[k] /= static_cast<double>(voltas);
        d.largura[k] /= static_cast<double>(voltas);
    }
    return d;
}

// O giro s do desenho que mais se parece com a referência (o primeiro nos empates).
std::size_t giroParecido(std::span<const double> altura, std::span<const double> referencia) {
    const std::size_t u = altura.size();
    std::size_t melhor = 0;
    double maior = 0.0;
    for (std::size_t s = 0; s < u; ++s) {
        double soma = 0.0;
        // Compares deviations from 1, so common bumps and dips both add to the score. With heights
        // 1.2, 0.9, 0.9 and reference 0.9, 1.2, 0.9, the scores are -0.03, -0.03 and 0.06, giving
        // a shift of 2.
        for (std::size_t k = 0; k < u; ++k) soma += (altura[(s + k) % u] - 1.0) * (referencia[k] - 1.0);
        if (s == 0 || soma > maior) {
            maior = soma;
            melhor = s;
        }
    }
    return melhor;
}

// O desenho por lâmina somado nas sequências de 3 voltas ou mais, alinhado pela referência.
void desenhoPorLamela(std::span<const IntervaloOndinha> ondinhas,
                      std::span<const std::pair<std::size_t, std::size_t>> sequencias, AnaliseCorrentePartida& a) {
    // Needs a bar count above zero, which medirOndinhas ensures by returning early. Runs start at
    // arbitrary bars, so their patterns must be rotated into line before being added.
    const std::size_t u = static_cast<std::size_t>(a.lamelas);
    std::vector<std::pair<std::size_t, Desenho>> desenhos;  // voltas e desenho de cada sequência
    std::size_t maisVoltas = 0;
    for (const auto& [de, ate] : sequencias) {
        const std::size_t voltas = (ate - de) / u;
        if (voltas < voltasPorSequencia) continue;
        desenhos.emplace_back(voltas, desenhoDaSequencia(ondinhas.subspan(de, ate - de), u));
        maisVoltas = std::max(maisVoltas, voltas);
    }
    if (desenhos.empty()) return;
    // The run with the most turns has the best averaged pattern; the first wins a tie. The search
    // always succeeds because maisVoltas was taken from this same list.
    const std::vector<double> referencia = std::find_if(desenhos.begin(), desenhos.end(), [&](const auto& d) {
                                               return d.first == maisVoltas;
                                           })->second.altura;
    std::vector<double> altura(u, 0.0), largura(u, 0.0);
    for (const auto& [voltas, d] : desenhos) {
        const std::size_t s = giroParecido(d.altura, referencia);
        // Weighting by turns makes the final division an average per turn. The widths use the
        // shift found from the heights, so both refer to the same bar.
        const double peso = static_cast<double>(voltas);
        for (std::size_t k = 0; k < u; ++k) {
            altura[k] += peso * d.altura[(s + k) % u];
            largura[k] += peso * d.largura[(s + k) % u];
        }
        a.voltas += static_cast<std::int32_t>(voltas);
    }
    // Runs of 4 and 5 turns total 9, so no pattern or deviation is stored, although a.voltas keeps
    // the 9.
    if (a.voltas < voltasParaPublicar) return;
    const double voltas = a.voltas;
    for (std::size_t k = 0; k < u; ++k) {
        altura[k] /= voltas;
        largura[k] /= voltas;
        const double desvio = std::fabs(altura[k] - 1.0);
        // The strict comparison keeps the first bar on a tie. The index counts from where the
        // reference run begins, so it is not a fixed physical position on the armature.
        if (desvio > a.desvioAltura) {
            a.desvioAltura = desvio;
            a.lamelaDiferente = static_cast<std::int32_t>(k);
        }
        a.desvioLargura = std::max(a.desvioLargura, std::fabs(largura[k] - 1.0));
    }
    a.alturaPorLamela = std::move(altura);
    a.larguraPorLamela = std::move(largura);
}

}  // namespace

double frequenciaDoComutador(std::span<const double> somas, double passo, double taxa) {
    if (!(passo > 0.0) || somas.empty()) return 0.0;
    // Turns the frequency limits into spectrum positions. With a step of 20 Hz at 100000 samples
    // per second, the search runs from 15 up to, but not including, 400, or less if the spectrum
    // is shorter.
    const double baixa = std::floor(frequenciaMinima / passo);
    const double alta = std::min(std::floor(std::min(taxa * fracaoDaTaxa, frequenciaMaxima) / passo),
                                 static_cast<double>(somas.size() - 1));
    if (!(baixa + static_cast<double>(folgaDaBusca) < alta)) return 0.0;
    const auto busca = somas.subspan(static_cast<std::size_t>(baixa), static_cast<std::size_t>(alta - baixa));
    const auto maior = std::max_element(busca.begin(), busca.end());
    // A peak must stand out at over four times the median of the band; a flat or all-zero band
    // returns 0, meaning no frequency found.
    if (!(*maior > vezesAMediana * mediana(std::vector<double>(busca.begin(), busca.end())))) return 0.0;
    // The peak's position is relative to the band, so the start is added back: offset 60 with a 20
    // Hz step is (15 + 60) x 20 = 1500 Hz.
    return (baixa + static_cast<double>(maior - busca.begin())) * passo;
}

std::int32_t lamelasPelaCorrelacao(std::span<const double> correlacoes) {
    const std::size_t ate = std::min(correlacoes.size(), retardoMaximo + 1);
    if (ate <= retardoMinimo) return 0;
    std::size_t melhor = retardoMinimo;
    for (std::size_t L = retardoMinimo + 1; L < ate; ++L)
        if (correlacoes[L] > correlacoes[melhor]) melhor = L;
    const double forca = correlacoes[melhor];
    // Below 0.3 the pattern does not repeat clearly enough, and 0 stands for an unknown bar count.
    if (!(forca >= correlacaoMinima)) return 0;
    // A pattern that repeats every 19 ripples also matches at 38. If 38 wins with 0.80, lag 19 is
    // taken when it reaches 0.85 x 0.80 = 0.68, provided lag 2 does not. Divisors are tried from
    // the smallest up.
    for (std::size_t d = retardoMinimo; d < melhor; ++d)
        if (melhor % d == 0 && correlacoes[d] >= fracaoDoDivisor * forca) return static_cast<std::int32_t>(d);
    return static_cast<std::int32_t>(melhor);
}

void medirOndinhas(std::span<const IntervaloOndinha> ondinhas, double taxa, AnaliseCorrentePartida& a) {
    std::vector<double> frequencias, amplitudes;
    for (const IntervaloOndinha& o : ondinhas) {
        ++a.intervalos;
        if (o.valido) {
            ++a.intervalosValidos;
            frequencias.push_back(taxa / o.intervalo);
            amplitudes.push_back(o.amplitude);
        } else if (!o.recortado) {
            ++a.intervalosIrregulares;
        }
    }
    // With fewer than 20 valid ripples these four fields keep the values they came with.
    if (frequencias.size() >= validosParaFrequencias) {
        a.frequenciaMediana = mediana(frequencias);
        a.frequenciaBaixa = quantil(frequencias, quantilBaixo);
        a.frequenciaAlta = quantil(std::move(frequencias), quantilAlto);
        a.amplitudeComutador = mediana(std::move(amplitudes));
    }

    const auto sequencias = sequenciasValidas(ondinhas);
    const auto corr = correlacoesDasAlturas(ondinhas, sequencias);
    a.lamelas = lamelasPelaCorrelacao(corr);
    if (a.lamelas == 0) return;
    a.correlacaoLamelas = corr[static_cast<std::size_t>(a.lamelas)];
    desenhoPorLamela(ondinhas, sequencias, a);
}

// Estimates how many bars each interval spans. A valid one counts as 1; the others are divided by
// the mean of nearby valid intervals and rounded, so 59 samples against a mean of 20 gives 2.95,
// or 3 bars.
std::vector<double> passosDeLamela(std::span<const IntervaloOndinha> ondinhas) {
    std::vector<std::size_t> validas;
    for (std::size_t k = 0; k < ondinhas.size(); ++k)
        if (ondinhas[k].valido) validas.push_back(k);
    std::vector<double> passos(ondinhas.size(), 1.0);
    for (std::size_t k = 0; k < ondinhas.size(); ++k) {
        if (ondinhas[k].valido) continue;
        // As válidas mais perto: até 2 antes, e depois as seguintes até 4 ao todo.
        const std::size_t depois =
            static_cast<std::size_t>(std::lower_bound(validas.begin(), validas.end(), k) - validas.begin());
        const std::size_t antes = std::min(depois, validosAntes);
        // When fewer than two valid ones come before, more are taken after: with one before, three
        // after make up the four, if they exist.
        const std::size_t fim = std::min(validas.size(), depois + validosAoTodo - antes);
        double soma = 0.0;
        for (std::size_t i = depois - antes; i < fim; ++i) soma += ondinhas[validas[i]].intervalo;
        const std::size_t achadas = fim - (depois - antes);
        // With no valid neighbour the step stays at 1, and a very short interval also counts as 1,
        // so positions in the table always advance.
        if (achadas > 0)
            passos[k] = std::max(std::round(ondinhas[k].intervalo / (soma / static_cast<double>(achadas))), 1.0);
    }
    return passos;
}

// Finds the ripple frequency, cuts the current into ripples, measures them and returns a table of
// time against bars counted. An empty table means the capture was too short or had no clear
// frequency or crossings. Codes and currents must match sample for sample, since both use the same
// index.
TabelaDePosicoes analisarComutador(const EntradaComutador& e, AnaliseCorrentePartida& a) {
    TabelaDePosicoes tabela;
    const std::span<const float> correntes = e.correntes;
    const std::size_t d = correntes.size();
    const double taxa = e.taxa;
    const std::size_t w = static_cast<std::size_t>(taxa * segundosDaJanela);
    if (w == 0 || d < janelasPorBusca * w) return tabela;
    const Recortes recortes(e.codigos);

    // A frequência pelo espectro médio da corrente sem a sua média de 2 ms.
    std::vector<float> x =
        mediaMovel(correntes, std::max(static_cast<std::size_t>(taxa * segundosDoPassaAlta), pontosDoPassaAlta));
    // Subtracting the 2 ms mean removes the slow swing of the compressions, which would otherwise
    // dominate the spectrum.
    for (std::size_t i = 0; i < d; ++i) x[i] = correntes[i] - x[i];
    double passo = 0.0;
    const std::vector<double> soma = espectroMedio(x, taxa, w, recortes, passo);
    a.frequenciaComutador = frequenciaDoComutador(soma, passo, taxa);
    if (a.frequenciaComutador == 0.0) return tabela;

    // Uma ondinha por ciclo de T amostras: a corrente sem a média de um ciclo, alisada em T / 6.
    const double t = taxa / a.frequenciaComutador;
    // At 100000 samples per second and 1500 Hz, T is 66.7: the mean covers 67 samples and the
    // smoothing below covers 11.
    std::vector<float> z = mediaMovel(correntes, static_cast<std::size_t>(t + 0.5));
    for (std::size_t i = 0; i < d; ++i) z[i] = correntes[i] - z[i];
    z = mediaMovel(z, std::max<std::size_t>(static_cast<std::size_t>(t / 6.0 + 0.5), 1));
    double quadrados = 0.0;
    std::size_t contados = 0;
    for (std::size_t i = 0; i < d; ++i) {
        // Clipped samples would distort the level used to arm the crossings. If all are clipped,
        // the divisor of at least 1 avoids 0 / 0.
        if (codigoSaturado(e.codigos[i])) continue;
        quadrados += static_cast<double>(z[i]) * z[i];
        ++contados;
    }
    const double rms = std::sqrt(quadrados / static_cast<double>(std::max<std::size_t>(contados, 1)));

    const std::vector<double> subidas = subidasPeloZero(z, rms);
    std::vector<IntervaloOndinha> ondinhas;
    for (std::size_t k = 0; k + 1 < subidas.size(); ++k) {
        IntervaloOndinha o;
        o.intervalo = subidas[k + 1] - subidas[k];
        // One cycle of margin on each side, because the averaging spreads a clipped sample into
        // its neighbours.
        o.recortado = recortes.em(subidas[k] - t, subidas[k + 1] + t);
        const std::size_t de = static_cast<std::size_t>(subidas[k]);
        const std::size_t ate = std::min(static_cast<std::size_t>(subidas[k + 1]) + 1, d);
        const auto [menor, maior] = std::minmax_element(z.begin() + static_cast<std::ptrdiff_t>(de),
                                                        z.begin() + static_cast<std::ptrdiff_t>(ate));
        o.amplitude = static_cast<double>(*maior) - static_cast<double>(*menor);
        // For T = 66.7 this accepts roughly 33 to 120 samples. A missed crossing gives about 133,
        // which is rejected here and later counted as two bars by passosDeLamela.
        o.valido = !o.recortado && o.intervalo > intervaloMinimo * t && o.intervalo < intervaloMaximo * t;
        ondinhas.push_back(o);
    }
    medirOndinhas(ondinhas, taxa, a);

    // A tabela de lâminas: uma ondinha perdida conta as lâminas que ela cobre.
    if (subidas.empty()) return tabela;
    const std::vector<double> passos = passosDeLamela(ondinhas);
    double contadas = 0.0;
    // There is one more crossing than intervals, so the last one has no step to add. Steps 1, 1, 3
    // give positions 0, 1, 2, 5.
    for (std::size_t k = 0; k < subidas.size(); ++k) {
        // Adding e.primeira shifts window positions to capture time, the scale in which the
        // compressions are looked up.
        tabela.tempos.push_back((static_cast<double>(e.primeira) + subidas[k]) / taxa);
        tabela.posicoes.push_back(contadas);
        if (k < passos.size()) contadas += passos[k];
    }
    std::vector<double> porCompressao;
    for (std::size_t k = 0; k + 1 < e.compressoes.size(); ++k) {
        const double c0 = interpolarNaTabela(tabela.tempos, tabela.posicoes, e.compressoes[k]);
        const double c1 = interpolarNaTabela(tabela.tempos, tabela.posicoes, e.compressoes[k + 1]);
        // A pair is used only if both lookups give a position of zero or more; the median then
        // limits the effect of an odd compression.
        if (c0 >= 0.0 && c1 >= 0.0) porCompressao.push_back(c1 - c0);
    }
    a.lamelasPorCompressao = mediana(std::move(porCompressao));
    return tabela;
}

}  // namespace nucleo
