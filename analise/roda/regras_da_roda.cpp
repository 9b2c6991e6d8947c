/*
 * Chooses the crankshaft channel and the turn to show, and thins the tooth-by-tooth speed into a
 * curve for the screen. The analysis counts time in seconds from its first sample, so a view
 * position goes through tempoNaAnalise before it is compared with tooth times. The curve is built
 * in one pass over the teeth: points gather in a Coluna, which is emptied into the output whenever
 * the column changes, a stopped tooth appears or the teeth run out.
 */
#include "analise/roda/regras_da_roda.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nucleo/perfil.h"

namespace nucleo {

namespace {

// Os pontos de uma coluna: o menor e o maior na ordem em que vieram; numa coluna plana,
// o primeiro e o último.
struct Coluna {
    std::int64_t numero = 0;
    int pontos = 0;
    double xMenor = 0.0, menor = 0.0, xMaior = 0.0, maior = 0.0, xUltimo = 0.0, yUltimo = 0.0;

    // Strict comparisons keep the first point that reached each extreme. The last point is kept as
    // well, because a flat column needs it to span its full width.
    void acrescentar(double x, double y) {
        if (pontos == 0) {
            xMenor = xMaior = x;
            menor = maior = y;
        }
        xUltimo = x;
        yUltimo = y;
        if (y < menor) {
            xMenor = x;
            menor = y;
        }
        if (y > maior) {
            xMaior = x;
            maior = y;
        }
        ++pontos;
    }
    void esvaziar(std::vector<double>& xs, std::vector<double>& ys) {
        if (pontos == 1) {
            xs.push_back(xUltimo);
            ys.push_back(yUltimo);
        } else if (pontos > 1 && menor == maior) {
            xs.push_back(xMenor);
            ys.push_back(menor);
            xs.push_back(xUltimo);
            ys.push_back(yUltimo);
        } else if (pontos > 1) {
            // The two extremes go out in time order, so the line does not run backwards. Speeds
            // 900, 950, 870 in one column leave 950 and then 870.
            const bool menorAntes = xMenor <= xMaior;
            xs.push_back(menorAntes ? xMenor : xMaior);
            ys.push_back(menorAntes ? menor : maior);
            xs.push_back(menorAntes ? xMaior : xMenor);
            ys.push_back(menorAntes ? maior : menor);
        }
        pontos = 0;
    }
};

}  // namespace

double tempoNaAnalise(std::uint64_t amostra, std::uint64_t primeira, double taxa) {
    // The samples are unsigned, so the smaller is always subtracted from the larger and the sign
    // is put on afterwards; a direct subtraction would wrap for a sample before the first.
    const double d = amostra >= primeira ? static_cast<double>(amostra - primeira)
                                         : -static_cast<double>(primeira - amostra);
    return taxa > 0.0 ? d / taxa : 0.0;
}

int canalDoVirabrequim(const Perfil& p, int escolhido) {
    if (p.canalLigado(escolhido)) return escolhido;
    for (int c = 0; c < kCanais; ++c) {
        if (p.canalLigado(c) && p.canais[static_cast<std::size_t>(c)].nome.find("irabrequim") != std::string::npos) {
            return c;
        }
    }
    if (p.canalLigado(p.disparo_canal)) return p.disparo_canal;
    for (int c = 0; c < kCanais; ++c) {
        if (p.canalLigado(c)) return c;
    }
    // With no channel on, the trigger channel is still brought into range, so the result can index
    // the channel list even though that channel is off.
    return std::clamp(p.disparo_canal, 0, kCanais - 1);
}

VoltaMostrada voltaMostrada(const ResultadoRoda& r, bool vistaParada, std::uint64_t amostraDaVista,
                            std::int32_t desvio) {
    const AnaliseRoda& a = r.analise;
    VoltaMostrada v;
    v.total = a.estado >= rodaUmaVolta ? static_cast<int>(a.voltas.size()) : 0;
    v.base = std::max(v.total - 1, 0);
    if (vistaParada && v.total > 0) {
        const double t = tempoNaAnalise(amostraDaVista, r.primeiraAmostra, r.taxa);
        v.base = 0;
        for (int i = 1; i < v.total; ++i) {
            const std::uint64_t dente = a.voltas[static_cast<std::size_t>(i)].primeiroDente;
            // Stops at the first turn that begins after the view, which relies on the turns being
            // in time order. A tooth index outside the list also ends the search, before it is
            // used to read a tooth.
            if (dente >= a.dentes.size() || a.dentes[static_cast<std::size_t>(dente)].tempo > t) break;
            v.base = i;
        }
    }
    // The sum is done in 64 bits so that an extreme offset cannot overflow before it is clamped.
    // With 5 turns, base 4 and offset -10 show turn 0.
    const std::int64_t pedida = static_cast<std::int64_t>(v.base) + desvio;
    v.mostrada = static_cast<int>(std::clamp<std::int64_t>(pedida, 0, std::max(v.total - 1, 0)));
    return v;
}

FaixaDaCurva curvaDaRotacao(const AnaliseRoda& a, double segundosPorColuna, std::vector<double>& xs,
                            std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    FaixaDaCurva faixa;
    const double largura = segundosPorColuna > 0.0 ? segundosPorColuna : 1.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Coluna coluna;
    for (const DenteRoda& d : a.dentes) {
        if (!d.girando) {
            // The open column goes out before the NaN; otherwise its points would land after the
            // gap they precede.
            coluna.esvaziar(xs, ys);
            xs.push_back(d.tempo);
            ys.push_back(nan);
            continue;
        }
        // The negated comparison also drops a NaN speed. Skipped teeth do not close the column, so
        // the curve joins across them with no gap.
        if (!(d.rpm > 0.0) || d.falha || d.foraDoPadrao) continue;
        // Tempos de dentes ficam dentro do trecho analisado: a coluna cabe num inteiro.
        const double n = std::floor(d.tempo / largura);
        const std::int64_t numero = std::isfinite(n) && std::fabs(n) < 1e15 ? static_cast<std::int64_t>(n) : 0;
        if (coluna.pontos > 0 && numero != coluna.numero) coluna.esvaziar(xs, ys);
        coluna.numero = numero;
        coluna.acrescentar(d.tempo, d.rpm);
        faixa.menor = faixa.vazia ? d.rpm : std::min(faixa.menor, d.rpm);
        faixa.maior = faixa.vazia ? d.rpm : std::max(faixa.maior, d.rpm);
        faixa.vazia = false;
    }
    // The last column has no later tooth to close it; without this call the end of the curve would
    // be missing.
    coluna.esvaziar(xs, ys);
    return faixa;
}

}  // namespace nucleo
