/*
 * Turns 8-bit codes into a two-level line kept as a list of transition positions, and answers
 * questions about levels, edges and durations on it. linhaParaDecodificar refuses unusable input
 * and calls linhaDosCodigos, which derives two thresholds from a low and a high percentile and
 * builds LinhaDigital by searching for alternate crossings. The search takes 16 codes at a time,
 * with SSE2 where the build has it and a plain loop otherwise. Percentiles come from a sampled
 * guess checked against all the codes, or from the full histogram when the guess fails.
 */
#include "analise/medidas/barramento_linha.h"

#include <algorithm>
#include <array>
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
    // SSE2 has no unsigned byte comparison for this, so it is built from an extreme: max(b, l)
    // equals b exactly when b >= l, and min(b, l) equals b exactly when b <= l. Bit k of the mask
    // belongs to p[k].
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
    // Only whole blocks are loaded, so nothing is read past n; the loop after this one handles the
    // last codes, at most 15.
    for (; i + bloco <= n; i += bloco) {
        const unsigned m = mascaraDoBloco<acima>(p + i, limite);
        // The number of trailing zeros is the position of the first match: mask 1000 in binary
        // gives 3. The test for zero must come first, since __builtin_ctz(0) is undefined.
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
    // These two exits also keep the cast in range: 256 would wrap to 0 and every code would then
    // count as a rise.
    if (limiar > 255) return n;
    if (limiar <= 0) return i;
    return primeiroAlem<true>(p, i, n, static_cast<std::uint8_t>(limiar));
}

// Posição truncada para índice de amostra, dentro de [0, total].
std::uint64_t indiceNaLinha(double x, std::uint64_t total) {
    // Written as a negation so that NaN also gives 0; converting NaN or a negative value to an
    // unsigned integer is undefined.
    if (!(x > 0.0)) return 0;
    const double limite = static_cast<double>(total);
    return x >= limite ? total : static_cast<std::uint64_t>(x);
}

// Quantos códigos <= t[j] há em p[0..n), para os quatro limiares de uma vez (t[j] < 0: nenhum).
std::array<std::uint64_t, 4> contarAte(const std::uint8_t* p, std::size_t n, const std::array<int, 4>& t) {
    std::array<std::uint64_t, 4> contas{};
    std::size_t i = 0;
#if defined(__SSE2__)
    // Contas de bytes por coluna, somadas a 64 bits antes de chegarem a 255 vetores.
    constexpr std::size_t porRodada = 255 * 16;
    __m128i limites[4];
    // A threshold of -1 is clamped to 0 here and would count the zero codes; the last loop of the
    // function clears that count.
    for (std::size_t j = 0; j < 4; ++j) limites[j] = _mm_set1_epi8(static_cast<char>(std::clamp(t[j], 0, 255)));
    while (i + 16 <= n) {
        const std::size_t fim = i + std::min(porRodada, (n - i) / 16 * 16);
        __m128i parciais[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
        for (; i < fim; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // A match is 0xFF, that is -1 in each byte, so subtracting it adds one to the column.
            for (std::size_t j = 0; j < 4; ++j)
                parciais[j] = _mm_sub_epi8(parciais[j], _mm_cmpeq_epi8(_mm_min_epu8(v, limites[j]), v));
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // The sum of absolute differences against zero adds each half of eight bytes into a
            // 64-bit lane; the two lanes are then added together.
            const __m128i somas = _mm_sad_epu8(parciais[j], _mm_setzero_si128());
            contas[j] += static_cast<std::uint64_t>(_mm_cvtsi128_si64(somas)) +
                         static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(somas, somas)));
        }
    }
#endif
    for (; i < n; ++i)
        for (std::size_t j = 0; j < 4; ++j) contas[j] += p[i] <= t[j];
    for (std::size_t j = 0; j < 4; ++j)
        if (t[j] < 0) contas[j] = 0;
    return contas;
}

