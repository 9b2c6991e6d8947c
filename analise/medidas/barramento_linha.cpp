#include "analise/medidas/barramento_linha.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nucleo {

namespace {

constexpr int kEspalhamentoMinimo = 8;

// Máscara dos bytes de p[0..16) com código <= limite (ou >= limite, com acima).
template <bool acima>
unsigned mascaraDoBloco(const std::uint8_t* p, std::uint8_t limite) {
#if defined(__SSE2__)
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i l = _mm_set1_epi8(static_cast<char>(limite));
    const __m128i extremo = acima ? _mm_max_epu8(b, l) : _mm_min_epu8(b, l);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(extremo, b)));
#else
    unsigned m = 0;
    for (unsigned k = 0; k < 16; ++k) m |= static_cast<unsigned>(acima ? p[k] >= limite : p[k] <= limite) << k;
    return m;
#endif
}

// Primeiro índice a partir de i com código <= limite (ou >= limite, com acima); n quando
// nenhum. Anda de 16 em 16 códigos.
template <bool acima>
std::size_t primeiroAlem(const std::uint8_t* p, std::size_t i, std::size_t n, std::uint8_t limite) {
    constexpr std::size_t bloco = 16;
    for (; i + bloco <= n; i += bloco) {
        const unsigned m = mascaraDoBloco<acima>(p + i, limite);
        if (m != 0) return i + static_cast<std::size_t>(__builtin_ctz(m));
    }
    while (i < n && !(acima ? p[i] >= limite : p[i] <= limite)) ++i;
    return i;
}

// Limiares fora de 0..255: nenhum código (ou todo código) passa deles.
std::size_t primeiraDescida(const std::uint8_t* p, std::size_t i, std::size_t n, int limiar) {
    if (limiar < 0) return n;
    if (limiar >= 255) return i;
    return primeiroAlem<false>(p, i, n, static_cast<std::uint8_t>(limiar));
}

std::size_t primeiraSubida(const std::uint8_t* p, std::size_t i, std::size_t n, int limiar) {
    if (limiar > 255) return n;
    if (limiar <= 0) return i;
    return primeiroAlem<true>(p, i, n, static_cast<std::uint8_t>(limiar));
}

// Posição truncada para índice de amostra, dentro de [0, total].
std::uint64_t indiceNaLinha(double x, std::uint64_t total) {
    if (!(x > 0.0)) return 0;
    const double limite = static_cast<double>(total);
    return x >= limite ? total : static_cast<std::uint64_t>(x);
}

}  // namespace

HistogramaCodigos histogramaDosCodigos(std::span<const std::uint8_t> codigos) {
    // Oito contagens parciais de 32 bits, para que códigos iguais seguidos não esperem uns
    // pelos outros, somadas no total a cada 2^30 códigos (antes de poderem transbordar).
    HistogramaCodigos h{};
    constexpr std::size_t porRodada = std::size_t{1} << 30;
    const std::uint8_t* p = codigos.data();
    for (std::size_t feito = 0; feito < codigos.size(); feito += porRodada) {
        const std::size_t n = std::min(porRodada, codigos.size() - feito);
        std::array<std::array<std::uint32_t, 256>, 8> parciais{};
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + feito + i, sizeof w);
            ++parciais[0][w & 0xFF];
            ++parciais[1][(w >> 8) & 0xFF];
            ++parciais[2][(w >> 16) & 0xFF];
            ++parciais[3][(w >> 24) & 0xFF];
            ++parciais[4][(w >> 32) & 0xFF];
            ++parciais[5][(w >> 40) & 0xFF];
            ++parciais[6][(w >> 48) & 0xFF];
            ++parciais[7][w >> 56];
        }
        for (; i < n; ++i) ++parciais[0][p[feito + i]];
        for (const auto& parcial : parciais)
            for (std::size_t c = 0; c < 256; ++c) h[c] += parcial[c];
    }
    return h;
}

int percentilDoHistograma(const HistogramaCodigos& histograma, std::uint64_t total, double fracao) {
    const double alvo = std::floor(static_cast<double>(total) * fracao);
    std::uint64_t acumulado = 0;
    for (int c = 0; c < 256; ++c) {
        acumulado += histograma[static_cast<std::size_t>(c)];
        if (static_cast<double>(acumulado) > alvo) return c;
    }
    return 255;
}

LinhaDigital::LinhaDigital(std::span<const std::uint8_t> codigos, int limiarBaixo, int limiarAlto)
    : total(codigos.size()) {
    transicoes.push_back(0);
    if (codigos.empty()) return;
    nivelInicial = codigos[0] > (limiarBaixo + limiarAlto) / 2;
    const std::uint8_t* p = codigos.data();
    const std::size_t n = codigos.size();
    bool alto = nivelInicial;
    std::size_t i = 1;
    while (i < n) {
        i = alto ? primeiraDescida(p, i, n, limiarBaixo) : primeiraSubida(p, i, n, limiarAlto);
        if (i >= n) break;
        transicoes.push_back(i);
        alto = !alto;
        ++i;
    }
}

bool LinhaDigital::nivelEm(double x) const {
    const std::uint64_t i = indiceNaLinha(x, total);
    const auto contagem = static_cast<std::size_t>(std::upper_bound(transicoes.begin(), transicoes.end(), i) -
                                                   transicoes.begin());
    return nivelDoSegmento(contagem - 1);
}

std::size_t LinhaDigital::proximaDescida(double x) const {
    const std::uint64_t i = indiceNaLinha(std::ceil(x), total);
    auto k = static_cast<std::size_t>(std::lower_bound(transicoes.begin(), transicoes.end(), i) -
                                      transicoes.begin());
    if (k < transicoes.size() && nivelDoSegmento(k)) ++k;
    return std::min(k, transicoes.size());
}

std::uint64_t LinhaDigital::duracao(std::size_t k) const { return fimDoSegmento(k) - transicoes[k]; }

std::optional<LinhaDigital> linhaDosCodigos(std::span<const std::uint8_t> codigos, double fracaoBaixa,
                                            double fracaoAlta) {
    const HistogramaCodigos h = histogramaDosCodigos(codigos);
    const int baixo = percentilDoHistograma(h, codigos.size(), fracaoBaixa);
    const int alto = percentilDoHistograma(h, codigos.size(), fracaoAlta);
    const int d = alto - baixo;
    if (d < kEspalhamentoMinimo) return std::nullopt;
    return LinhaDigital(codigos, baixo + (4 * d) / 10, baixo + (6 * d) / 10);
}

std::optional<LinhaDigital> linhaParaDecodificar(std::span<const std::uint8_t> codigos, double taxaDeAmostragem,
                                                 double fracaoBaixa, double fracaoAlta,
                                                 const char* avisoDaLinhaParada, std::string& aviso) {
    constexpr std::size_t minimoDeCodigos = 64;
    if (codigos.size() < minimoDeCodigos || !(taxaDeAmostragem > 0.0) || !std::isfinite(taxaDeAmostragem)) {
        aviso = "Poucas amostras na tela.";
        return std::nullopt;
    }
    std::optional<LinhaDigital> linha = linhaDosCodigos(codigos, fracaoBaixa, fracaoAlta);
    if (!linha) aviso = avisoDaLinhaParada;
    return linha;
}

std::vector<double> duracoesInternas(const LinhaDigital& linha) {
    std::vector<double> d;
    const std::size_t n = linha.segmentos();
    if (n < 3) return d;
    d.reserve(n - 2);
    for (std::size_t k = 1; k + 1 < n; ++k) d.push_back(static_cast<double>(linha.duracao(k)));
    return d;
}

}  // namespace nucleo
