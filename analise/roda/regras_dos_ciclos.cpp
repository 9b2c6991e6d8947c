/*
 * Answers the questions of the engine-cycle screen: which channel to show, which cycle lies under
 * the view, where the next or previous different cycle is, and how the traces are scaled and
 * joined. View samples become seconds of the analysed stretch through tempoDaVistaNosCiclos, and
 * amostraDoCiclo goes the other way, from a cycle to a sample of the history. Searches return an
 * index into the cycle list, or -1 when nothing fits.
 */
#include "analise/roda/regras_dos_ciclos.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "analise/roda/regras_da_roda.h"
#include "nucleo/perfil.h"

namespace nucleo {

namespace {

constexpr double kDepoisDeTudo = 1e99;
constexpr double kFolgaDaJanela = 0.03;
constexpr double kCodigosMinimos = 12.0;
constexpr double kAberturaDosCodigos = 6.0;

}  // namespace

int canalDosCiclos(const Perfil& p, int escolhido, int virabrequim) {
    if (p.canalLigado(escolhido)) return escolhido;
    if (p.disparo_canal != virabrequim && p.canalLigado(p.disparo_canal)) return p.disparo_canal;
    for (int c = 0; c < kCanais; ++c) {
        if (c != virabrequim && p.canalLigado(c)) return c;
    }
    return virabrequim;
}

double tempoDaVistaNosCiclos(const ResultadoCiclos& r, bool vistaParada, std::uint64_t amostraDaVista) {
    if (!vistaParada) return kDepoisDeTudo;
    const double umaAmostra = r.taxa > 0.0 ? 1.0 / r.taxa : 0.0;
    // The extra sample puts the time past the start of a cycle the view has just jumped to, so a
    // forward search from there goes on to a later one instead of finding the same cycle again.
    return tempoNaAnalise(amostraDaVista, r.primeiraAmostra, r.taxa) + umaAmostra;
}

int cicloSobAVista(const ResultadoCiclos& r, bool vistaParada, std::uint64_t amostraDaVista) {
    if (!vistaParada) return -1;
    const double t = tempoDaVistaNosCiclos(r, true, amostraDaVista);
    const std::vector<CicloMotor>& ciclos = r.analise.ciclos;
    // Ciclos em ordem de tempo e sem sobreposição: o último que começa até t.
    const auto depois =
        std::upper_bound(ciclos.begin(), ciclos.end(), t, [](double x, const CicloMotor& c) { return x < c.inicio; });
    if (depois == ciclos.begin()) return -1;
    const auto c = std::prev(depois);
    // The end is exclusive: a time equal to it, or in a gap between cycles, belongs to no cycle.
    return t < c->fim ? static_cast<int>(c - ciclos.begin()) : -1;
}

// When the view is not stopped, the time is later than all cycles, so forward finds nothing and
// backward finds the newest different cycle.
int cicloDiferente(const ResultadoCiclos& r, int direcao, bool vistaParada, std::uint64_t amostraDaVista) {
    const double t = tempoDaVistaNosCiclos(r, vistaParada, amostraDaVista);
    const std::vector<CicloMotor>& ciclos = r.analise.ciclos;
    const int n = static_cast<int>(ciclos.size());
    if (direcao > 0) {
        for (int i = 0; i < n; ++i) {
            const CicloMotor& c = ciclos[static_cast<std::size_t>(i)];
            if (c.tipo != TipoCiclo::igual && c.inicio > t) return i;
        }
    } else {
        for (int i = n - 1; i >= 0; --i) {
            const CicloMotor& c = ciclos[static_cast<std::size_t>(i)];
            if (c.tipo != TipoCiclo::igual && c.fim <= t) return i;
        }
    }
    return -1;
}

bool amostraDoCiclo(const ResultadoCiclos& r, int indice, std::uint64_t& amostra) {
    if (indice < 0 || static_cast<std::size_t>(indice) >= r.analise.ciclos.size()) return false;
    // Rounds up so that the sample is not before the cycle's start: 1000 samples per second and a
    // start at 0.0125 s give 12.5, so 13.
    const double d = std::ceil(r.taxa * r.analise.ciclos[static_cast<std::size_t>(indice)].inicio);
    // Checked before the cast, because converting a non-finite or too large double to a 64-bit
    // integer is undefined.
    if (!std::isfinite(d) || std::fabs(d) >= 9.0e18) return false;
    const auto passos = static_cast<std::int64_t>(d);
    const auto distancia = static_cast<std::uint64_t>(passos < 0 ? -passos : passos);
    // Refuses a sum or difference that would wrap around the unsigned sample counter; the output
    // is left untouched.
    if (passos < 0 ? distancia > r.primeiraAmostra : distancia > UINT64_MAX - r.primeiraAmostra) return false;
    amostra = passos < 0 ? r.primeiraAmostra - distancia : r.primeiraAmostra + distancia;
    return true;
}

JanelaDoCiclo janelaDoCiclo(const CicloMotor& c) {
    // A cycle of 0.1 s gives a window from -0.003 to 0.103 s.
    const double d = c.fim - c.inicio;
    return {-kFolgaDaJanela * d, (1.0 + kFolgaDaJanela) * d};
}

FaixaDosRetratos faixaDosRetratos(const AnaliseCiclos& a) {
    FaixaDosRetratos f{static_cast<double>(a.minimo), static_cast<double>(a.maximo)};
    // Keeps a nearly flat signal from filling the full height and avoids an empty range: codes 100
    // and 104 open to 94 and 110.
    if (f.alto - f.baixo < kCodigosMinimos) {
        f.baixo -= kAberturaDosCodigos;
        f.alto += kAberturaDosCodigos;
    }
    return f;
}

// Only columns that do not overlap are stretched. After a column of 10 to 20, one of 30 to 40 is
// drawn from 20 to 40, so the trace has no vertical break.
MinMaxCodigo tracoDaColuna(MinMaxCodigo coluna, const MinMaxCodigo* anterior) {
    MinMaxCodigo t = coluna;
    if (!anterior) return t;
    if (anterior->maximo < coluna.minimo) t.minimo = anterior->maximo;
    if (coluna.maximo < anterior->minimo) t.maximo = anterior->minimo;
    return t;
}

}  // namespace nucleo
