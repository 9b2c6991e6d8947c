#pragma once
#include <cmath>

// Contas rápidas da síntese da demonstração (várias chamadas por amostra).
namespace aquisicao {

// Parte fracionária: x - floor(x).
inline double fracao(double x) { return x - std::floor(x); }

// Resto de x por y > 0 no intervalo [0, y), como o fmod para x >= 0 (e o módulo
// matemático para x < 0). Difere do resto exato só no arredondamento de q * y.
inline double resto(double x, double y) {
    double r = x - std::floor(x / y) * y;
    if (r < 0.0) r += y;
    if (r >= y) r -= y;
    return r;
}

// exp sem o caminho lento de underflow da biblioteca: abaixo de e^-700 (1e-304) dá 0.
inline double expo(double x) { return x < -700.0 ? 0.0 : std::exp(x); }

// Tangente hiperbólica por uma exponencial (satura em +-1 fora de +-20).
inline double tangenteHiperbolica(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    return 1.0 - 2.0 / (std::exp(2.0 * x) + 1.0);
}

// Seno e cosseno: redução por quadrante de pi/2 em três partes e série de Taylor em
// [-pi/4, pi/4]. Erro da ordem de 1e-16 para argumentos moderados; para argumentos
// enormes o erro acompanha o do próprio argumento em double.

namespace detalhe_seno {

// pi/2 em três partes: as duas primeiras têm os bits baixos zerados, então k * parte é exato.
inline constexpr double meioPi1 = 1.57079632673412561417e+00;
inline constexpr double meioPi2 = 6.07710050630396597660e-11;
inline constexpr double meioPi3 = 2.02226624879595063154e-21;
inline constexpr double doisSobrePi = 6.36619772367581382433e-01;
inline constexpr double arredondador = 6755399441055744.0;  // 1,5 x 2^52: soma e subtração arredondam

// Polinômios em z = r^2 avaliados em pares (Estrin), para encurtar a cadeia de dependências.
inline double serieSeno(double r) {
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    const double a = 1.0 - z * (1.0 / 6);
    const double b = 1.0 / 120 - z * (1.0 / 5040);
    const double c = 1.0 / 362880 - z * (1.0 / 39916800);
    const double d = 1.0 / 6227020800 - z * (1.0 / 1307674368000);
    return r * ((a + z2 * b) + z4 * (c + z2 * d));
}

inline double serieCosseno(double r) {
    const double z = r * r, z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const double a = 1.0 - z * (1.0 / 2);
    const double b = 1.0 / 24 - z * (1.0 / 720);
    const double c = 1.0 / 40320 - z * (1.0 / 3628800);
    const double d = 1.0 / 479001600 - z * (1.0 / 87178291200);
    return ((a + z2 * b) + z4 * (c + z2 * d)) + z8 * (1.0 / 20922789888000);
}

// Quadrante k (mod 4) e resto r em [-pi/4, pi/4] de x = k pi/2 + r.
inline double reduzir(double x, long long& k) {
    const double soma = x * doisSobrePi + arredondador;
    const double q = soma - arredondador;
    k = static_cast<long long>(q);
    return ((x - q * meioPi1) - q * meioPi2) - q * meioPi3;
}

}  // namespace detalhe_seno

inline double seno(double x) {
    if (!(std::abs(x) < 1e15)) return std::sin(x);
    long long k = 0;
    const double r = detalhe_seno::reduzir(x, k);
    switch (k & 3) {
        case 0: return detalhe_seno::serieSeno(r);
        case 1: return detalhe_seno::serieCosseno(r);
        case 2: return -detalhe_seno::serieSeno(r);
        default: return -detalhe_seno::serieCosseno(r);
    }
}

inline double cosseno(double x) {
    if (!(std::abs(x) < 1e15)) return std::cos(x);
    long long k = 0;
    const double r = detalhe_seno::reduzir(x, k);
    switch (k & 3) {
        case 0: return detalhe_seno::serieCosseno(r);
        case 1: return -detalhe_seno::serieSeno(r);
        case 2: return -detalhe_seno::serieCosseno(r);
        default: return detalhe_seno::serieSeno(r);
    }
}

}  // namespace aquisicao
