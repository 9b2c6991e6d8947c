/*
 * Converts between time and crankshaft degrees, in both directions, through one interpolation over
 * paired nodes. Pieces store angles without deslocamento, so it is added to reach a cycle angle
 * and subtracted before returning to time. A manual scale extrapolates its single piece, while
 * other scales stay within the nodes: angle queries fail in a gap, but searches for an angle or a
 * cycle pick the nearest candidate among the pieces. Callers must check the returned bool before
 * using the output.
 */
#include "analise/roda/escala_graus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nucleo {

namespace {

// Folga das contas de ciclo inteiro sobre ângulos somados.
constexpr double folgaDoCiclo = 1e-9;
constexpr double folgaDaVolta = 1e-7;

// Começo (ângulo do trecho, sem deslocamento) do ciclo em que cai o ângulo a.
double comecoDoCiclo(double a, double deslocamento, double ciclo) {
    // The result is back in the piece's own angles: a = 350 with deslocamento 360 and ciclo 720
    // gives -360. The tolerance moves an angle that rounding left just under a boundary into the
    // cycle starting there.
    return std::floor((a + deslocamento) / ciclo + folgaDoCiclo) * ciclo - deslocamento;
}

}  // namespace

double restoDoCiclo(double angulo, double ciclo) {
    if (!(ciclo > 0.0)) return 0.0;
    // floor rounds downwards, so negative angles wrap too: -90 in 720 becomes 630.
    const double r = angulo - std::floor(angulo / ciclo) * ciclo;
    // Abaixo de 0 só por arredondamento de um múltiplo exato do ciclo.
    return r >= ciclo - folgaDaVolta || r < 0.0 ? 0.0 : r;
}

double TrechoGraus::interpolar(const std::vector<double>& xs, const std::vector<double>& ys, double x,
                               bool extrapolar) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return 0.0;
    if (n == 1) return ys[0];
    // First node after x, so x lies between i - 1 and i; the clamp below picks the first or last
    // segment when x is outside the nodes.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(xs.begin(), xs.begin() + n, x) - xs.begin());
    i = std::clamp<std::size_t>(i, 1, n - 1);
    const double dx = xs[i] - xs[i - 1];
    if (!(dx > 0.0)) return ys[i - 1];
    double f = (x - xs[i - 1]) / dx;
    if (!extrapolar) f = std::clamp(f, 0.0, 1.0);
    return ys[i - 1] + f * (ys[i] - ys[i - 1]);
}

const TrechoGraus* EscalaGraus::trechoEm(double tempo) const {
    if (trechos.empty()) return nullptr;
    if (manual) return &trechos.front();
    // On a node shared by two pieces, the earlier piece wins.
    for (const TrechoGraus& t : trechos)
        if (t.contem(tempo)) return &t;
    return nullptr;
}

bool EscalaGraus::anguloEm(double tempo, double& angulo) const {
    const TrechoGraus* t = trechoEm(tempo);
    if (t == nullptr) return false;
    angulo = t->anguloDoTempo(tempo, manual) + t->deslocamento;
    return true;
}

bool EscalaGraus::anguloNoCiclo(double tempo, double& angulo) const {
    double a = 0.0;
    if (!anguloEm(tempo, a)) return false;
    angulo = restoDoCiclo(a, ciclo);
    return true;
}

bool EscalaGraus::tempoDoAngulo(double angulo, double referencia, double& tempo) const {
    if (ciclo <= 0) return false;
    const double u = ciclo;
    const double alvo = restoDoCiclo(angulo, u);
    bool achou = false;
    double melhor = std::numeric_limits<double>::infinity();
    for (const TrechoGraus& t : trechos) {
        if (!t.valido()) continue;
        const double r = manual ? referencia : std::clamp(referencia, t.tempos.front(), t.tempos.back());
        // Last occurrence of the target at or before r, in angles with deslocamento: at 1000
        // degrees, target 90 and cycle 720 give 810. The loop also tries its neighbours, since the
        // next one may be closer.
        const double base = std::floor((t.anguloDoTempo(r, manual) + t.deslocamento - alvo) / u) * u + alvo;
        for (int k = -1; k <= 2; ++k) {
            const double a = base + k * u - t.deslocamento;
            // Without extrapolation, an angle outside the piece would be clamped to an end node
            // and return a time where it does not occur.
            if (!manual && (a < t.angulos.front() || a > t.angulos.back())) continue;
            const double candidato = t.tempoDoAngulo(a, manual);
            const double distancia = std::abs(candidato - referencia);
            if (distancia < melhor) {
                melhor = distancia;
                tempo = candidato;
                achou = true;
            }
        }
    }
    return achou;
}

bool EscalaGraus::cicloEm(double tempo, double& inicio, double& fim, bool& inteiro) const {
    inteiro = false;
    if (ciclo <= 0) return false;
    const double u = ciclo;

    if (const TrechoGraus* t = trechoEm(tempo); t != nullptr && t->valido()) {
        const double a0 = t->angulos.front(), a1 = t->angulos.back();
        double s = comecoDoCiclo(t->anguloDoTempo(tempo, manual), t->deslocamento, u);
        double e = s + u;
        inteiro = manual || (s >= a0 - folgaDoCiclo && e <= a1 + folgaDoCiclo);
        if (!manual) {
            // In a piece from 100 to 1000 degrees, a time at 300 falls in cycle 0 to 720, cut here
            // to 100 to 720 with inteiro already false.
            s = std::max(s, a0);
            e = std::min(e, a1);
        }
        inicio = t->tempoDoAngulo(s, manual);
        fim = t->tempoDoAngulo(e, manual);
        return fim > inicio;
    }

    // Fora dos trechos: o ciclo inteiro mais perto, a até dois ciclos de cada trecho.
    double melhor = std::numeric_limits<double>::infinity();
    for (const TrechoGraus& t : trechos) {
        if (!t.valido()) continue;
        const double a0 = t.angulos.front(), a1 = t.angulos.back();
        const double r = std::clamp(tempo, t.tempos.front(), t.tempos.back());
        const double v = comecoDoCiclo(t.anguloDoTempo(r, false), t.deslocamento, u);
        for (int k = -2; k <= 2; ++k) {
            const double s = v + k * u;
            // Only cycles wholly inside the piece count. With no deslocamento, a piece from 100 to
            // 2000 and a later time give v = 1440; that cycle would end at 2160, so 720 to 1440 is
            // taken.
            if (s < a0 - folgaDoCiclo || s + u > a1 + folgaDoCiclo) continue;
            const double ts = t.tempoDoAngulo(s, false), te = t.tempoDoAngulo(s + u, false);
            if (!(te > ts)) continue;
            const double distancia =
                tempo >= ts && tempo <= te ? 0.0 : std::min(std::abs(tempo - ts), std::abs(tempo - te));
            if (distancia < melhor) {
                melhor = distancia;
                inicio = ts;
                fim = te;
                inteiro = true;
            }
        }
    }
    return inteiro;
}

}  // namespace nucleo
