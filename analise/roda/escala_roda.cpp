#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analise/roda/escala_graus.h"

namespace nucleo {

namespace {

// Nós por passo de dente dentro de uma falha.
constexpr std::int64_t nosPorPasso = 4;

// Só nós que avançam no tempo e no ângulo: a interpolação nunca divide por zero.
void acrescentarNo(TrechoGraus& t, double tempo, double angulo) {
    if (t.tempos.empty() ? std::isfinite(tempo) && std::isfinite(angulo)
                         : tempo > t.tempos.back() && angulo > t.angulos.back()) {
        t.tempos.push_back(tempo);
        t.angulos.push_back(angulo);
    }
}

struct Roda {
    const std::vector<DenteRoda>& dentes;
    double posicoes;  // dentesPorVolta
    double pms;

    double angulo(double passos) const { return passos * 360.0 / posicoes - pms; }

    bool voltaCabe(const VoltaRoda& v) const {
        return v.numDentes > 0 && v.primeiroDente < dentes.size() && v.numDentes < dentes.size() - v.primeiroDente;
    }

    // Posição, em passos, ao longo da falha do dente m (contagem n nele) por uma curva de
    // Hermite; a inclinação de cada ponta pesa a velocidade do dente vizinho (peso f) e a
    // média na falha (peso 1).
    void nosNaFalha(std::size_t m, double n, TrechoGraus& t) const {
        const double f = dentes[m].passos;
        const double g = dentes[m].intervalo, a = dentes[m - 1].intervalo, b = dentes[m + 1].intervalo;
        if (!(g > 0.0 && a > 0.0 && b > 0.0)) return;
        const double s0 = (f / a + f / g) * g / (f + 1.0);
        const double s1 = (f / b + f / g) * g / (f + 1.0);
        const std::int64_t divisoes = nosPorPasso * dentes[m].passos;
        double anterior = 0.0;
        for (std::int64_t k = 1; k < divisoes; ++k) {
            const double v = static_cast<double>(k) / static_cast<double>(divisoes);
            const double v2 = v * v, v3 = v2 * v;
            const double p = (v3 - 2.0 * v2 + v) * s0 + (3.0 * v2 - 2.0 * v3) * f + (v3 - v2) * s1;
            if (!(p > anterior) || p >= f) break;
            acrescentarNo(t, dentes[m].tempo + v * g, angulo(n + p));
            anterior = p;
        }
    }

    // Dentes k..u: a contagem de passos é 0 no dente seguinte ao dente de falha c.
    TrechoGraus trecho(std::size_t k, std::size_t c, std::size_t u) const {
        std::int64_t n = 0;
        for (std::size_t m = k; m <= c; ++m) n -= dentes[m].passos;
        TrechoGraus t;
        for (std::size_t m = k; m <= u; ++m) {
            const DenteRoda& d = dentes[m];
            acrescentarNo(t, d.tempo, angulo(static_cast<double>(n)));
            if (m < u && d.passos > 1 && m > k && m + 2 <= u && dentes[m - 1].passos == 1 && dentes[m + 1].passos == 1)
                nosNaFalha(m, static_cast<double>(n), t);
            n += d.passos;
        }
        return t;
    }
};

}  // namespace

EscalaGraus escalaPelaRoda(const AnaliseRoda& roda, const GrausPerfil& ajustes) {
    EscalaGraus e;
    e.ciclo = ajustes.ciclo;
    e.faseIdentificada = ajustes.ciclo == 360;
    if (roda.estado <= rodaPoucosPulsos) {
        e.erro = "sem pulsos suficientes do virabrequim";
        return e;
    }
    if (roda.estado < rodaUmaVolta || roda.dentesPorVolta <= 0) {
        e.erro = "padrão da roda não reconhecido";
        return e;
    }

    const std::vector<DenteRoda>& d = roda.dentes;
    const std::vector<VoltaRoda>& v = roda.voltas;
    const Roda r{d, static_cast<double>(roda.dentesPorVolta), ajustes.pms};
    // Cada sequência de voltas válidas emendadas vira um trecho, com as voltas parciais
    // de antes (até a falha anterior, uma parada ou o trecho anterior) e de depois.
    std::size_t fimAnterior = 0;
    for (std::size_t i = 0; i < v.size();) {
        if (!v[i].valida || !r.voltaCabe(v[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < v.size() && v[j + 1].valida && r.voltaCabe(v[j + 1]) &&
               v[j + 1].primeiroDente == v[j].primeiroDente + v[j].numDentes)
            ++j;

        const std::size_t c = v[i].primeiroDente;
        std::size_t k = c;
        while (k > fimAnterior && d[k - 1].girando && !d[k - 1].falha) --k;
        std::size_t u = v[j].primeiroDente + v[j].numDentes;
        if (u + 1 < d.size() && d[u].girando) ++u;
        while (u + 1 < d.size() && d[u].girando && !d[u].falha) ++u;

        TrechoGraus t = r.trecho(k, c, u);
        if (t.tempos.size() >= 2) e.trechos.push_back(std::move(t));
        fimAnterior = u + 1;
        i = j + 1;
    }
    if (e.trechos.empty()) e.erro = "nenhuma volta completa";
    return e;
}

EscalaGraus escalaPorMarcas(double marcaA, double marcaB, const GrausPerfil& ajustes) {
    EscalaGraus e;
    e.ciclo = ajustes.ciclo;
    e.manual = true;
    e.faseIdentificada = true;
    if (!(std::isfinite(marcaA) && std::isfinite(marcaB)) || marcaA == marcaB) {
        e.erro = "separe as duas marcas";
        return e;
    }
    TrechoGraus t;
    t.tempos = {std::min(marcaA, marcaB), std::max(marcaA, marcaB)};
    t.angulos = {0.0, static_cast<double>(ajustes.ciclo)};
    e.trechos.push_back(std::move(t));
    return e;
}

}  // namespace nucleo
