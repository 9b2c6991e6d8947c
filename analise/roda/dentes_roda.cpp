#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "analise/roda/analise_roda.h"

namespace nucleo {

namespace {

constexpr std::size_t minimoDePulsos = 8;
constexpr double razaoDeFalha = 1.6;       // a partir daí o intervalo cobre mais de um passo
constexpr double razaoDeParada = 8.0;      // daí para cima o motor parou
constexpr double toleranciaIrregular = 0.25;
constexpr std::int32_t posicoesParaIrregular = 30;
constexpr double fracaoDeCorte = 0.6;      // da rotação média, nos dois vizinhos de um corte

// Mediana dos até seis intervalos vizinhos do pulso i (o de baixo dos dois do meio);
// inicio(k) dá o início do pulso k de uma lista de n.
template <class Inicio>
double vizinhoMediano(const Inicio& inicio, std::size_t n, std::size_t i) {
    std::array<double, 6> v{};
    std::size_t c = 0;
    const std::size_t de = i >= 3 ? i - 3 : 0;
    for (std::size_t j = de; j <= i + 3 && j + 1 < n; ++j)
        if (j != i) v[c++] = inicio(j + 1) - inicio(j);
    if (c == 6) {
        // O caso de quase todo pulso: uma rede de comparações, sem desvios.
        constexpr std::array<std::array<std::size_t, 2>, 12> rede = {{
            {0, 5}, {1, 3}, {2, 4}, {1, 2}, {3, 4}, {0, 3}, {2, 5}, {0, 1}, {2, 3}, {4, 5}, {1, 2}, {3, 4},
        }};
        for (const auto& [a, b] : rede) {
            const double menor = std::min(v[a], v[b]);
            v[b] = std::max(v[a], v[b]);
            v[a] = menor;
        }
        return v[2];
    }
    std::sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(c));
    return c == 0 ? 0.0 : v[(c - 1) / 2];
}

// O maior intervalo de i - 3 a i + 4: nenhuma das medianas vizinhas de i e de i + 1 passa dele.
template <class Inicio>
double maiorIntervaloPerto(const Inicio& inicio, std::size_t n, std::size_t i) {
    double maior = 0.0;
    for (std::size_t j = i >= 3 ? i - 3 : 0; j <= i + 4 && j + 1 < n; ++j)
        maior = std::max(maior, inicio(j + 1) - inicio(j));
    return maior;
}

// A lista em edição com uma lacuna logo depois do pulso em exame: os pulsos já
// vistos ficam em [0, fimDosVistos), os por ver em [inicioDosPorVer, tamanho).
// Apagar o primeiro por ver e avançar custam O(1), então a remoção toda é linear.
class PulsosComLacuna {
public:
    explicit PulsosComLacuna(std::vector<Pulso>& pulsos) : p_(pulsos), porVer_(0) {}

    std::size_t tamanho() const { return p_.size() - (porVer_ - vistos_); }
    Pulso& operator[](std::size_t k) { return p_[k < vistos_ ? k : k - vistos_ + porVer_]; }
    double inicio(std::size_t k) const { return p_[k < vistos_ ? k : k - vistos_ + porVer_].inicio; }

