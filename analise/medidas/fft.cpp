#include "analise/medidas/fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <numbers>
#include <utility>

namespace nucleo {

namespace {

using Complexo = std::complex<double>;

constexpr unsigned kNiveis = 64;
// Valores de um bloco que cabe na cache: as etapas curtas terminam um bloco antes do próximo.
constexpr std::size_t kBloco = std::size_t{1} << 13;

// Giros da etapa de meia largura h = 2^nivel: e^(-i pi k / h) para k < h/2 (só k = 0 com
// h = 1), as partes reais e depois as imaginárias; a outra metade é -i vezes esta.
struct Giros {
    const double* re;
    const double* im;
};

struct TabelaDeGiros {
    std::array<std::once_flag, kNiveis> prontos;
    std::array<std::unique_ptr<double[]>, kNiveis> niveis;
};

Giros giros(std::size_t h) {
    static TabelaDeGiros tabela;
    const auto nivel = static_cast<unsigned>(std::countr_zero(h));
    const std::size_t n = std::max<std::size_t>(1, h / 2);
    std::call_once(tabela.prontos[nivel], [h, n, nivel] {
        auto v = std::make_unique<double[]>(2 * n);
        for (std::size_t k = 0; k < n; ++k) {
            const double angulo = -std::numbers::pi * static_cast<double>(k) / static_cast<double>(h);
            v[k] = std::cos(angulo);
            v[n + k] = std::sin(angulo);
        }
        tabela.niveis[nivel] = std::move(v);
    });
    const double* v = tabela.niveis[nivel].get();
    return {v, v + n};
}

// Uma série complexa em duas partes, para que as contas andem várias de cada vez.
struct Partes {
    double* re;
    double* im;
};

// Duas etapas seguidas da decimação na frequência (meias larguras 2q e q) sobre as quatro
// faixas de um bloco de 4q, para k de 0 a fim - 1: giro w na primeira etapa e v = (vr, s vi)
// na segunda.
[[gnu::always_inline]] inline void faixas(double* __restrict r0, double* __restrict i0, double* __restrict r1,
                                          double* __restrict i1, double* __restrict r2, double* __restrict i2,
                                          double* __restrict r3, double* __restrict i3, const double* __restrict wr,
                                          const double* __restrict wi, const double* __restrict vr,
                                          const double* __restrict vi, double s, std::size_t fim) {
    for (std::size_t k = 0; k < fim; ++k) {
        const double ar = r0[k] - r2[k], ai = i0[k] - i2[k];
        const double br = r1[k] - r3[k], bi = i1[k] - i3[k];
        const double y0r = r0[k] + r2[k], y0i = i0[k] + i2[k];
        const double y1r = r1[k] + r3[k], y1i = i1[k] + i3[k];
        // y2 = a w; y3 = -i b w
        const double y2r = ar * wr[k] - ai * wi[k], y2i = ar * wi[k] + ai * wr[k];
        const double y3r = br * wi[k] + bi * wr[k], y3i = -(br * wr[k] - bi * wi[k]);
        const double cr = y0r - y1r, ci = y0i - y1i;
        const double dr = y2r - y3r, di = y2i - y3i;
        const double gr = vr[k], gi = s * vi[k];
        r0[k] = y0r + y1r;
        i0[k] = y0i + y1i;
        r1[k] = cr * gr - ci * gi;
        i1[k] = cr * gi + ci * gr;
        r2[k] = y2r + y3r;
        i2[k] = y2i + y3i;
        r3[k] = dr * gr - di * gi;
        i3[k] = dr * gi + di * gr;
    }
}

// Blocos de 4 valores: giros 1 e -i.
[[gnu::always_inline]] inline void duasEtapasDe1(Partes a, std::size_t n) {
    for (std::size_t b = 0; b < n; b += 4) {
        double* r = a.re + b;
        double* i = a.im + b;
        const double y0r = r[0] + r[2], y0i = i[0] + i[2], y2r = r[0] - r[2], y2i = i[0] - i[2];
        const double y1r = r[1] + r[3], y1i = i[1] + i[3], y3r = i[1] - i[3], y3i = r[3] - r[1];
        r[0] = y0r + y1r;
        i[0] = y0i + y1i;
        r[1] = y0r - y1r;
        i[1] = y0i - y1i;
        r[2] = y2r + y3r;
        i[2] = y2i + y3i;
        r[3] = y2r - y3r;
        i[3] = y2i - y3i;
    }
}

// Q pequeno e fixo: os giros inteiros numa tabela local e o laço em k de tamanho conhecido,
// que o compilador faz de uma vez em vetores.
template <std::size_t Q>
[[gnu::always_inline]] inline void duasEtapasCurtas(Partes a, std::size_t n) {
    const Giros w = giros(2 * Q);
    const Giros v = giros(Q);
    double wr[Q], wi[Q], vr[Q], vi[Q];
    for (std::size_t k = 0; k < Q; ++k) {
        wr[k] = w.re[k];
        wi[k] = w.im[k];
        vr[k] = k < Q / 2 ? v.re[k] : v.im[k - Q / 2];
        vi[k] = k < Q / 2 ? v.im[k] : -v.re[k - Q / 2];
    }
    for (std::size_t b = 0; b < n; b += 4 * Q) {
        double* r0 = a.re + b;
        double* i0 = a.im + b;
        faixas(r0, i0, r0 + Q, i0 + Q, r0 + 2 * Q, i0 + 2 * Q, r0 + 3 * Q, i0 + 3 * Q, wr, wi, vr, vi, 1.0, Q);
    }
}

[[gnu::target_clones("avx2", "default")]] void duasEtapas(Partes a, std::size_t n, std::size_t q) {
    switch (q) {
        case 1:
            return duasEtapasDe1(a, n);
        case 2:
            return duasEtapasCurtas<2>(a, n);
        case 4:
            return duasEtapasCurtas<4>(a, n);
        case 8:
            return duasEtapasCurtas<8>(a, n);
        case 16:
            return duasEtapasCurtas<16>(a, n);
        default:
            break;
    }
    const Giros w = giros(2 * q);  // e^(-2 pi i k / 4q), k < q
    const Giros v = giros(q);      // e^(-2 pi i k / 2q), k < q/2
    const std::size_t meio = q / 2;
    for (std::size_t b = 0; b < n; b += 4 * q) {
        double* r0 = a.re + b;
        double* i0 = a.im + b;
        faixas(r0, i0, r0 + q, i0 + q, r0 + 2 * q, i0 + 2 * q, r0 + 3 * q, i0 + 3 * q, w.re, w.im, v.re, v.im, 1.0,
               meio);
        // Na segunda metade o giro da segunda etapa é -i vezes o da primeira.
        faixas(r0 + meio, i0 + meio, r0 + q + meio, i0 + q + meio, r0 + 2 * q + meio, i0 + 2 * q + meio,
               r0 + 3 * q + meio, i0 + 3 * q + meio, w.re + meio, w.im + meio, v.im, v.re, -1.0, q - meio);
    }
}

// Etapas de meia largura h, h/4, ... até 1 num trecho de m valores.
void etapasAte1(Partes a, std::size_t m, std::size_t h) {
    for (; h >= 2; h /= 4) duasEtapas(a, m, h / 2);
    if (h == 1) {
        for (std::size_t b = 0; b < m; b += 2) {
            const double ur = a.re[b], ui = a.im[b], vr = a.re[b + 1], vi = a.im[b + 1];
            a.re[b] = ur + vr;
            a.im[b] = ui + vi;
            a.re[b + 1] = ur - vr;
            a.im[b + 1] = ui - vi;
        }
    }
}

// Decimação na frequência: entrada na ordem natural, saída na ordem de bits invertidos.
void decimarNaFrequencia(Partes a, std::size_t n) {
    std::size_t h = n / 2;
    for (; h >= 2 && 2 * h > kBloco; h /= 4) duasEtapas(a, n, h / 2);
    if (h == 0) return;
    for (std::size_t b = 0; b < n; b += 2 * h) etapasAte1({a.re + b, a.im + b}, 2 * h, h);
}

// O índice de bits invertidos (em n, potência de dois) que segue o de j.
inline std::size_t proximoInvertido(std::size_t j, std::size_t n) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    return j ^ bit;
}

// destino[invertido(i)] = origem[i]. Em ladrilhos de 8 x 8 (3 bits de cada ponta do índice),
// para que cada linha de cache lida ou escrita seja usada inteira.
void copiarInvertido(Partes origem, Complexo* destino, std::size_t n) {
    constexpr unsigned kBits = 3;
    constexpr std::size_t kLado = std::size_t{1} << kBits;
    constexpr std::array<std::size_t, kLado> kInverso = {0, 4, 2, 6, 1, 5, 3, 7};
    const auto bits = static_cast<unsigned>(std::countr_zero(n));
    if (bits < 2 * kBits) {
        for (std::size_t i = 0, j = 0; i < n; ++i, j = proximoInvertido(j, n))
            destino[j] = {origem.re[i], origem.im[i]};
        return;
    }
    const unsigned alto = bits - kBits;
    const std::size_t meios = n >> (2 * kBits);
    for (std::size_t m = 0, mi = 0; m < meios; ++m, mi = proximoInvertido(mi, meios)) {
        for (std::size_t a = 0; a < kLado; ++a) {
            const std::size_t de = (a << alto) | (m << kBits);
            const std::size_t para = (mi << kBits) | kInverso[a];
            for (std::size_t b = 0; b < kLado; ++b) {
                destino[(kInverso[b] << alto) | para] = {origem.re[de | b], origem.im[de | b]};
            }
        }
    }
}

}  // namespace

