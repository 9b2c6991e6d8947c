#include "aquisicao/demo_matematica.h"

#include <cstring>

namespace aquisicao {

bool temAvx2() {
    static const bool tem = __builtin_cpu_supports("avx2");
    return tem;
}

namespace detalhe_seno {

namespace {

// y[i] com i de `de` a n, um a um.
void umAUm(const double* x, double* y, std::size_t de, std::size_t n, long long quarto) {
    for (std::size_t i = de; i < n; ++i) y[i] = trigonometrica(x[i], quarto);
}

}  // namespace

void emLoteDeDois(const double* x, double* y, std::size_t n, long long quarto) {
    std::size_t i = 0;
    if (n >= 2) {
        const Constantes<Par> k = constantesEmVetor<Par>();
        for (; i + 1 < n; i += 2) {
            const double x0 = x[i], x1 = x[i + 1];
            if (std::abs(x0) < limite && std::abs(x1) < limite) {
                Par q{};
                const Par r = reduzir(Par{x0, x1}, q, k);
                const auto k0 = static_cast<long long>(q[0]);
                const auto k1 = static_cast<long long>(q[1]);
                if (((k0 ^ k1) & 3) == 0) {
                    const Par s = senoNoQuadrante(k0 + quarto, r, k);
                    y[i] = s[0];
                    y[i + 1] = s[1];
                    continue;
                }
            }
            umAUm(x, y, i, i + 2, quarto);
        }
    }
    umAUm(x, y, i, n, quarto);
}

// De quatro em quatro quando os quatro cabem na redução e caem no mesmo quadrante. O
// quadrante sai dos bits baixos da soma com 1,5 x 2^52, que são os de q (mod 4).
[[gnu::target("avx2")]] void emLoteDeQuatro(const double* x, double* y, std::size_t n, long long quarto) {
    using Quatro = double __attribute__((vector_size(32)));
    using QuatroInteiros = long long __attribute__((vector_size(32)));
    std::size_t i = 0;
    if (n >= 4) {
        const Constantes<Quatro> k = constantesEmVetor<Quatro>();
        const Quatro teto = Quatro{} + limite;
        const QuatroInteiros semSinal = QuatroInteiros{} + 0x7fffffffffffffffLL;
        for (; i + 3 < n; i += 4) {
            Quatro v;
            std::memcpy(&v, x + i, sizeof v);
            const QuatroInteiros dentro = (Quatro)((QuatroInteiros)v & semSinal) < teto;
            if ((dentro[0] & dentro[1] & dentro[2] & dentro[3]) != 0) {
                const Quatro soma = v * k.doisSobrePi + k.arredondador;
                const Quatro q = soma - k.arredondador;
                const Quatro r = ((v - q * k.meioPi1) - q * k.meioPi2) - q * k.meioPi3;
                const QuatroInteiros bits = (QuatroInteiros)soma;
                const long long k0 = bits[0];
                if ((((bits[1] ^ k0) | (bits[2] ^ k0) | (bits[3] ^ k0)) & 3) == 0) {
                    const Quatro s = senoNoQuadrante(k0 + quarto, r, k);
                    std::memcpy(y + i, &s, sizeof s);
                    continue;
                }
            }
            emLoteDeDois(x + i, y + i, 4, quarto);
        }
    }
    emLoteDeDois(x + i, y + i, n - i, quarto);
}

void emLote(const double* x, double* y, std::size_t n, long long quarto) {
    if (temAvx2())
        emLoteDeQuatro(x, y, n, quarto);
    else
        emLoteDeDois(x, y, n, quarto);
}

}  // namespace detalhe_seno

namespace detalhe_exp {

namespace {

template <typename V>
[[gnu::always_inline]] inline Constantes<V> constantesEmVetor() {
    const auto vetor = [](double v) {
        V p = V{} + v;
        asm("" : "+x"(p));
        return p;
    };
    Constantes<V> k;
    k.log2e = vetor(constantes.log2e);
    k.arredondador = vetor(constantes.arredondador);
    k.ln2Alto = vetor(constantes.ln2Alto);
    k.ln2Baixo = vetor(constantes.ln2Baixo);
    k.um = vetor(constantes.um);
    for (std::size_t i = 0; i < 12; ++i) k.termos[i] = vetor(constantes.termos[i]);
    return k;
}

void umAUm(const double* x, double* y, std::size_t de, std::size_t n) {
    for (std::size_t i = de; i < n; ++i) y[i] = expo(x[i]);
}

}  // namespace

void emLoteDeDois(const double* x, double* y, std::size_t n) {
    using Par = double __attribute__((vector_size(16)));
    using ParInteiro = long long __attribute__((vector_size(16)));
    std::size_t i = 0;
    if (n >= 2) {
        const Constantes<Par> k = constantesEmVetor<Par>();
        for (; i + 1 < n; i += 2) {
            Par v;
            std::memcpy(&v, x + i, sizeof v);
            const ParInteiro dentro = v >= minimo && v <= maximo;
            if ((dentro[0] & dentro[1]) == 0) {
                umAUm(x, y, i, i + 2);
                continue;
            }
            const Par e = exponencial<Par, ParInteiro>(v, k);
            std::memcpy(y + i, &e, sizeof e);
        }
    }
    umAUm(x, y, i, n);
}

[[gnu::target("avx2")]] void emLoteDeQuatro(const double* x, double* y, std::size_t n) {
    using Quatro = double __attribute__((vector_size(32)));
    using QuatroInteiros = long long __attribute__((vector_size(32)));
    std::size_t i = 0;
    if (n >= 4) {
        const Constantes<Quatro> k = constantesEmVetor<Quatro>();
        for (; i + 3 < n; i += 4) {
            Quatro v;
            std::memcpy(&v, x + i, sizeof v);
            const QuatroInteiros dentro = v >= minimo && v <= maximo;
            if ((dentro[0] & dentro[1] & dentro[2] & dentro[3]) == 0) {
                umAUm(x, y, i, i + 4);
                continue;
            }
            const Quatro e = exponencial<Quatro, QuatroInteiros>(v, k);
            std::memcpy(y + i, &e, sizeof e);
        }
    }
    emLoteDeDois(x + i, y + i, n - i);
}

void emLote(const double* x, double* y, std::size_t n) {
    if (temAvx2())
        emLoteDeQuatro(x, y, n);
    else
        emLoteDeDois(x, y, n);
}

}  // namespace detalhe_exp

}  // namespace aquisicao
