// As contas de série da análise da partida: média móvel, quantil, período pela autocorrelação,
// interpolação nas tabelas e os nomes das fases.
#include <algorithm>
#include <array>
#include <cmath>

#include "guia/corrente_partida.h"

namespace nucleo {

namespace {

// As duas somas de prefixo que a janela usa, P(início) e P(início + w), andam com ela: o início só
// cresce, de 0 ou de 1 a cada saída, e nenhuma tabela das somas é guardada.
template <typename T>
std::vector<T> mediaMovelDe(std::span<const T> serie, std::size_t w) {
    const std::size_t n = serie.size();
    std::vector<T> saida;
    if (n == 0) return saida;
    w = std::clamp<std::size_t>(w, 1, n);
    saida.resize(n);
    const std::size_t meio = w / 2, ultimo = n - w;
    const double escala = 1.0 / static_cast<double>(w);
    double antes = 0.0, ate = 0.0;  // P(início), P(início + w)
    for (std::size_t k = 0; k < w; ++k) ate += static_cast<double>(serie[k]);
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > meio && inicio < ultimo) {
            antes += static_cast<double>(serie[inicio]);
            ate += static_cast<double>(serie[inicio + w]);
            ++inicio;
        }
        saida[i] = static_cast<T>((ate - antes) * escala);
    }
    return saida;
}

constexpr double forcaMinima = 0.15;  // do melhor retardo, sobre a variância
constexpr double metadeDaForca = 0.5;

}  // namespace

std::vector<float> mediaMovel(std::span<const float> serie, std::size_t w) { return mediaMovelDe(serie, w); }
std::vector<double> mediaMovel(std::span<const double> serie, std::size_t w) { return mediaMovelDe(serie, w); }

double quantil(std::vector<double> serie, double p) {
    if (serie.empty()) return 0.0;
    const std::size_t n = serie.size();
    const double posicao = std::max(static_cast<double>(n - 1) * p + 0.5, 0.0);
    const std::size_t i = std::min(static_cast<std::size_t>(posicao), n - 1);
    std::nth_element(serie.begin(), serie.begin() + static_cast<std::ptrdiff_t>(i), serie.end());
    return serie[i];
}

std::size_t periodoPorAutocorrelacao(std::span<const double> serie, std::size_t retardoMinimo,
                                     std::size_t retardoMaximo) {
    const std::size_t n = serie.size();
    retardoMaximo = std::min(retardoMaximo, n / 2);
    if (n == 0 || retardoMinimo + 2 >= retardoMaximo) return 0;
    double media = 0.0;
    for (const double v : serie) media += v;
    media /= static_cast<double>(n);
    std::vector<double> x(n);
    double variancia = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = serie[i] - media;
        variancia += x[i] * x[i];
    }
    variancia /= static_cast<double>(n);
    if (!(variancia > 0.0)) return 0;

    std::vector<double> r(retardoMaximo + 1, 0.0);
    for (std::size_t L = retardoMinimo; L <= retardoMaximo; ++L) {
        double soma = 0.0;
        const double* a = x.data();
        const double* b = x.data() + L;
        for (std::size_t j = 0; j + L < n; ++j) soma += a[j] * b[j];
        r[L] = soma / static_cast<double>(n - L);
    }
    std::size_t melhor = 0;
    double forca = 0.0;
    for (std::size_t L = retardoMinimo + 1; L < retardoMaximo; ++L) {
        if (r[L] > forca && r[L] >= r[L - 1]) {
            forca = r[L];
            melhor = L;
        }
    }
    if (melhor == 0 || forca < forcaMinima * variancia) return 0;
    // Um período mais curto com metade da força ganha dos seus múltiplos.
    for (std::size_t L = retardoMinimo + 1; L < melhor; ++L)
        if (r[L] >= metadeDaForca * forca && r[L] >= r[L - 1] && r[L] >= r[L + 1]) return L;
    return melhor;
}

double interpolarNaTabela(std::span<const double> x, std::span<const double> y, double q) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2 || !(q >= x[0]) || !(q <= x[n - 1])) return -1.0;
    const std::size_t u = std::min<std::size_t>(
        std::upper_bound(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), q) - x.begin(), n - 1);
    return y[u - 1] + (y[u] - y[u - 1]) * (q - x[u - 1]) / std::max(x[u] - x[u - 1], 1e-12);
}

std::string nomeDaFase(int tipo) {
    static constexpr std::array<const char*, 4> nomes{"compressão", "expansão", "escape", "admissão"};
    return tipo >= 0 && tipo < static_cast<int>(nomes.size()) ? nomes[static_cast<std::size_t>(tipo)] : "";
}

}  // namespace nucleo
