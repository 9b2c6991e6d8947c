/*
 * Small numeric helpers that read a series through a span and leave it untouched, working on
 * copies where values must be rearranged. amostrasEm turns times into sample counts, and
 * acharFalhasCurtas builds on it together with mediasPorBloco, doisPercentis and mediaDaSerie.
 * They keep no state between calls, and short or empty input gives an empty or zero result.
 */
#include "analise/perfil/funcoes_analise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "nucleo/estatistica.h"

namespace nucleo {

std::size_t amostrasEm(double segundos, double taxa) {
    const double n = std::floor(segundos * taxa);
    // The negated test also catches NaN and negative products. At 1000 samples per second, 0.0005
    // s is half a sample and gives 1.
    if (!(n >= 1.0)) return 1;
    constexpr double limite = static_cast<double>(std::numeric_limits<std::size_t>::max() / 2);
    // Capping before the cast matters because converting a double too large for size_t is
    // undefined.
    return n < limite ? static_cast<std::size_t>(n) : static_cast<std::size_t>(limite);
}

DoisPercentis doisPercentis(std::span<const double> serie, double fracaoBaixa, double fracaoAlta) {
    std::vector<double> copia(serie.begin(), serie.end());
    const double alto = percentilNoLugar(copia, fracaoAlta);
    return {percentilNoLugar(copia, fracaoBaixa), alto};
}

std::vector<double> mediasPorBloco(std::span<const double> serie, std::size_t bloco) {
    const std::size_t b = std::max<std::size_t>(bloco, 1);
    std::vector<double> medias(serie.size() / b);
    for (std::size_t k = 0; k < medias.size(); ++k) medias[k] = mediaDaSerie(serie.subspan(k * b, b));
    return medias;
}

FalhasCurtas acharFalhasCurtas(std::span<const double> serie, double taxa) {
    constexpr std::size_t kMinimoDeBlocos = 60;
    constexpr std::size_t kDistancia = 40;  // do bloco à janela de antes; a de depois começa 30 adiante
    constexpr std::size_t kJanela = 10;
    FalhasCurtas r;
    const std::size_t bloco = amostrasEm(0.0005, taxa);
    const std::vector<double> m = mediasPorBloco(serie, bloco);
    if (m.size() < kMinimoDeBlocos) return r;

    const DoisPercentis p = doisPercentis(m, 0.01, 0.99);
    // Percentiles keep rare spikes from widening the spread. A spread of 5 gives a limit of 0.4; a
    // spread of 1 would give 0.08, so the floor of 0.25 applies.
    const double limite = std::max((p.alto - p.baixo) * 0.08, 0.25);
    const double limiteDeDegrau = limite * 0.5;
    const std::span<const double> medias(m);
    bool dentro = false;
    // Block i is compared with blocks i-40 to i-31 and i+30 to i+39, so at least 81 blocks are
    // needed before one is judged.
    for (std::size_t i = kDistancia; i + kDistancia < m.size(); ++i) {
        const double antes = mediaDaSerie(medias.subspan(i - kDistancia, kJanela));
        const double depois = mediaDaSerie(medias.subspan(i + kDistancia - kJanela, kJanela));
        const double desvio = m[i] - (antes + depois) / 2.0;
        // A real step makes the two windows differ: going from 0 to 5 gives a deviation of 2.5 but
        // a difference of 5, so it is not counted.
        const bool falha = std::fabs(desvio) > limite && std::fabs(antes - depois) < limiteDeDegrau;
        // Consecutive failing blocks count as one failure, represented by its first block.
        if (falha && !dentro) {
            ++r.quantidade;
            if (std::fabs(desvio) > std::fabs(r.maior)) {
                r.maior = desvio;
                r.tempo = static_cast<double>(i * bloco) / taxa;
            }
        }
        dentro = falha;
    }
    return r;
}

std::vector<double> acharPicosIsolados(std::span<const double> serie, double taxa) {
    constexpr std::size_t kMinimoDeValores = 16;
    std::vector<double> instantes;
    if (serie.size() < kMinimoDeValores) return instantes;
    // um só vetor: a cópia da série para a mediana, depois os desvios para o percentil
    std::vector<double> d(serie.begin(), serie.end());
    const double centro = medianaNoLugar(d);
    const auto desvio = [&](std::size_t i) { return std::fabs(serie[i] - centro); };
    double maior = 0.0;
    for (std::size_t i = 0; i < serie.size(); ++i) {
        d[i] = desvio(i);
        maior = std::max(maior, d[i]);
    }
    // Gives up on a flat series, or when the largest deviation is under three times the 99th
    // percentile: with a percentile of 1, a peak of 2.9 is not rare enough.
    if (!(maior > 0.0) || 3.0 * percentilNoLugar(d, 0.99) > maior) return instantes;

    const std::size_t intervalo = amostrasEm(0.02, taxa);
    const double limiar = 0.4 * maior;
    bool houve = false;
    std::size_t anterior = 0;
    for (std::size_t i = 0; i < serie.size(); ++i) {
        // Deviations are computed again from serie because the percentile call may have reordered
        // d.
        if (!(desvio(i) > limiar)) continue;
        if (!houve || i - anterior > intervalo) instantes.push_back(static_cast<double>(i) / taxa);
        houve = true;
        // Moves on at each sample over the threshold, so the gap runs from the last one. With a
        // gap of 20 samples, hits at 100, 110 and 125 are one event and 146 starts another.
        anterior = i;
    }
    return instantes;
}

std::vector<std::size_t> duracoesNoNivel(std::span<const double> serie, double nivel, double histerese,
                                         NivelMedido medido) {
    std::vector<std::size_t> duracoes;
    if (serie.empty()) return duracoes;
    bool alto = serie[0] > nivel;
    bool houveTroca = false;
    std::size_t ultimaTroca = 0;
    for (std::size_t i = 1; i < serie.size(); ++i) {
        // With level 2.5 and hysteresis 0.5, the state goes high above 3.0 and low again at 2.0 or
        // less.
        const bool agora = alto ? serie[i] > nivel - histerese : serie[i] > nivel + histerese;
        if (agora == alto) continue;
        const bool terminouNoNivel = alto == (medido == NivelMedido::alto);
        // The first run is dropped because its start lies before the series; alto still holds the
        // level of the run that just ended.
        if (houveTroca && terminouNoNivel) duracoes.push_back(i - ultimaTroca);
        houveTroca = true;
        ultimaTroca = i;
        alto = agora;
    }
    return duracoes;
}

double mediaDaSerie(std::span<const double> serie) {
    if (serie.empty()) return 0.0;
    double soma = 0.0;
    for (const double v : serie) soma += v;
    return soma / static_cast<double>(serie.size());
}

std::vector<double> subtrairSeries(std::span<const double> a, std::span<const double> b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::vector<double> d;
    d.reserve(n);
    for (std::size_t i = 0; i < n; ++i) d.push_back(a[i] - b[i]);
    return d;
}

double desvioPadrao(std::span<const double> serie) {
    if (serie.empty()) return 0.0;
    const double media = mediaDaSerie(serie);
    // quatro somas parciais: a cadeia de somas não segura o laço
    std::array<double, 4> soma{};
    std::size_t i = 0;
    for (; i + soma.size() <= serie.size(); i += soma.size())
        for (std::size_t j = 0; j < soma.size(); ++j) soma[j] += (serie[i + j] - media) * (serie[i + j] - media);
    // The remainder joins the first partial sum: of 10 values, 8 go through the four sums and 2
    // through here.
    for (; i < serie.size(); ++i) soma[0] += (serie[i] - media) * (serie[i] - media);
    return std::sqrt(((soma[0] + soma[1]) + (soma[2] + soma[3])) / static_cast<double>(serie.size()));
}

}  // namespace nucleo
