/*
 * Checks that the sine and cosine outputs of a resolver keep a constant combined amplitude
 * relative to the excitation. The excitation frequency is measured first because it sets the
 * length of the blocks in which the outputs are correlated with the excitation. Each block yields
 * one ratio, and the spread between the smallest and largest decides the verdict.
 */
#include "analise/perfil/analise_resolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

constexpr double kMenorPeriodo = 7.0;  // amostras por período da excitação
constexpr std::size_t kMinimoDeRelacoes = 4;
constexpr double kVariacaoAceita = 0.1;

// Amplitude das saídas relativa à excitação, um período de cada vez (demodulação síncrona).
std::vector<double> relacoesPorPeriodo(std::span<const double> x, std::span<const double> s, std::span<const double> c,
                                       double taxa, double f) {
    std::vector<double> relacoes;
    const std::size_t n = std::min({x.size(), s.size(), c.size()});
    // Blocks have a whole number of samples, so the fraction is dropped: 100 kS/s at 8 kHz gives
    // 12.5, hence 12. The negated test below also rejects NaN, and a period longer than the
    // shortest series returns an empty list.
    const double periodo = std::floor(taxa / f);
    if (!(periodo >= kMenorPeriodo) || periodo > static_cast<double>(n)) return relacoes;
    const auto p = static_cast<std::size_t>(periodo);
    for (std::size_t inicio = 0; inicio + p <= n; inicio += p) {
        double sxx = 0.0, sxs = 0.0, sxc = 0.0;
        for (std::size_t i = inicio; i < inicio + p; ++i) {
            sxx += x[i] * x[i];
            sxs += x[i] * s[i];
            sxc += x[i] * c[i];
        }
        // If the outputs are k·sin(a) and k·cos(a) times the excitation, the sums are k·sin(a)·sxx
        // and k·cos(a)·sxx. Their hypotenuse over sxx is k, whatever the angle a. A block with no
        // excitation is skipped to avoid dividing by zero.
        if (sxx > 0.0) relacoes.push_back(std::hypot(sxs, sxc) / sxx);
    }
    return relacoes;
}

}  // namespace

void analisarResolver(ResultadoAnalise& r, std::span<const double> excitacao, std::span<const double> seno,
                      std::span<const double> cosseno, double taxa) {
    const double f = medirSerie(excitacao, taxa).frequencia;
    const double eficaz = desvioPadrao(excitacao);
    if (!(f > 0.0)) {
        r.titulo = "Sem excitação no resolver";
        r.adicionar(3, "Excitação", textoVolts(eficaz, 2) + " eficaz", "senoide de 5 a 10 kHz");
        return;
    }
    r.adicionar(f > 4000.0 && f < 21000.0 ? 1 : 2, "Excitação", textoHz(f) + ", " + textoVolts(eficaz, 1) + " eficaz",
                "5 a 10 kHz, 4 a 7 V");

    const std::vector<double> relacoes = relacoesPorPeriodo(excitacao, seno, cosseno, taxa, f);
    // Too few periods to judge: the excitation row stays in r, but no title is set here.
    if (relacoes.size() < kMinimoDeRelacoes) return;
    const auto [menor, maior] = std::minmax_element(relacoes.begin(), relacoes.end());
    // Spread relative to the largest ratio. Ratios from 0.48 to 0.52 give 0.077 and pass; 0.40 to
    // 0.50 give 0.2 and fail. If the largest is zero, the spread counts as 100%.
    const double variacao = *maior > 0.0 ? (*maior - *menor) / *maior : 1.0;
    const bool coerente = variacao < kVariacaoAceita;
    r.adicionar(0, "Relação saída / excitação", formatarNumero((*maior + *menor) / 2.0, 2), "");
    r.adicionar(coerente ? 1 : 3, "Seno² + cosseno² (variação)", textoPorcento(variacao),
                "até 10%, com o rotor girando");
    r.titulo = coerente ? "Resolver coerente" : "Seno e cosseno não fecham: enrolamento ou fiação";
}

}  // namespace nucleo
