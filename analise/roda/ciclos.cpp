#include "analise/roda/ciclos.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace nucleo {

namespace {

// Cada pulso, alargado disto de cada lado, não deve cruzar o começo de um ciclo.
constexpr double alargamentoDoCorte = 15.0;
constexpr double cortes[] = {0.0, 90.0, 180.0, 270.0};
// Um ciclo inteiro cabe no trecho com esta folga de ângulo; ciclos emendam com esta de tempo.
constexpr double folgaDoCiclo = 1e-6;
constexpr double folgaDoPrimeiro = 1e-9;
// Um pulso meio grau antes do começo já conta no ciclo.
constexpr double folgaDoPulso = 0.5;

// Um pulso num trecho: ângulos absolutos do início e do fim (limitado ao trecho) e largura.
struct Entrada {
    double a0 = 0.0;
    double a1 = 0.0;
    double largura = 0.0;
};

std::vector<std::vector<Entrada>> entradasPorTrecho(const EscalaGraus& escala, const std::vector<PulsoRoda>& pulsos) {
    std::vector<std::vector<Entrada>> entradas(escala.trechos.size());
    for (std::size_t i = 0; i < escala.trechos.size(); ++i) {
        const TrechoGraus& t = escala.trechos[i];
        if (!t.valido()) continue;
        const double ultimo = t.tempos.back();
        auto p = std::lower_bound(pulsos.begin(), pulsos.end(), t.tempos.front(),
                                  [](const PulsoRoda& a, double x) { return a.inicio < x; });
        for (; p != pulsos.end() && p->inicio <= ultimo; ++p)
            entradas[i].push_back({t.anguloDoTempo(p->inicio, false) + t.deslocamento,
                                   t.anguloDoTempo(std::min(p->inicio + p->largura, ultimo), false) + t.deslocamento,
                                   p->largura});
    }
    return entradas;
}

// O primeiro corte (0, -90, -180, -270) em que no máximo um décimo dos pulsos cruza o
// começo do ciclo.
double anguloDeCorte(const std::vector<std::vector<Entrada>>& entradas, double u) {
    std::size_t total = 0;
    for (const auto& lista : entradas) total += lista.size();
    for (double k : cortes) {
        std::size_t cruzam = 0;
        for (const auto& lista : entradas)
            for (const Entrada& e : lista)
                if (std::floor((e.a1 + alargamentoDoCorte + k) / u) != std::floor((e.a0 - alargamentoDoCorte + k) / u))
                    ++cruzam;
        if (10 * cruzam <= total) return k == 0.0 ? 0.0 : -k;  // sem -0
    }
    return 0.0;
}

// Índice da amostra no tempo (truncado), limitado a [0, n].
std::size_t amostraNoTempo(double tempo, double taxa, std::size_t n) {
    const double x = taxa * tempo;
    if (!(x > 0.0)) return 0;
    if (x >= static_cast<double>(n)) return n;
    return static_cast<std::size_t>(x);
}

struct Corte {
    const std::uint8_t* codigos;
    std::size_t n;
    double taxa;
    double u;

    // Retrato do ciclo que começa no ângulo absoluto m: cada coluna vai do cursor ao fim da
    // coluna e toma ao menos a amostra do cursor, que nunca volta.
    void retratar(CicloMotor& c, const TrechoGraus& t, double m, AnaliseCiclos& r) const {
        const double a0 = t.angulos.front(), a1 = t.angulos.back();
        std::size_t d = amostraNoTempo(c.inicio, taxa, n);
        for (std::size_t x = 0; x < colunasDoCiclo; ++x) {
            const double fimDaColuna =
                std::clamp(m + static_cast<double>(x + 1) * u / colunasDoCiclo - t.deslocamento, a0, a1);
            const std::size_t f = amostraNoTempo(t.tempoDoAngulo(fimDaColuna, false), taxa, n);
            const std::size_t ate = std::min(std::max(d + 1, f), n);
            if (d < ate) {
                const auto [menor, maior] = std::minmax_element(codigos + d, codigos + ate);
                c.faixa[x] = {*menor, *maior};
                r.minimo = std::min<std::int32_t>(r.minimo, *menor);
                r.maximo = std::max<std::int32_t>(r.maximo, *maior);
            }
            d = std::min(std::max(d, f), n);
        }
    }

    // Os ciclos inteiros do trecho; fimAnterior é o fim do último ciclo, de qualquer trecho.
    void cortarTrecho(const TrechoGraus& t, const std::vector<Entrada>& entradas, AnaliseCiclos& r,
                      std::optional<double>& fimAnterior) const {
        const double a0 = t.angulos.front(), a1 = t.angulos.back(), desl = t.deslocamento;
        if (!std::isfinite(a0) || !std::isfinite(a1)) return;
        const double c = r.anguloDeCorte;
        std::size_t e = 0;
        for (double k = std::ceil((desl + a0 - c) / u - folgaDoPrimeiro); desl + a1 - c + folgaDoCiclo >= (k + 1) * u;
             ++k) {
            const double m = k * u + c;
            CicloMotor ciclo;
            ciclo.inicio = t.tempoDoAngulo(std::clamp(m - desl, a0, a1), false);
            ciclo.fim = t.tempoDoAngulo(std::clamp(m + u - desl, a0, a1), false);
            if (ciclo.inicio >= ciclo.fim) continue;
            ciclo.rpm = u / 6.0 / (ciclo.fim - ciclo.inicio);
            if (fimAnterior && ciclo.inicio - *fimAnterior > folgaDoCiclo) {
                ciclo.intervaloAntes = ciclo.inicio - *fimAnterior;
                ++r.falhas;
            }
            while (e < entradas.size() && entradas[e].a0 < m - folgaDoPulso) ++e;
            for (; e < entradas.size() && entradas[e].a0 < m + u - folgaDoPulso; ++e) {
                if (ciclo.pulsos++ == 0) {
                    ciclo.largura = entradas[e].largura;
                    ciclo.angulo = entradas[e].a0 - m;
                }
            }
            retratar(ciclo, t, m, r);
            r.ciclos.push_back(ciclo);
            fimAnterior = ciclo.fim;
        }
    }
};

}  // namespace

AnaliseCiclos analisarCiclos(EscalaGraus escala, const std::uint8_t* codigos, std::size_t n, double taxa) {
    AnaliseCiclos r;
    r.mensagem = escala.erro;
    r.graus = escala.ciclo;
    r.faseIdentificada = escala.faseIdentificada;
    if (escala.ciclo > 0) {
        const Corte corte{codigos, n, taxa, static_cast<double>(escala.ciclo)};
        const std::vector<std::vector<Entrada>> entradas = entradasPorTrecho(escala, pulsosDaRoda(codigos, n, taxa));
        r.anguloDeCorte = anguloDeCorte(entradas, corte.u);
        std::optional<double> fimAnterior;
        for (std::size_t i = 0; i < escala.trechos.size(); ++i)
            if (escala.trechos[i].valido()) corte.cortarTrecho(escala.trechos[i], entradas[i], r, fimAnterior);
    }
    r.escala = std::move(escala);
    if (!r.ciclos.empty()) compararCiclos(r, taxa);
    if (r.ciclos.empty() && r.mensagem.empty()) r.mensagem = "nenhum ciclo completo";
    return r;
}

}  // namespace nucleo
