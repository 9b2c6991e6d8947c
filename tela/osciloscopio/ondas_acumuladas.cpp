/*
 * Keeps the waves of the latest triggers up to the view and, per channel, a grid counting how many
 * pass through each cell. atualizar drives it: it drops waves that left the range, then extracts
 * new ones with extrairOnda and adds them to the grids with somar, within a time budget. A wave is
 * added once on entering the deque and subtracted once on leaving it, so the grids need no
 * recount. For drawing, tonsDasContagens turns counts into tones and tonsDaGrade merges equal
 * neighbours into vertical runs.
 */
#include "tela/osciloscopio/ondas_acumuladas.h"

#include <algorithm>
#include <cmath>

#include "plataforma/relogio.h"

namespace tela {

namespace {

constexpr int kTons = 5;

// Código interpolado na posição fracionária x, entre as amostras vizinhas guardadas.
double codigoEm(const nucleo::Historico& h, int canal, double x, std::uint64_t lo, std::uint64_t hi) {
    const std::uint8_t* anel = h.anel(canal);
    // Both neighbours stay within [lo, hi - 1], so a column edge falling exactly on hi repeats the
    // last sample instead of reading one not yet written. Needs hi > lo, which extrairOnda checks
    // first.
    const double base = std::clamp(std::floor(x), static_cast<double>(lo), static_cast<double>(hi - 1));
    const auto k = static_cast<std::uint64_t>(base);
    const std::uint64_t k2 = std::min(k + 1, hi - 1);
    const double f = std::clamp(x - base, 0.0, 1.0);
    return anel[k & h.mascara()] * (1.0 - f) + anel[k2 & h.mascara()] * f;
}

std::uint8_t arredondado(double codigo) { return static_cast<std::uint8_t>(std::clamp(std::round(codigo), 0.0, 255.0)); }

// A onda ainda não chegou inteira: o trecho é o mais novo e não alcança o fim da janela.
bool incompleta(const nucleo::Historico& h, const nucleo::TrechoHist& t, std::uint64_t p, double fim) {
    // An older stretch has already ended and will not grow, so a wave cut short there counts as
    // complete and is stored with empty columns.
    return &t == &h.trechos().back() && static_cast<double>(t.fim) < static_cast<double>(p) + t.taxa * fim;
}

}  // namespace

void OndasAcumuladas::limpar() { *this = OndasAcumuladas{}; }

void OndasAcumuladas::zerar() {
    ondas.clear();
    for (std::vector<std::uint16_t>& grade : densidade) grade.assign(kCelulasAcumuladas, 0);
}

bool OndasAcumuladas::mesmaAquisicao(const nucleo::TrechoHist& outro) const {
    return outro.taxa == trecho.taxa && outro.ajustes.canais == trecho.ajustes.canais;
}

double OndasAcumuladas::duracao() const { return ondas.empty() ? 0.0 : instanteDaVista - ondas.front().instante; }

// A channel that is on gets exactly 700 columns even when none can be filled; one that is off
// keeps an empty vector, which somar skips.
OndaAcumulada OndasAcumuladas::extrairOnda(const nucleo::Historico& h, const nucleo::TrechoHist& doDisparo,
                                           std::uint64_t disparo) const {
    OndaAcumulada onda;
    onda.disparo = disparo;
    onda.instante = doDisparo.tempoAbsoluto(disparo);
    const double taxa = doDisparo.taxa;
    const std::uint64_t lo = std::max(doDisparo.primeiro, h.primeiro());
    const std::uint64_t hi = doDisparo.fim;
    // A 0.07 s window at 100000 samples/s gives 7000 / 700 = 10 samples per column; a 0.0035 s
    // window gives 0.5, and the code is interpolated.
    const double s = (fim - inicio) * taxa / kColunasAcumuladas;  // amostras por coluna
    const double x0 = static_cast<double>(disparo) + inicio * taxa;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (!doDisparo.ajustes.canais[static_cast<std::size_t>(c)].ligado) continue;
        std::vector<FaixaDaColuna>& colunas = onda.colunas[static_cast<std::size_t>(c)];
        colunas.assign(kColunasAcumuladas, FaixaDaColuna{});
        if (!(s > 0.0) || hi <= lo) continue;
        const FaixaDaColuna* anterior = nullptr;
        for (int i = 0; i < kColunasAcumuladas; ++i) {
            const double x = x0 + i * s;
            FaixaDaColuna& f = colunas[static_cast<std::size_t>(i)];
            // The column must lie wholly inside the stored samples. This also keeps a negative x,
            // from a window starting before the first sample, away from the unsigned casts below.
            // Forgetting the previous column stops a join across the gap.
            if (x < static_cast<double>(lo) || x + s > static_cast<double>(hi)) {
                anterior = nullptr;
                continue;
            }
            if (s >= 1.0) {
                const nucleo::MinMaxCodigo mm =
                    h.minMax(c, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(x + s));
                f = {mm.minimo, mm.maximo};
            } else {
                const std::uint8_t a = arredondado(codigoEm(h, c, x, lo, hi));
                const std::uint8_t b = arredondado(codigoEm(h, c, x + s, lo, hi));
                f = {std::min(a, b), std::max(a, b)};
            }
            // Colunas vizinhas se tocam: uma borda íngreme fica uma faixa contínua.
            if (anterior && !anterior->vazia()) {
                // Only the nearer end is stretched: after 10..20, a column of 30..40 becomes
                // 20..40.
                if (f.menor > anterior->maior) f.menor = anterior->maior;
                else if (f.maior < anterior->menor) f.maior = anterior->menor;
            }
            anterior = &f;
        }
    }
    return onda;
}

