/*
 * Checks that two position tracks follow each other by fitting track 2 as a straight line of track
 * 1 and taking the largest distance from that line. The fit uses 1 ms averages, which calm the
 * noise, while short dropouts are sought in the raw samples, where averaging has not diluted them.
 * Enough travel is required first, because a still pedal does not define a line.
 */
#include "analise/perfil/analise_duas_trilhas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

// The series must not be empty; the caller guarantees it by demanding 20 blocks first.
std::string faixaDe(std::span<const double> t) {
    const auto [menor, maior] = std::minmax_element(t.begin(), t.end());
    return textoVolts(*menor, 2) + " a " + textoVolts(*maior, 2);
}

// Como a trilha 2 anda em relação à 1, pela inclinação da reta; espelhada vem antes.
std::string relacao(double inclinacao) {
    if (inclinacao < -0.2) return "espelhada";
    // The tolerance accepts slopes between 0.85 and 1.15 here, and between 0.35 and 0.65 for the
    // half.
    if (std::fabs(inclinacao - 1.0) < 0.15) return "igual";
    if (std::fabs(inclinacao - 0.5) < 0.15) return "metade";
    return "proporção " + formatarNumero(inclinacao, 2);
}

}  // namespace

void analisarDuasTrilhas(ResultadoAnalise& r, std::span<const double> trilha1, std::span<const double> trilha2,
                         double taxa) {
    constexpr std::size_t kMinimoDeBlocos = 20;
    const std::size_t bloco = amostrasEm(0.001, taxa);
    const std::vector<double> m1 = mediasPorBloco(trilha1, bloco);
    const std::vector<double> m2 = mediasPorBloco(trilha2, bloco);
    // Blocks are paired by index, so the longer track is cut to the length of the shorter.
    const std::size_t h = std::min(m1.size(), m2.size());
    // With so few blocks the result is left untouched, without title or rows.
    if (h < kMinimoDeBlocos) return;
    const std::span<const double> t1(m1.data(), h);
    const std::span<const double> t2(m2.data(), h);

    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < h; ++i) {
        sx += t1[i];
        sy += t2[i];
        sxx += t1[i] * t1[i];
        sxy += t1[i] * t2[i];
    }
    // Percentiles measure the travel so that a few stray blocks do not pass for pedal movement.
    const DoisPercentis p = doisPercentis(t1, 0.02, 0.98);
    const double curso = p.alto - p.baixo;
    r.adicionar(0, "Trilha 1", faixaDe(t1), "");
    r.adicionar(0, "Trilha 2", faixaDe(t2), "");

    const double n = static_cast<double>(h);
    // It is zero when track 1 does not vary, and it divides the slope below.
    const double denominador = n * sxx - sx * sx;
    if (curso < 0.5 || !(denominador > 0.0)) {
        r.titulo = "Mova o pedal (ou a borboleta) de ponta a ponta, devagar";
        r.dica = r.titulo + ", com 2 a 5 s na tela.";
        return;
    }
    // Least squares: for the pairs (1, 0.5) and (3, 1.5), the sums give (2 x 5 - 2 x 4) / (2 x 10
    // - 4 x 4) = 0.5, with intercept 0.
    const double inclinacao = (n * sxy - sy * sx) / denominador;
    const double intercepto = (sy - inclinacao * sx) / n;
    // The worst block is kept, not an average, so one brief disagreement is enough to lower the
    // grade: 0.2 V gives 2 and 0.3 V gives 3.
    double desencontro = 0.0;
    for (std::size_t i = 0; i < h; ++i)
        desencontro = std::max(desencontro, std::fabs(t2[i] - (inclinacao * t1[i] + intercepto)));

    r.adicionar(0, "Trilha 2 em relação à 1", relacao(inclinacao), "");
    const int notaDoDesencontro = desencontro < 0.15 ? 1 : desencontro < 0.3 ? 2 : 3;
    r.adicionar(notaDoDesencontro, "Maior desencontro", textoVolts(desencontro, 2), "até 0,15 V");
    const int d1 = acharFalhasCurtas(trilha1, taxa).quantidade;
    const int d2 = acharFalhasCurtas(trilha2, taxa).quantidade;
    r.adicionar(d1 + d2 > 0 ? 3 : 1, "Falhas curtas",
                std::to_string(d1) + " na trilha 1, " + std::to_string(d2) + " na trilha 2", "nenhuma");
    r.titulo = notaDoDesencontro == 1 && d1 + d2 == 0 ? "As duas trilhas andam juntas, sem falhas"
                                                      : "As trilhas não andam juntas ou têm falhas";
}

}  // namespace nucleo
