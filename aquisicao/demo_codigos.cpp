#include "aquisicao/demo_codigos.h"

#include <algorithm>
#include <cstring>

#include "aquisicao/demo_matematica.h"

namespace aquisicao {

namespace {

// Ruído de quantização pelo byte alto r do sorteio: (r / 255 - 0,5) x 1,6 código.
constexpr std::array<double, 256> ruidoDeQuantizacao = [] {
    std::array<double, 256> t{};
    for (std::size_t r = 0; r < t.size(); ++r) t[r] = (static_cast<double>(r) / 255.0 - 0.5) * 1.6;
    return t;
}();

// Arredonda com metades para longe do zero e limita a 0..255 (NaN dá 0); igual a
// std::round seguido do limite: entre 0,5 e 254,5 a soma com 0,5 nunca arredonda
// para o inteiro seguinte.
std::uint8_t limitarCodigo(double x) {
    const double y = x >= 0.5 ? std::min(x, 254.5) : 0.0;
    return static_cast<std::uint8_t>(static_cast<int>(y + 0.5));
}

// O sorteio do ruído de quantização (x -> 1664525 x + 1013904223, módulo 2^32) repetido n vezes.
struct Sorteio {
    std::uint32_t a = 1, b = 0;
    std::uint32_t operator()(std::uint32_t x) const { return a * x + b; }
};

constexpr Sorteio sorteioRepetido(int n) {
    Sorteio s;
    for (int i = 0; i < n; ++i) s = {s.a * 1664525u, s.b * 1664525u + 1013904223u};
    return s;
}

// Os ruídos dos quatro canais de uma amostra. O canal c da amostra i usa o sorteio 4i + c + 1
// desde a semente: a cadeia anda de quatro em quatro e os três primeiros canais saem dela,
// sem esperar um pelo outro.
[[gnu::always_inline]] inline std::array<double, 4> ruidosDaAmostra(std::uint32_t& semente) {
    static constexpr Sorteio um = sorteioRepetido(1), dois = sorteioRepetido(2), tres = sorteioRepetido(3),
                             quatro = sorteioRepetido(4);
    const std::uint32_t r0 = um(semente), r1 = dois(semente), r2 = tres(semente);
    semente = quatro(semente);
    return {ruidoDeQuantizacao[r0 >> 24], ruidoDeQuantizacao[r1 >> 24], ruidoDeQuantizacao[r2 >> 24],
            ruidoDeQuantizacao[semente >> 24]};
}

}  // namespace

std::uint8_t codigoDaAmostra(double volts, double voltsPorCodigo, double zero, std::uint32_t& semente) {
    semente = semente * 1664525u + 1013904223u;
    return limitarCodigo(volts / voltsPorCodigo + zero + ruidoDeQuantizacao[semente >> 24]);
}

// As contas de limitarCodigo em cada metade (ou em cada quarto) dão os mesmos bits.
void codificarDeDois(std::span<const std::array<double, 4>> saidas, const Codificacao& k, std::uint32_t& semente) {
    using Par = double __attribute__((vector_size(16)));
    using ParInteiro = std::int32_t __attribute__((vector_size(8)));
    const auto limitar = [](Par x) {
        const Par meio = {0.5, 0.5}, teto = {254.5, 254.5}, nada = {0.0, 0.0};
        const Par y = x >= meio ? (teto < x ? teto : x) : nada;
        return __builtin_convertvector(y + meio, ParInteiro);
    };
    const Par voltsAB = {k.volts[0], k.volts[1]}, voltsCD = {k.volts[2], k.volts[3]};
    const Par zeroAB = {k.zero[0], k.zero[1]}, zeroCD = {k.zero[2], k.zero[3]};
    const auto [s0, s1, s2, s3] = k.saida;
    const auto [p0, p1, p2, p3] = k.destino;
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        const std::array<double, 4>& o = saidas[i];
        const std::array<double, 4> r = ruidosDaAmostra(semente);
        const ParInteiro ab = limitar(Par{o[s0], o[s1]} / voltsAB + zeroAB + Par{r[0], r[1]});
        const ParInteiro cd = limitar(Par{o[s2], o[s3]} / voltsCD + zeroCD + Par{r[2], r[3]});
        p0[i] = static_cast<std::uint8_t>(ab[0]);
        p1[i] = static_cast<std::uint8_t>(ab[1]);
        p2[i] = static_cast<std::uint8_t>(cd[0]);
        p3[i] = static_cast<std::uint8_t>(cd[1]);
    }
}

[[gnu::target("avx2")]] void codificarDeQuatro(std::span<const std::array<double, 4>> saidas, const Codificacao& k,
                                               std::uint32_t& semente) {
    using Quatro = double __attribute__((vector_size(32)));
    using QuatroInteiros = std::int32_t __attribute__((vector_size(16)));
    const Quatro meio = Quatro{} + 0.5, teto = Quatro{} + 254.5, nada = {};
    Quatro volts, zero;
    std::memcpy(&volts, k.volts.data(), sizeof volts);
    std::memcpy(&zero, k.zero.data(), sizeof zero);
    const auto [s0, s1, s2, s3] = k.saida;
    const auto [p0, p1, p2, p3] = k.destino;
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        const std::array<double, 4>& o = saidas[i];
        const std::array<double, 4> r = ruidosDaAmostra(semente);
        const Quatro x = Quatro{o[s0], o[s1], o[s2], o[s3]} / volts + zero + Quatro{r[0], r[1], r[2], r[3]};
        const Quatro y = x >= meio ? (teto < x ? teto : x) : nada;
        const QuatroInteiros c = __builtin_convertvector(y + meio, QuatroInteiros);
        p0[i] = static_cast<std::uint8_t>(c[0]);
        p1[i] = static_cast<std::uint8_t>(c[1]);
        p2[i] = static_cast<std::uint8_t>(c[2]);
        p3[i] = static_cast<std::uint8_t>(c[3]);
    }
}

void codificar(std::span<const std::array<double, 4>> saidas, const Codificacao& k, std::uint32_t& semente) {
    if (temAvx2())
        codificarDeQuatro(saidas, k, semente);
    else
        codificarDeDois(saidas, k, semente);
}

}  // namespace aquisicao