// delta is +1 when a wave enters and -1 when it leaves. The wave subtracted must have the same
// columns that were added, or the 16-bit counters would drift or wrap below zero.
void OndasAcumuladas::somar(const OndaAcumulada& onda, int delta) {
    for (std::size_t c = 0; c < densidade.size(); ++c) {
        const std::vector<FaixaDaColuna>& colunas = onda.colunas[c];
        std::vector<std::uint16_t>& grade = densidade[c];
        if (colunas.empty() || grade.size() != kCelulasAcumuladas) continue;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            std::uint16_t* celula = grade.data() + i * kCodigosAcumulados;
            // An empty column is {255, 0}, so this loop doesn't run for it.
            for (int j = colunas[i].menor; j <= colunas[i].maior; ++j) {
                celula[j] = static_cast<std::uint16_t>(celula[j] + delta);
            }
        }
    }
}

void OndasAcumuladas::atualizar(const nucleo::Historico& h, const std::deque<std::uint64_t>& disparos,
                                std::uint64_t vista, const ChaveDasOndas& chave, std::int32_t n, double orcamentoMs) {
    const nucleo::TrechoHist* t = h.trechoDe(vista);
    if (!t || !(chave.inicio < chave.fim)) return;
    // Outra janela, outro disparo ou outra aquisição: recomeça da vista para trás.
    const bool mesma = inicio == chave.inicio && fim == chave.fim && disparo == chave.disparo && mesmaAquisicao(*t) &&
                       !densidade[0].empty();
    // The check on densidade covers a cleared object, whose grids have no cells until zerar
    // assigns them.
    if (!mesma) {
        inicio = chave.inicio;
        fim = chave.fim;
        disparo = chave.disparo;
        trecho = *t;
        zerar();
    }
    instanteDaVista = t->tempoAbsoluto(vista);

    const auto guardar = static_cast<std::ptrdiff_t>(std::clamp(n, 1, kMaximoDeOndasAcumuladas));
    // With the view before desde the limit is dropped; otherwise no trigger would be left to show.
    const std::uint64_t limite = vista < desde ? 0 : desde;
    // Binary searches: disparos must be in ascending order. What remains is the newest n triggers
    // up to and including the view.
    auto primeiro = std::lower_bound(disparos.begin(), disparos.end(), limite);
    const auto ultimo = std::upper_bound(primeiro, disparos.end(), vista);
    if (ultimo - primeiro > guardar) primeiro = ultimo - guardar;

    // Stepping the view back leaves waves later than it at the end of the deque.
    while (!ondas.empty() && ondas.back().disparo > vista) {
        somar(ondas.back(), -1);
        ondas.pop_back();
    }
    const bool nenhum = primeiro == ultimo;
    while (!ondas.empty() && (nenhum || ondas.front().disparo < *primeiro)) {
        somar(ondas.front(), -1);
        ondas.pop_front();
    }
    if (nenhum) return;
    const double prazo = plataforma::segundosMonotonicos() + orcamentoMs / 1000.0;
    const auto esgotado = [&] { return plataforma::segundosMonotonicos() > prazo; };

    // As novas, da mais antiga para a mais nova; uma que ainda não chegou inteira espera.
    if (!ondas.empty()) {
        for (auto it = std::upper_bound(primeiro, ultimo, ondas.back().disparo); it != ultimo; ++it) {
            const nucleo::TrechoHist* g = h.trechoDe(*it);
            if (!g || !mesmaAquisicao(*g)) {
                // The stretch is gone or was recorded with other settings, so the stored waves no
                // longer match. Everything is dropped and the loop below starts again from the
                // view backwards.
                zerar();
                break;
            }
            if (incompleta(h, *g, *it, fim)) break;
            ondas.push_back(extrairOnda(h, *g, *it));
            somar(ondas.back(), +1);
            // The clock is read only after a wave is added, so a call with a tiny budget still
            // makes progress. The next call resumes from the ends of the deque.
            if (esgotado()) return;
        }
    }
    // As mais antigas, da mais nova para trás.
    for (auto it = ondas.empty() ? ultimo : std::lower_bound(primeiro, ultimo, ondas.front().disparo);
         it != primeiro;) {
        --it;
        const nucleo::TrechoHist* g = h.trechoDe(*it);
        if (!g || !mesmaAquisicao(*g)) return;
        if (incompleta(h, *g, *it, fim)) continue;
        ondas.push_front(extrairOnda(h, *g, *it));
        somar(ondas.front(), +1);
        if (esgotado()) return;
    }
}