    // Passa para os vistos tudo até o pulso k, inclusive.
    void verAte(std::size_t k) {
        while (vistos_ <= k) p_[vistos_++] = p_[porVer_++];
    }
    // Apaga o pulso logo depois dos vistos.
    void apagarSeguinte() { ++porVer_; }
    // Fecha a lacuna e deixa a lista só com o que sobrou.
    void fechar() {
        verAte(tamanho() - 1);
        p_.resize(vistos_);
    }

private:
    std::vector<Pulso>& p_;
    std::size_t vistos_ = 0;
    std::size_t porVer_;
};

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

// Falha de 4 passos ou mais: o tamanho sai da mediana de 2 x o intervalo da falha
// sobre a soma dos vizinhos normais, que acompanha melhor a aceleração.
int refinarFalha(const std::vector<DenteRoda>& d, int g) {
    std::vector<double> razoes;
    for (std::size_t i = 1; i + 1 < d.size(); ++i) {
        if (std::abs(d[i].passos - g) > 1 || d[i - 1].passos != 1 || d[i + 1].passos != 1) continue;
        if (!(d[i + 1].intervalo > 0.0)) continue;
        razoes.push_back(2.0 * d[i].intervalo / (d[i - 1].intervalo + d[i + 1].intervalo));
    }
    if (razoes.empty()) return g;
    // Nenhum dente passa de 8 passos: limitar antes de arredondar não muda o resultado.
    const double m = std::fmin(std::fmax(medianaDe(std::move(razoes)), 0.0), 1e6);
    return std::max(2, static_cast<int>(std::lround(m)));
}

// Total de passos de cada volta, na ordem de r.voltas.
std::vector<int> montarVoltas(AnaliseRoda& r, const std::vector<Pulso>& pulsos,
                              const std::vector<std::size_t>& falhas) {
    std::vector<int> totais;
    for (std::size_t k = 0; k + 1 < falhas.size(); ++k) {
        const std::size_t a = falhas[k], b = falhas[k + 1];
        int total = 0, ausentes = 0, corrigidos = 0;
        bool girando = true;
        for (std::size_t j = a; j < b; ++j) {
            const DenteRoda& d = r.dentes[j];
            total += d.passos;
            if (!d.falha) ausentes += d.passos - 1;
            if (pulsos[j + 1].corrigido) ++corrigidos;
            girando = girando && d.girando;
        }
        if (!girando) continue;
        VoltaRoda v;
        v.primeiroDente = a;
        v.numDentes = b - a;
        v.periodo = r.dentes[b].tempo - r.dentes[a].tempo;
        v.ausentesForaDaFalha = ausentes;
        v.pulsosCorrigidos = corrigidos;
        r.voltas.push_back(v);
        totais.push_back(total);
    }
    return totais;
}

// Validade, rotação e anomalias de cada volta; depois a média e a rotação de cada dente.
void medirVoltas(AnaliseRoda& r, const std::vector<Pulso>& pulsos, const std::vector<double>& razao,
                 const std::vector<int>& totais) {
    std::size_t validas = 0;
    double somaDosPeriodos = 0.0;
    for (std::size_t k = 0; k < r.voltas.size(); ++k) {
        VoltaRoda& v = r.voltas[k];
        v.valida = totais[k] == r.dentesPorVolta;
        if (!v.valida) {
            ++r.foraDoPadrao;
            continue;
        }
        v.rpm = 60.0 / v.periodo;
        r.rpmMinima = validas == 0 ? v.rpm : std::min(r.rpmMinima, v.rpm);
        r.rpmMaxima = validas == 0 ? v.rpm : std::max(r.rpmMaxima, v.rpm);
        // Um dente fora do lugar deixa um intervalo longo e um curto: o par conta uma vez.
        bool par = false;
        for (std::size_t j = v.primeiroDente; j < v.primeiroDente + v.numDentes; ++j) {
            DenteRoda& d = r.dentes[j];
            const bool irregular = r.dentesPorVolta >= posicoesParaIrregular && d.passos == 1 &&
                                   std::fabs(razao[j] - 1.0) > toleranciaIrregular;
            if (irregular) {
                if (!par) ++v.irregulares;
                par = !par;
                d.foraDoPadrao = true;
            } else {
                par = false;
                d.foraDoPadrao = (d.passos > 1 && !d.falha) || pulsos[j + 1].corrigido;
            }
        }
        r.foraDoPadrao += v.irregulares + v.pulsosCorrigidos + v.ausentesForaDaFalha;
        ++validas;
        somaDosPeriodos += v.periodo;
    }
    r.rpmMedia = 60.0 * static_cast<double>(validas) / somaDosPeriodos;
    for (DenteRoda& d : r.dentes)
        if (d.intervalo > 0.0 && d.girando) d.rpm = d.passos * 60.0 / (r.dentesPorVolta * d.intervalo);
}

// Marca os dentes de corte, que também contam fora do padrão.
void marcarCortes(AnaliseRoda& r) {
    std::vector<DenteRoda>& d = r.dentes;
    for (std::size_t i = 1; i + 2 < d.size(); ++i) {
        if (!denteDeCorte(r, i)) continue;
        d[i].foraDoPadrao = true;
        ++r.cortes;
        ++r.foraDoPadrao;
    }
}

}  // namespace

// Corte: o sinal some com o motor ainda girando (os dois vizinhos acima de 60 % da média).
bool denteDeCorte(const AnaliseRoda& r, std::size_t i) {
    const std::vector<DenteRoda>& d = r.dentes;
    if (i < 1 || i + 2 >= d.size() || d[i].girando) return false;
    return std::min(d[i - 1].rpm, d[i + 1].rpm) > fracaoDeCorte * r.rpmMedia;
}

double intervaloVizinhoMediano(const std::vector<Pulso>& pulsos, std::size_t i) {
    return vizinhoMediano([&](std::size_t k) { return pulsos[k].inicio; }, pulsos.size(), i);
}

