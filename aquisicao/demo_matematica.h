#pragma once
#include <cmath>
#include <cstddef>
#include <cstring>

// Contas rápidas da síntese da demonstração (várias chamadas por amostra).
namespace aquisicao {

// O processador tem AVX2: as contas em lote vão de quatro em quatro doubles.
bool temAvx2();

// floor com os mesmos bits (o sinal do zero inclusive), sem as máscaras que o
// compilador gera para ele.
inline double piso(double x) {
    if (!(std::abs(x) < 4503599627370496.0)) return x;  // de 2^52 para cima já é inteiro (ou inf, NaN)
    const double t = static_cast<double>(static_cast<long long>(x));
    return std::copysign(t > x ? t - 1.0 : t, x);
}

// Parte fracionária: x - floor(x).
inline double fracao(double x) { return x - piso(x); }

// Resto de x por y > 0 no intervalo [0, y), como o fmod para x >= 0 (e o módulo
// matemático para x < 0). Difere do resto exato só no arredondamento de q * y.
inline double resto(double x, double y) {
    double r = x - piso(x / y) * y;
    if (r < 0.0) r += y;
    if (r >= y) r -= y;
    return r;
}

// As mesmas contas em pares de doubles (instruções vetoriais, as mesmas operações em cada
// metade): dão os mesmos bits que as de um valor.
namespace detalhe_par {

using Par = double __attribute__((vector_size(16)));
using ParInteiro = long long __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Par par(double v) { return Par{v, v}; }

// piso de cada metade. Abaixo de 2^52, somar e subtrair 2^52 arredonda |x| para o inteiro
// mais próximo; com o sinal de x, passa de x no máximo por um.
[[gnu::always_inline]] inline Par piso(Par x) {
    const Par limite = par(4503599627370496.0);
    const ParInteiro sinal = (ParInteiro)par(-0.0);
    const Par a = (Par)((ParInteiro)x & ~sinal);
    const Par arredondado = (a + limite) - limite;
    const Par comSinal = (Par)((ParInteiro)arredondado | ((ParInteiro)x & sinal));
    const Par p = comSinal > x ? comSinal - par(1.0) : comSinal;
    return a < limite ? p : x;
}

[[gnu::always_inline]] inline Par resto(Par x, double y) {
    const Par py = par(y);
    Par r = x - piso(x / py) * py;
    r = r < par(0.0) ? r + py : r;
    return r >= py ? r - py : r;
}

}  // namespace detalhe_par

// y[i] = fracao(x(i)) e y[i] = resto(x(i), periodo) para i < n, com os mesmos bits.
template <typename Argumento>
void fracoes(std::size_t n, const Argumento& x, double* y) {
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const detalhe_par::Par v = {x(i), x(i + 1)};
        const detalhe_par::Par f = v - detalhe_par::piso(v);
        y[i] = f[0];
        y[i + 1] = f[1];
    }
    if (i < n) y[i] = fracao(x(i));
}

template <typename Argumento>
void restos(std::size_t n, const Argumento& x, double periodo, double* y) {
    std::size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const detalhe_par::Par r = detalhe_par::resto(detalhe_par::Par{x(i), x(i + 1)}, periodo);
        y[i] = r[0];
        y[i + 1] = r[1];
    }
    if (i < n) y[i] = resto(x(i), periodo);
}