// Os percentis das duas frações como percentilDoHistograma os daria do histograma inteiro.
// Um palpite tirado de um código em cada 16 é conferido contando todos os códigos: c é o
// percentil quando conta(<= c - 1) <= alvo < conta(<= c). Palpite errado: o histograma inteiro.
std::array<int, 2> percentisDosCodigos(std::span<const std::uint8_t> codigos, double fracaoBaixa, double fracaoAlta) {
    constexpr std::size_t passo = 16;
    const std::uint64_t total = codigos.size();
    const std::array<double, 2> fracoes = {fracaoBaixa, fracaoAlta};
    // With fewer than 1024 codes the sample would hold under 64 of them, so the full histogram is
    // used directly.
    if (codigos.size() >= 64 * passo) {
        HistogramaCodigos amostra{};
        for (std::size_t i = 0; i < codigos.size(); i += passo) ++amostra[codigos[i]];
        // Rounded up because index 0 is sampled too: 1030 codes give 65 samples, at 0, 16 and so
        // on up to 1024.
        const std::uint64_t naAmostra = (codigos.size() + passo - 1) / passo;
        const std::array<int, 2> palpite = {percentilDoHistograma(amostra, naAmostra, fracoes[0]),
                                            percentilDoHistograma(amostra, naAmostra, fracoes[1])};
        const std::array<std::uint64_t, 4> contas =
            contarAte(codigos.data(), codigos.size(), {palpite[0] - 1, palpite[0], palpite[1] - 1, palpite[1]});
        bool certos = true;
        for (std::size_t j = 0; j < 2; ++j) {
            const double alvo = std::floor(static_cast<double>(total) * fracoes[j]);
            const bool ultimo = palpite[j] == 255;  // 255 também quando nenhum passa do alvo
            // With 10000 codes and a fraction of 0.02 the target is 200: a guess of 37 stands if
            // at most 200 codes are <= 36 and more than 200 are <= 37. Both guesses must stand, or
            // neither is used.
            certos = certos && !(static_cast<double>(contas[2 * j]) > alvo) &&
                     (ultimo || static_cast<double>(contas[2 * j + 1]) > alvo);
        }
        if (certos) return palpite;
    }
    const HistogramaCodigos h = histogramaDosCodigos(codigos);
    return {percentilDoHistograma(h, total, fracoes[0]), percentilDoHistograma(h, total, fracoes[1])};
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
            // memcpy reads eight codes without any alignment requirement. Byte order does not
            // matter, because all the partial counts end up in the same total.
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
        // The comparison is strict: with 100 codes and a fraction of 0.5 the target is 50, so the
        // result is the code of the 51st smallest. A total of 0 never passes the target and gives
        // 255.
        if (static_cast<double>(acumulado) > alvo) return c;
    }
    return 255;
}

LinhaDigital::LinhaDigital(std::span<const std::uint8_t> codigos, int limiarBaixo, int limiarAlto)
    : total(codigos.size()) {
    // Added even when there are no codes, so that nivelEm always finds a segment at or before its
    // position.
    transicoes.push_back(0);
    if (codigos.empty()) return;
    // The first code has no earlier level to hold on to, so the midpoint of the thresholds
    // decides.
    nivelInicial = codigos[0] > (limiarBaixo + limiarAlto) / 2;
    const std::uint8_t* p = codigos.data();
    const std::size_t n = codigos.size();
    bool alto = nivelInicial;
    std::size_t i = 1;
    while (i < n) {
        // Codes between the thresholds keep the current level. With 104 and 136, the codes 200,
        // 120, 104, 120, 136 start high, fall at index 2 and rise at index 4.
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
    // upper_bound counts the transitions at or before i; the first is 0, so the count is at least
    // 1 and the subtraction cannot wrap.
    return nivelDoSegmento(contagem - 1);
}

std::size_t LinhaDigital::proximaDescida(double x) const {
    // Rounding up keeps an edge before x from being returned: for x = 100.2 a fall at 100 does not
    // count, as the search starts at 101.
    const std::uint64_t i = indiceNaLinha(std::ceil(x), total);
    auto k = static_cast<std::size_t>(std::lower_bound(transicoes.begin(), transicoes.end(), i) -
                                      transicoes.begin());
    // Levels alternate, so if the segment found is high the next one is low, or there is none
    // left.
    if (k < transicoes.size() && nivelDoSegmento(k)) ++k;
    return std::min(k, transicoes.size());
}

std::uint64_t LinhaDigital::duracao(std::size_t k) const { return fimDoSegmento(k) - transicoes[k]; }

std::optional<LinhaDigital> linhaDosCodigos(std::span<const std::uint8_t> codigos, double fracaoBaixa,
                                            double fracaoAlta) {
    const auto [baixo, alto] = percentisDosCodigos(codigos, fracaoBaixa, fracaoAlta);
    const int d = alto - baixo;
    // A spread of at least 8 also keeps the thresholds apart in integer arithmetic: at exactly 8
    // they are baixo + 3 and baixo + 4. Levels of 40 and 200 give 104 and 136.
    if (d < kEspalhamentoMinimo) return std::nullopt;
    return LinhaDigital(codigos, baixo + (4 * d) / 10, baixo + (6 * d) / 10);
}

std::optional<LinhaDigital> linhaParaDecodificar(std::span<const std::uint8_t> codigos, double taxaDeAmostragem,
                                                 double fracaoBaixa, double fracaoAlta,
                                                 const char* avisoDaLinhaParada, std::string& aviso) {
    constexpr std::size_t minimoDeCodigos = 64;
    // The negated comparison rejects a NaN rate along with zero and negative ones; isfinite
    // rejects infinity.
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
    // Without this exit n - 2 would wrap around for a line with a single segment and reserve would
    // be asked for an enormous size.
    if (n < 3) return d;
    d.reserve(n - 2);
    for (std::size_t k = 1; k + 1 < n; ++k) d.push_back(static_cast<double>(linha.duracao(k)));
    return d;
}

}  // namespace nucleo
