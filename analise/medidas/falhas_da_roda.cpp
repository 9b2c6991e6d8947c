#include <algorithm>

#include "analise/medidas/busca_falhas.h"

namespace nucleo {

namespace {

// Passo nominal de um dente: o seu intervalo dividido pelos passos; 0 sem passos.
double passoDe(const DenteRoda& d) { return d.passos > 0 ? d.intervalo / d.passos : 0.0; }

// Alguma falha de [de, ate) começa em [inicio, inicio + duracao)? As falhas estão em ordem.
bool haFalhaEm(std::vector<Falha>::const_iterator de, std::vector<Falha>::const_iterator ate, double inicio,
               double duracao) {
    const auto f = std::lower_bound(de, ate, inicio, [](const Falha& x, double t) { return x.tempo < t; });
    return f != ate && f->tempo < inicio + duracao;
}

}  // namespace

std::vector<bool> falhasDaRoda(const std::vector<PulsoRoda>& p, const AnaliseRoda& roda, ResultadoBusca& r) {
    const std::vector<DenteRoda>& dentes = roda.dentes;
    std::vector<bool> aMais(p.size(), false);
    const std::size_t comeco = r.falhas.size();

    // Pulsos que não são dentes: a análise os tirou como espúrios.
    std::vector<double> inicioDosAMais;
    std::size_t proximo = 0;
    double passoDoUltimo = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (proximo < dentes.size() && p[i].inicio == dentes[proximo].tempo) {
            passoDoUltimo = passoDe(dentes[proximo++]);
            continue;
        }
        aMais[i] = true;
        inicioDosAMais.push_back(p[i].inicio);
        r.falhas.push_back({.tipo = falhaPulsoAMais,
                            .tempo = p[i].inicio,
                            .valor = i > 0 ? p[i].inicio - p[i - 1].inicio : 0.0,
                            .referencia = passoDoUltimo});
    }

    // Dentes parados, falhas fora da referência e dentes irregulares (1º, 3º... de cada sequência).
    std::size_t aMaisVisto = 0;
    std::size_t sequencia = 0;
    for (std::size_t k = 0; k + 1 < dentes.size(); ++k) {
        const DenteRoda& d = dentes[k];
        const double passo = passoDe(dentes[k == 0 ? 1 : k - 1]);
        while (aMaisVisto < inicioDosAMais.size() && inicioDosAMais[aMaisVisto] <= d.tempo) ++aMaisVisto;
        const bool comPulsoAMais =
            aMaisVisto < inicioDosAMais.size() && inicioDosAMais[aMaisVisto] < dentes[k + 1].tempo;
        const bool irregular = d.foraDoPadrao && d.girando && d.passos == 1 && !comPulsoAMais;
        sequencia = irregular ? sequencia + 1 : 0;
        const Falha f{.tempo = d.tempo, .valor = d.intervalo, .referencia = passo};
        if (!d.girando) {
            r.falhas.push_back(f);
            r.falhas.back().tipo = falhaPulsosSumiram;
        } else if (d.passos > 1 && !d.falha) {
            r.falhas.push_back(f);
            r.falhas.back().quantidade = d.passos - 1;
        } else if (irregular && sequencia % 2 == 1) {
            r.falhas.push_back(f);
            r.falhas.back().tipo = falhaForaDoRitmo;
        }
    }
    std::stable_sort(r.falhas.begin() + static_cast<std::ptrdiff_t>(comeco), r.falhas.end(),
                     [](const Falha& a, const Falha& b) { return a.tempo < b.tempo; });

    // Duas voltas seguidas sem o total certo, sem nada achado na falha de nenhuma delas.
    const std::vector<VoltaRoda>& voltas = roda.voltas;
    const auto achadas = static_cast<std::ptrdiff_t>(comeco);
    const auto fimDasAchadas = static_cast<std::ptrdiff_t>(r.falhas.size());
    for (std::size_t j = 0; j + 1 < voltas.size(); ++j) {
        const VoltaRoda& a = voltas[j];
        const VoltaRoda& b = voltas[j + 1];
        if (a.valida || b.valida || b.primeiroDente != a.primeiroDente + a.numDentes) continue;
        if (a.primeiroDente >= dentes.size() || b.primeiroDente >= dentes.size()) continue;
        const DenteRoda& falhaA = dentes[a.primeiroDente];
        const DenteRoda& falhaB = dentes[b.primeiroDente];
        const auto de = r.falhas.cbegin() + achadas;
        const auto ate = r.falhas.cbegin() + fimDasAchadas;
        if (haFalhaEm(de, ate, falhaA.tempo, a.periodo) || haFalhaEm(de, ate, falhaB.tempo, b.periodo)) continue;
        r.falhas.push_back({.tipo = falhaFaltaramPulsos,
                            .tempo = falhaB.tempo,
                            .valor = falhaB.intervalo,
                            .referencia = passoDe(falhaB),
                            .quantidade = roda.dentesNaFalha});
        ++j;  // o par seguinte começa depois da segunda volta
    }
    return aMais;
}

}  // namespace nucleo