// Exponencial: x = k ln 2 + r com |r| <= ln 2 / 2 (ln 2 em duas partes, a primeira com os
// bits baixos zerados: k ln2Alto é exato), e^r pela série de Taylor até r^13 e 2^k nos bits
// do expoente. Erro abaixo de um ulp (a da biblioteca às vezes difere no último bit).
// Abaixo de -700 (e^-700 = 1e-304) dá 0; acima de 709, NaN ou infinito, a da biblioteca.
namespace detalhe_exp {

inline constexpr double minimo = -700.0, maximo = 709.0;

template <typename T>
struct Constantes {
    T log2e, arredondador, ln2Alto, ln2Baixo, um;
    T termos[12];  // 1/2!, 1/3!, ... 1/13!: e^r = 1 + (r + r^2 (termos[0] + termos[1] r + ...))
};

inline constexpr Constantes<double> constantes = {
    1.44269504088896338700e+00,
    6755399441055744.0,
    6.93147180369123816490e-01,
    1.90821492927058770002e-10,
    1.0,
    {1.0 / 2, 1.0 / 6, 1.0 / 24, 1.0 / 120, 1.0 / 720, 1.0 / 5040, 1.0 / 40320, 1.0 / 362880, 1.0 / 3628800,
     1.0 / 39916800, 1.0 / 479001600, 1.0 / 6227020800}};

// e^x para x em [minimo, maximo], em double ou em vetores (as mesmas contas em cada posição).
// I é o inteiro de 64 bits do mesmo tamanho de T.
template <typename T, typename I>
[[gnu::always_inline]] inline T exponencial(T x, const Constantes<T>& k) {
    const T soma = x * k.log2e + k.arredondador;
    const T q = soma - k.arredondador;
    const T r = (x - q * k.ln2Alto) - q * k.ln2Baixo;
    const T z = r * r, z2 = z * z, z4 = z2 * z2;
    const T a = k.termos[0] + r * k.termos[1], b = k.termos[2] + r * k.termos[3];
    const T c = k.termos[4] + r * k.termos[5], d = k.termos[6] + r * k.termos[7];
    const T e = k.termos[8] + r * k.termos[9], f = k.termos[10] + r * k.termos[11];
    const T cauda = ((a + z * b) + z2 * (c + z * d)) + z4 * (e + z * f);
    const T m = k.um + (r + z * cauda);
    // A soma com 1,5 x 2^52 tem q nos bits baixos: q + 1023 no campo do expoente é 2^q.
    I bits;
    T arredondador = k.arredondador;
    std::memcpy(&bits, &soma, sizeof bits);
    I base;
    std::memcpy(&base, &arredondador, sizeof base);
    const I expoente = (bits - base + 1023) << 52;
    T escala;
    std::memcpy(&escala, &expoente, sizeof escala);
    return m * escala;
}

}  // namespace detalhe_exp

inline double expo(double x) {
    if (!(x >= detalhe_exp::minimo && x <= detalhe_exp::maximo)) return x < detalhe_exp::minimo ? 0.0 : std::exp(x);
    return detalhe_exp::exponencial<double, long long>(x, detalhe_exp::constantes);
}

namespace detalhe_exp {
// y[i] = expo(x[i]) para i < n, com os mesmos bits: de quatro em quatro com AVX2 onde houver.
void emLote(const double* x, double* y, std::size_t n);
void emLoteDeDois(const double* x, double* y, std::size_t n);
void emLoteDeQuatro(const double* x, double* y, std::size_t n);
}  // namespace detalhe_exp

// y[i] = expo(x(i)) para i < n: os argumentos primeiro, depois as contas.
template <typename Argumento>
void expos(std::size_t n, const Argumento& x, double* y) {
    constexpr std::size_t porVez = 256;
    double argumentos[porVez];
    for (std::size_t feitos = 0; feitos < n; feitos += porVez) {
        const std::size_t m = n - feitos < porVez ? n - feitos : porVez;
        for (std::size_t i = 0; i < m; ++i) argumentos[i] = x(feitos + i);
        detalhe_exp::emLote(argumentos, y + feitos, m);
    }
}

// Tangente hiperbólica por uma exponencial (satura em +-1 fora de +-20).
inline double tangenteHiperbolica(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    return 1.0 - 2.0 / (std::exp(2.0 * x) + 1.0);
}

// Seno e cosseno: redução por quadrante de pi/2 em três partes e série de Taylor em
// [-pi/4, pi/4]. Erro da ordem de 1e-16 para argumentos moderados; para argumentos
// enormes o erro acompanha o do próprio argumento em double. As contas servem para um
// double ou para um par de doubles (instruções vetoriais, as mesmas operações em cada
// metade), e os dois dão os mesmos bits.

