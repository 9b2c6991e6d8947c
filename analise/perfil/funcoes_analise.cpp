#include "analise/perfil/funcoes_analise.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

double mediaDe(std::span<const double> trecho) {
    double soma = 0.0;
    for (const double v : trecho) soma += v;
    return soma / static_cast<double>(trecho.size());
}

}  // namespace

std::size_t amostrasEm(double segundos, double taxa) {
    const double n = std::floor(segundos * taxa);
    if (!(n >= 1.0)) return 1;
    constexpr double limite = static_cast<double>(std::numeric_limits<std::size_t>::max() / 2);
    return n < limite ? static_cast<std::size_t>(n) : static_cast<std::size_t>(limite);
}

std::vector<double> mediasPorBloco(std::span<const double> serie, std::size_t bloco) {
    const std::size_t b = std::max<std::size_t>(bloco, 1);
    std::vector<double> medias(serie.size() / b);
    for (std::size_t k = 0; k < medias.size(); ++k) medias[k] = mediaDe(serie.subspan(k * b, b));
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

    const double limite = std::max((percentil(m, 0.99) - percentil(m, 0.01)) * 0.08, 0.25);
    const double limiteDeDegrau = limite * 0.5;
    const std::span<const double> medias(m);
    bool dentro = false;
    for (std::size_t i = kDistancia; i + kDistancia < m.size(); ++i) {
        const double antes = mediaDe(medias.subspan(i - kDistancia, kJanela));
        const double depois = mediaDe(medias.subspan(i + kDistancia - kJanela, kJanela));
        const double desvio = m[i] - (antes + depois) / 2.0;
        const bool falha = std::fabs(desvio) > limite && std::fabs(antes - depois) < limiteDeDegrau;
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
    const double centro = mediana(std::vector<double>(serie.begin(), serie.end()));
    std::vector<double> d(serie.size());
    double maior = 0.0;
    for (std::size_t i = 0; i < serie.size(); ++i) {
        d[i] = std::fabs(serie[i] - centro);
        maior = std::max(maior, d[i]);
    }
    if (!(maior > 0.0) || 3.0 * percentil(d, 0.99) > maior) return instantes;

    const std::size_t intervalo = amostrasEm(0.02, taxa);
    const double limiar = 0.4 * maior;
    bool houve = false;
    std::size_t anterior = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (!(d[i] > limiar)) continue;
        if (!houve || i - anterior > intervalo) instantes.push_back(static_cast<double>(i) / taxa);
        houve = true;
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
        const bool agora = alto ? serie[i] > nivel - histerese : serie[i] > nivel + histerese;
        if (agora == alto) continue;
        const bool terminouNoNivel = alto == (medido == NivelMedido::alto);
        if (houveTroca && terminouNoNivel) duracoes.push_back(i - ultimaTroca);
        houveTroca = true;
        ultimaTroca = i;
        alto = agora;
    }
    return duracoes;
}

std::vector<double> subtrairSeries(std::span<const double> a, std::span<const double> b) {
    std::vector<double> d(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = a[i] - b[i];
    return d;
}

double desvioPadrao(std::span<const double> serie) {
    if (serie.empty()) return 0.0;
    const double media = mediaDe(serie);
    double soma = 0.0;
    for (const double v : serie) soma += (v - media) * (v - media);
    return std::sqrt(soma / static_cast<double>(serie.size()));
}

}  // namespace nucleo