std::vector<std::uint8_t> tonsDasContagens(std::size_t guardadas) {
    const std::size_t n = std::min<std::size_t>(guardadas, kMaximoDeOndasAcumuladas);
    std::vector<std::uint8_t> tons(n + 1, 0);
    const double l = std::log(static_cast<double>(guardadas) + 1.0);
    for (std::size_t k = 1; k <= n; ++k) {
        // With 100 waves stored, a count of 1 gives tone 1, 3 gives 2, 10 gives 3 and 100 gives 5.
        // The logarithm keeps rare passages visible beside frequent ones.
        const double tom = 1.0 + std::trunc(kTons * std::log(static_cast<double>(k)) / l);
        tons[k] = static_cast<std::uint8_t>(std::clamp(tom, 1.0, static_cast<double>(kTons)));
    }
    return tons;
}

void tonsDaGrade(const std::vector<std::uint16_t>& grade, const std::vector<std::uint8_t>& tons,
                 std::vector<TomDaColuna>& saida) {
    saida.clear();
    if (grade.size() != kCelulasAcumuladas || tons.empty()) return;
    const std::size_t maior = tons.size() - 1;
    for (int i = 0; i < kColunasAcumuladas; ++i) {
        const std::uint16_t* celula = grade.data() + static_cast<std::size_t>(i) * kCodigosAcumulados;
        int j = 0;
        while (j < kCodigosAcumulados) {
            // Counts beyond the table take its last tone.
            const std::uint8_t tom = tons[std::min<std::size_t>(celula[j], maior)];
            int k = j + 1;
            while (k < kCodigosAcumulados && tons[std::min<std::size_t>(celula[k], maior)] == tom) ++k;
            if (tom > 0) {
                saida.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j),
                                 static_cast<std::uint16_t>(k), tom});
            }
            j = k;
        }
    }
}

}  // namespace tela
