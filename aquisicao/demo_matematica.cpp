#include "aquisicao/demo_matematica.h"

#include <cstring>

namespace aquisicao {

bool temAvx2() {
    static const bool tem = __builtin_cpu_supports("avx2");
    return tem;
}

namespace {

// Vetores de dois e de quatro doubles e os inteiros de 64 bits do mesmo tamanho.
using Dois = double __attribute__((vector_size(16)));
using DoisInteiros = long long __attribute__((vector_size(16)));
using Quatro = double __attribute__((vector_size(32)));
using QuatroInteiros = long long __attribute__((vector_size(32)));

// v em todas as posições, opaco para o compilador: sem isso ele remonta o vetor (carga e
// cópia para as outras posições) a cada uso dentro do laço.
template <typename V>
[[gnu::always_inline]] inline V opaco(double v) {
    V p = V{} + v;
#if defined(__clang__)
    // O clang (só no fuzzing) não aceita o registrador de 32 bytes fora de uma função AVX2.
    asm("" : "+m"(p));
#else
    asm("" : "+x"(p));
#endif
    return p;
}

// Todas as posições de uma máscara de comparação são verdadeiras.
template <typename I>
[[gnu::always_inline]] inline bool todas(I mascara) {
    long long e = -1;
    for (std::size_t j = 0; j < sizeof(I) / sizeof(long long); ++j) e &= mascara[j];
    return e != 0;
}

// Os lotes das duas contas de vetor em vetor, com V vetores de L doubles: o que não cabe
// num vetor (ou não segue pelo caminho comum) vai um a um.
template <typename V, typename I>
[[gnu::always_inline]] inline void trigonometricasEmVetores(const double* x, double* y, std::size_t n,
                                                             long long quarto) {
    using namespace detalhe_seno;
    constexpr std::size_t largura = sizeof(V) / sizeof(double);
    Constantes<V> k;
    k.doisSobrePi = opaco<V>(constantes.doisSobrePi);
    k.arredondador = opaco<V>(constantes.arredondador);
    k.meioPi1 = opaco<V>(constantes.meioPi1);
    k.meioPi2 = opaco<V>(constantes.meioPi2);
    k.meioPi3 = opaco<V>(constantes.meioPi3);
    for (std::size_t j = 0; j < 8; ++j) k.termosSeno[j] = opaco<V>(constantes.termosSeno[j]);
    for (std::size_t j = 0; j < 9; ++j) k.termosCosseno[j] = opaco<V>(constantes.termosCosseno[j]);
    const V teto = V{} + limite;
    const I semSinal = I{} + 0x7fffffffffffffffLL;
    std::size_t i = 0;
    for (; i + largura <= n; i += largura) {
        V v;
        std::memcpy(&v, x + i, sizeof v);
        if (todas((V)((I)v & semSinal) < teto)) {
            // O quadrante sai dos bits baixos da soma com 1,5 x 2^52, que são os de q (mod 4):
            // com todos no mesmo quadrante, a série é uma só.
            const V soma = v * k.doisSobrePi + k.arredondador;
            const V q = soma - k.arredondador;
            const V r = ((v - q * k.meioPi1) - q * k.meioPi2) - q * k.meioPi3;
            const I bits = (I)soma;
            if (todas(((bits ^ bits[0]) & 3) == 0)) {
                const V s = senoNoQuadrante(bits[0] + quarto, r, k);
                std::memcpy(y + i, &s, sizeof s);
                continue;
            }
        }
        for (std::size_t j = i; j < i + largura; ++j) y[j] = trigonometrica(x[j], quarto);
    }
    for (; i < n; ++i) y[i] = trigonometrica(x[i], quarto);
}

template <typename V, typename I>
[[gnu::always_inline]] inline void exponenciaisEmVetores(const double* x, double* y, std::size_t n) {
    using namespace detalhe_exp;
    constexpr std::size_t largura = sizeof(V) / sizeof(double);
    Constantes<V> k;
    k.log2e = opaco<V>(constantes.log2e);
    k.arredondador = opaco<V>(constantes.arredondador);
    k.ln2Alto = opaco<V>(constantes.ln2Alto);
    k.ln2Baixo = opaco<V>(constantes.ln2Baixo);
    k.um = opaco<V>(constantes.um);
    for (std::size_t j = 0; j < 12; ++j) k.termos[j] = opaco<V>(constantes.termos[j]);
    std::size_t i = 0;
    for (; i + largura <= n; i += largura) {
        V v;
        std::memcpy(&v, x + i, sizeof v);
        if (todas(v >= minimo && v <= maximo)) {
            const V e = exponencial<V, I>(v, k);
            std::memcpy(y + i, &e, sizeof e);
            continue;
        }
        for (std::size_t j = i; j < i + largura; ++j) y[j] = expo(x[j]);
    }
    for (; i < n; ++i) y[i] = expo(x[i]);
}

}  // namespace

namespace detalhe_seno {

void emLoteDeDois(const double* x, double* y, std::size_t n, long long quarto) {
    trigonometricasEmVetores<Dois, DoisInteiros>(x, y, n, quarto);
}

[[gnu::target("avx2")]] void emLoteDeQuatro(const double* x, double* y, std::size_t n, long long quarto) {
    trigonometricasEmVetores<Quatro, QuatroInteiros>(x, y, n, quarto);
}

void emLote(const double* x, double* y, std::size_t n, long long quarto) {
    if (temAvx2())
        emLoteDeQuatro(x, y, n, quarto);
    else
        emLoteDeDois(x, y, n, quarto);
}

}  // namespace detalhe_seno

namespace detalhe_exp {

void emLoteDeDois(const double* x, double* y, std::size_t n) { exponenciaisEmVetores<Dois, DoisInteiros>(x, y, n); }

[[gnu::target("avx2")]] void emLoteDeQuatro(const double* x, double* y, std::size_t n) {
    exponenciaisEmVetores<Quatro, QuatroInteiros>(x, y, n);
}

void emLote(const double* x, double* y, std::size_t n) {
    if (temAvx2())
        emLoteDeQuatro(x, y, n);
    else
        emLoteDeDois(x, y, n);
}

}  // namespace detalhe_exp

}  // namespace aquisicao