void fft(std::vector<std::complex<double>>& dados) {
    const std::size_t n = dados.size();
    if (n < 2) return;
    std::vector<double> re(n), im(n);
    for (std::size_t j = 0; j < n; ++j) {
        re[j] = dados[j].real();
        im[j] = dados[j].imag();
    }
    decimarNaFrequencia({re.data(), im.data()}, n);
    copiarInvertido({re.data(), im.data()}, dados.data(), n);
}

void fftReal(std::vector<double>& pares, std::vector<double>& impares, std::vector<std::complex<double>>& saida) {
    const std::size_t m = pares.size();
    saida.resize(m + 1);
    decimarNaFrequencia({pares.data(), impares.data()}, m);
    copiarInvertido({pares.data(), impares.data()}, saida.data(), m);
    // Z = a transformada dos pares complexos. X_k = par_k + e^(-2 pi i k / N) impar_k, com
    // par_k = (Z_k + conj Z_m-k) / 2 e impar_k = (Z_k - conj Z_m-k) / 2i; X_m-k é
    // conj(par_k - e^(-2 pi i k / N) impar_k); em k = m/2, X é o conjugado de Z.
    const Complexo z0 = saida[0];
    const Giros w = giros(m);
    for (std::size_t k = 1; k < m - k; ++k) {
        const Complexo z = saida[k], c = std::conj(saida[m - k]);
        const double pr = 0.5 * (z.real() + c.real()), pi = 0.5 * (z.imag() + c.imag());
        const double qr = 0.5 * (z.imag() - c.imag()), qi = -0.5 * (z.real() - c.real());
        const double ir = w.re[k] * qr - w.im[k] * qi, ii = w.re[k] * qi + w.im[k] * qr;
        saida[k] = {pr + ir, pi + ii};
        saida[m - k] = {pr - ir, ii - pi};
    }
    if (m >= 2) saida[m / 2] = std::conj(saida[m / 2]);
    saida[0] = {z0.real() + z0.imag(), 0.0};
    saida[m] = {z0.real() - z0.imag(), 0.0};
}

}  // namespace nucleo