void removerPulsosEspurios(std::vector<Pulso>& pulsos) {
    if (pulsos.size() < minimoDePulsos) return;
    PulsosComLacuna p(pulsos);
    const auto inicio = [&](std::size_t k) { return p.inicio(k); };
    for (std::size_t i = 0; i + 2 < p.tamanho(); ++i) {
        p.verAte(i);
        const std::size_t n = p.tamanho();
        const double d1 = p.inicio(i + 1) - p.inicio(i);
        const double d2 = p.inicio(i + 2) - p.inicio(i + 1);
        // Os dois intervalos longe de curtos mesmo contra o maior vizinho: nada a tirar.
        if (std::min(d1, d2) > 0.6 * maiorIntervaloPerto(inicio, n, i)) continue;
        const double m = std::max(vizinhoMediano(inicio, n, i), vizinhoMediano(inicio, n, i + 1));
        if (m <= 0.0) continue;
        if (d1 > 0.6 * m && d2 > 0.6 * m) continue;
        const double e1 = std::fabs((d1 + d2) / m - 1.0);
        if (e1 > 0.35) continue;
        if (i + 3 < n) {
            // Tirar o pulso i + 2 caberia também: fica o que melhor fecha o passo.
            const double d3 = p.inicio(i + 3) - p.inicio(i + 2);
            const double e2 = std::fabs((d2 + d3) / m - 1.0);
            if (e2 <= 0.35 && std::min(d2, d3) <= 0.6 * m) {
                const bool maisPerto = std::fabs(e1 - e2) > 0.1 && e1 > e2;
                const bool larguraPior = std::fabs(e1 - e2) <= 0.1 &&
                                         std::fabs(p[i + 2].largura - p[i].largura) >
                                             std::fabs(p[i + 1].largura - p[i].largura);
                if (maisPerto || larguraPior) continue;
            }
        }
        p[i + 2].corrigido = true;
        p.apagarSeguinte();
    }
    p.fechar();
}

AnaliseRoda analisarDentesDaRoda(std::vector<Pulso> pulsos, double taxa, bool pulsoParaBaixo) {
    AnaliseRoda r;
    r.pulsoParaBaixo = pulsoParaBaixo;
    if (pulsos.empty()) return r;
    r.estado = rodaPoucosPulsos;
    removerPulsosEspurios(pulsos);

    const std::size_t n = pulsos.size();
    r.dentes.resize(n);
    std::vector<double> razao(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        DenteRoda& d = r.dentes[i];
        d.tempo = pulsos[i].inicio;
        d.largura = pulsos[i].largura;
        if (i + 1 == n) break;
        d.intervalo = pulsos[i + 1].inicio - pulsos[i].inicio;
        const double tipico = intervaloVizinhoMediano(pulsos, i);
        if (tipico > 0.0) razao[i] = d.intervalo / tipico;
        d.girando = razao[i] < razaoDeParada;
        // Abaixo de 8 a razão cabe num int sem risco.
        d.passos = d.girando && razao[i] >= razaoDeFalha ? std::max(2, static_cast<int>(std::lround(razao[i]))) : 1;
    }
    if (n < minimoDePulsos) return r;
    r.classificarLarguras(taxa);

    int g = tamanhoDaFalha(r.dentes);
    if (g == 0) {
        r.estado = rodaSemFalhaRepetida;
        return r;
    }
    if (g >= 4) g = refinarFalha(r.dentes, g);
    std::vector<std::size_t> falhas;
    for (std::size_t i = 0; i < n; ++i) {
        DenteRoda& d = r.dentes[i];
        if (d.passos == g || (g >= 4 && std::abs(d.passos - g) == 1)) {
            d.passos = g;
            d.falha = true;
            falhas.push_back(i);
        }
    }

    const std::vector<int> totais = montarVoltas(r, pulsos, falhas);
    if (r.voltas.empty()) {
        r.estado = rodaVoltasDiscordantes;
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
        r.estado = rodaUmaVolta;
    } else if (vezesDoPadrao < 2 || 2 * static_cast<std::size_t>(vezesDoPadrao) < r.voltas.size()) {
        r.estado = rodaVoltasDiscordantes;
        r.dentesPorVolta = 0;
        r.dentesNaFalha = 0;
        return r;
    } else {
        r.estado = rodaConfirmada;
    }
    medirVoltas(r, pulsos, razao, totais);
    marcarCortes(r);
    return r;
}

}  // namespace nucleo
