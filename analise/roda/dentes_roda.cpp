#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "analise/roda/analise_roda.h"

namespace nucleo {

namespace {

constexpr std::size_t minimoDePulsos = 8;

// Tamanho da falha: o maior número de passos que aparece ao menos duas vezes e
// em ao menos 40 % das vezes do mais comum; 0 quando não há.
int tamanhoDaFalha(const std::vector<DenteRoda>& dentes) {
    std::map<int, int> vezes;
    for (const DenteRoda& d : dentes)
        if (d.passos >= 2) ++vezes[d.passos];
    int maisComum = 0;
    for (const auto& [passos, n] : vezes) maisComum = std::max(maisComum, n);
    int g = 0;
    for (const auto& [passos, n] : vezes)
        if (n >= 2 && 5 * n >= 2 * maisComum) g = passos;
    return g;
}

}  // namespace

double intervaloVizinhoMediano(const std::vector<Pulso>& pulsos, std::size_t i) {
    // Até seis valores, guardados já em ordem.
    std::array<double, 6> v{};
    std::size_t n = 0;
    const std::size_t de = i >= 3 ? i - 3 : 0;
    for (std::size_t j = de; j <= i + 3 && j + 1 < pulsos.size(); ++j) {
        if (j == i) continue;
        const double d = pulsos[j + 1].inicio - pulsos[j].inicio;
        std::size_t k = n++;
        for (; k > 0 && v[k - 1] > d; --k) v[k] = v[k - 1];
        v[k] = d;
    }
    return n == 0 ? 0.0 : v[(n - 1) / 2];
}

AnaliseRoda analisarDentesDaRoda(std::vector<Pulso> pulsos, double, bool pulsoParaBaixo) {
    AnaliseRoda r;
    r.pulsoParaBaixo = pulsoParaBaixo;
    if (pulsos.empty()) return r;
    r.estado = 1;

    const std::size_t n = pulsos.size();
    r.dentes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        DenteRoda& d = r.dentes[i];
        d.tempo = pulsos[i].inicio;
        d.largura = pulsos[i].largura;
        if (i + 1 == n) break;
        d.intervalo = pulsos[i + 1].inicio - pulsos[i].inicio;
        const double tipico = intervaloVizinhoMediano(pulsos, i);
        const double razao = tipico > 0.0 ? d.intervalo / tipico : 1.0;
        d.girando = razao < 8.0;
        d.passos = d.girando && razao >= 1.6 ? std::max(2, static_cast<int>(std::lround(razao))) : 1;
    }
    if (n < minimoDePulsos) return r;

    const int g = tamanhoDaFalha(r.dentes);
    if (g == 0) {
        r.estado = 2;
        return r;
    }
    std::vector<std::size_t> falhas;
    for (std::size_t i = 0; i < n; ++i) {
        DenteRoda& d = r.dentes[i];
        if (d.passos == g || (g >= 4 && std::abs(d.passos - g) == 1)) {
            d.passos = g;
            d.falha = true;
            falhas.push_back(i);
        }
    }

    // Voltas entre falhas consecutivas; um trecho com parada não conta.
    std::vector<int> totais;
    for (std::size_t k = 0; k + 1 < falhas.size(); ++k) {
        const std::size_t a = falhas[k], b = falhas[k + 1];
        int total = 0;
        bool girando = true;
        for (std::size_t j = a; j < b; ++j) {
            total += r.dentes[j].passos;
            girando = girando && r.dentes[j].girando;
        }
        if (!girando) continue;
        VoltaRoda v;
        v.primeiroDente = a;
        v.numDentes = b - a;
        v.periodo = r.dentes[b].tempo - r.dentes[a].tempo;
        r.voltas.push_back(v);
        totais.push_back(total);
    }
    if (r.voltas.empty()) {
        r.estado = 3;
        return r;
    }

    // O total mais comum (no empate, o menor) é o número de posições por volta.
    std::map<int, int> vezes;
    for (int t : totais) ++vezes[t];
    int vezesDoPadrao = 0;
    for (const auto& [total, c] : vezes)
        if (c > vezesDoPadrao) {
            vezesDoPadrao = c;
            r.dentesPorVolta = total;
        }
    r.dentesNaFalha = g - 1;
    if (r.voltas.size() == 1) {
        r.estado = 4;
    } else if (vezesDoPadrao < 2 || 2 * static_cast<std::size_t>(vezesDoPadrao) < r.voltas.size()) {
        r.estado = 3;
        r.dentesPorVolta = 0;
        r.dentesNaFalha = 0;
        return r;
    } else {
        r.estado = 5;
    }
    for (std::size_t k = 0; k < r.voltas.size(); ++k) {
        VoltaRoda& v = r.voltas[k];
        v.valida = totais[k] == r.dentesPorVolta;
        if (v.valida) v.rpm = 60.0 / v.periodo;
    }
    return r;
}

}  // namespace nucleo