namespace detalhe_seno {

inline constexpr double limite = 1e15;  // acima disso, a biblioteca

// Constantes da redução e das séries, como double ou como par.
template <typename T>
struct Constantes {
    // 2/pi, 1,5 x 2^52 (soma e subtração arredondam) e pi/2 em três partes: as duas
    // primeiras têm os bits baixos zerados, então k * parte é exato.
    T doisSobrePi, arredondador, meioPi1, meioPi2, meioPi3;
    T termosSeno[8];     // a = termosSeno[0] - z termosSeno[1], b = termosSeno[2] - z termosSeno[3]...
    T termosCosseno[9];  // idem, e termosCosseno[8] é o coeficiente de z^8
};

inline constexpr Constantes<double> constantes = {
    6.36619772367581382433e-01,
    6755399441055744.0,
    1.57079632673412561417e+00,
    6.07710050630396597660e-11,
    2.02226624879595063154e-21,
    {1.0, 1.0 / 6, 1.0 / 120, 1.0 / 5040, 1.0 / 362880, 1.0 / 39916800, 1.0 / 6227020800, 1.0 / 1307674368000},
    {1.0, 1.0 / 2, 1.0 / 24, 1.0 / 720, 1.0 / 40320, 1.0 / 3628800, 1.0 / 479001600, 1.0 / 87178291200,
     1.0 / 20922789888000}};

// Polinômios em z = r^2 avaliados em pares (Estrin), para encurtar a cadeia de dependências.
template <typename T>
[[gnu::always_inline]] inline T serieSeno(T r, const Constantes<T>& k) {
    const T z = r * r, z2 = z * z, z4 = z2 * z2;
    const T a = k.termosSeno[0] - z * k.termosSeno[1];
    const T b = k.termosSeno[2] - z * k.termosSeno[3];
    const T c = k.termosSeno[4] - z * k.termosSeno[5];
    const T d = k.termosSeno[6] - z * k.termosSeno[7];
    return r * ((a + z2 * b) + z4 * (c + z2 * d));
}

template <typename T>
[[gnu::always_inline]] inline T serieCosseno(T r, const Constantes<T>& k) {
    const T z = r * r, z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const T a = k.termosCosseno[0] - z * k.termosCosseno[1];
    const T b = k.termosCosseno[2] - z * k.termosCosseno[3];
    const T c = k.termosCosseno[4] - z * k.termosCosseno[5];
    const T d = k.termosCosseno[6] - z * k.termosCosseno[7];
    return ((a + z2 * b) + z4 * (c + z2 * d)) + z8 * k.termosCosseno[8];
}

// Quadrante q (inteiro em double) e resto r em [-pi/4, pi/4] de x = q pi/2 + r.
template <typename T>
[[gnu::always_inline]] inline T reduzir(T x, T& q, const Constantes<T>& k) {
    const T soma = x * k.doisSobrePi + k.arredondador;
    q = soma - k.arredondador;
    return ((x - q * k.meioPi1) - q * k.meioPi2) - q * k.meioPi3;
}

// Seno de q pi/2 + r pelo quadrante k = q (mod 4); o cosseno é o seno do quadrante seguinte.
template <typename T>
[[gnu::always_inline]] inline T senoNoQuadrante(long long quadrante, T r, const Constantes<T>& k) {
    const T v = (quadrante & 1) != 0 ? serieCosseno(r, k) : serieSeno(r, k);
    return (quadrante & 2) != 0 ? -v : v;
}

// quarto = 0 dá o seno, 1 o cosseno.
inline double trigonometrica(double x, long long quarto) {
    if (!(std::abs(x) < limite)) return quarto == 0 ? std::sin(x) : std::cos(x);
    double q = 0.0;
    const double r = reduzir(x, q, constantes);
    return senoNoQuadrante(static_cast<long long>(q) + quarto, r, constantes);
}

// y[i] = trigonometrica(x[i], quarto) para i < n. Duas versões com os mesmos bits: a de
// quatro em quatro com AVX2 (quando o processador tem) e a de dois em dois; emLote usa a
// melhor que houver.
void emLoteDeDois(const double* x, double* y, std::size_t n, long long quarto);
void emLoteDeQuatro(const double* x, double* y, std::size_t n, long long quarto);
void emLote(const double* x, double* y, std::size_t n, long long quarto);

// y[i] = trigonometrica(x(i), quarto) para i < n: os argumentos primeiro, depois as contas.
template <typename Argumento>
void trigonometricas(std::size_t n, const Argumento& x, double* y, long long quarto) {
    constexpr std::size_t porVez = 256;
    double argumentos[porVez];
    for (std::size_t feitos = 0; feitos < n; feitos += porVez) {
        const std::size_t m = n - feitos < porVez ? n - feitos : porVez;
        for (std::size_t i = 0; i < m; ++i) argumentos[i] = x(feitos + i);
        emLote(argumentos, y + feitos, m, quarto);
    }
}

}  // namespace detalhe_seno

inline double seno(double x) { return detalhe_seno::trigonometrica(x, 0); }
inline double cosseno(double x) { return detalhe_seno::trigonometrica(x, 1); }

// y[i] = seno(x(i)) para i < n, com os mesmos bits, mais depressa.
template <typename Argumento>
void senos(std::size_t n, const Argumento& x, double* y) {
    detalhe_seno::trigonometricas(n, x, y, 0);
}

// y[i] = cosseno(x(i)) para i < n, idem.
template <typename Argumento>
void cossenos(std::size_t n, const Argumento& x, double* y) {
    detalhe_seno::trigonometricas(n, x, y, 1);
}

}  // namespace aquisicao
