/*
 * Builds a tolerance mask around reference waves and checks captured waves against it.
 * acrescentarOnda gathers the lowest and highest value per time cell in referencia, and construir
 * widens these into limites. ConferenciaMascara converts the limits into raw codes per sample and
 * compares the history with them. Reference data takes effect only after construir, which raises
 * geracao; the checker compares that number to know when its cached limits and its counts are out
 * of date. Times are in seconds relative to the trigger.
 */
#include "tela/gravacao/mascara.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>

#include "nucleo/perfil.h"

namespace tela {

namespace {

constexpr double kFolgaDoTrecho = 0.02;   // fração do trecho somada às distâncias ao disparo
constexpr double kAlemDoTrecho = 0.3;     // a grade vai além do trecho, dos dois lados
// The least voltage margin, in code steps, so that a low signal still gets some room when its
// proportional margin is tiny.
constexpr double kCodigosDeTolerancia = 3.0;
// A channel whose whole height is below this many code steps is treated as flat when construir
// decides util.
constexpr double kCodigosDeCanalPlano = 12.0;
constexpr float kInfinito = std::numeric_limits<float>::infinity();

std::size_t indice(int canal) { return static_cast<std::size_t>(canal); }

bool canalValido(int canal) { return canal >= 0 && canal < nucleo::kCanais; }

// An empty cell takes v as both ends; a filled one can only grow.
void alargar(CelaMascara& c, float v) {
    if (c.vazia()) {
        c = {v, v};
        return;
    }
    c.menor = std::min(c.menor, v);
    c.maior = std::max(c.maior, v);
}

// Menor dos menores e maior dos maiores de qualquer intervalo de celas em tempo
// constante (tabela esparsa); as vazias não contam.
class UniaoDeCelas {
public:
    // Level l holds, for each start i, the extremes of the 2^l cells from i on. Five cells give
    // three levels, with blocks of 1, 2 and 4.
    explicit UniaoDeCelas(const std::vector<CelaMascara>& celas) : n_(celas.size()) {
        niveis_ = static_cast<std::size_t>(std::bit_width(n_));
        menores_.resize(niveis_ * n_);
        maiores_.resize(niveis_ * n_);
        for (std::size_t i = 0; i < n_; ++i) {
            // Infinities are the neutral values of min and max, so empty cells never affect a
            // union.
            menores_[i] = celas[i].vazia() ? kInfinito : celas[i].menor;
            maiores_[i] = celas[i].vazia() ? -kInfinito : celas[i].maior;
        }
        for (std::size_t l = 1; l < niveis_; ++l) {
            const std::size_t meio = std::size_t{1} << (l - 1);
            const float* me = &menores_[(l - 1) * n_];
            const float* ma = &maiores_[(l - 1) * n_];
            float* me2 = &menores_[l * n_];
            float* ma2 = &maiores_[l * n_];
            // Blocks that would run past the end are not filled in, and uniao never reads them.
            for (std::size_t i = 0; i + 2 * meio <= n_; ++i) {
                me2[i] = std::min(me[i], me[i + meio]);
                ma2[i] = std::max(ma[i], ma[i + meio]);
            }
        }
    }

    // Celas de a até b, inclusive (a <= b < n).
    CelaMascara uniao(std::size_t a, std::size_t b) const {
        // Two blocks of the largest power of two that fits cover the range. For a = 2 and b = 7
        // the length is 6, so l = 2 and d = 4: blocks 2 to 5 and 4 to 7. Their overlap does no
        // harm to a minimum or maximum.
        const std::size_t l = static_cast<std::size_t>(std::bit_width(b - a + 1)) - 1;
        const std::size_t d = b + 1 - (std::size_t{1} << l);
        return {std::min(menores_[l * n_ + a], menores_[l * n_ + d]),
                std::max(maiores_[l * n_ + a], maiores_[l * n_ + d])};
    }

private:
    std::size_t n_;
    std::size_t niveis_ = 0;
    std::vector<float> menores_;
    std::vector<float> maiores_;
};

// Primeiro índice i em [0, n] com posicao(i) >= alvo, a partir de uma estimativa
// (posicao cresce com i).
template <class Posicao>
std::int64_t primeiroDesde(std::int64_t estimativa, std::int64_t n, double alvo, const Posicao& posicao) {
    // The estimate only decides how many steps the two loops take; walking back and then forward
    // corrects a rounding error in either direction.
    std::int64_t i = std::clamp<std::int64_t>(estimativa, 0, n);
    while (i > 0 && posicao(i - 1) >= alvo) --i;
    while (i < n && posicao(i) < alvo) ++i;
    return i;
}

// As pontas das celas são floats: um limite que cai num código inteiro pode chegar um
// pouco ao lado dele, e o arredondamento para dentro perderia esse código.
constexpr double kFolgaDoFloat = 0.001;  // códigos

// A lower limit of -5 becomes 0, which no sample can be below, and an upper limit of 300 becomes
// 255, which none can exceed.
std::uint8_t codigoPreso(double c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0)); }

}  // namespace

// The end is kept at least a microsecond after the start, so the stretch and passo are positive
// and can be divided by.
Mascara::Mascara(double inicio_, double fim_, const nucleo::Disparo& disparo_)
    : disparo(disparo_), inicio(inicio_), fim(std::max(inicio_ + 0.000001, fim_)) {
    const double folga = kFolgaDoTrecho * (fim - inicio);
    // The grid extends further the farther the ends are from the trigger, like the time margin in
    // construir, so cells near the ends can look at reference data outside the stretch. For -1 to
    // 1 the slack is 0.04 and the grid runs from -1.312 to 1.312.
    inicioGrade = inicio - (std::abs(inicio) + folga) * kAlemDoTrecho;
    fimGrade = fim + (std::abs(fim) + folga) * kAlemDoTrecho;
    passo = (fimGrade - inicioGrade) / static_cast<double>(celas);
}

bool Mascara::testaCanal(int canal) const {
    return canalValido(canal) && !referencia[indice(canal)].empty() && ativo[indice(canal)];
}

// Can be called repeatedly for a channel: later waves widen the same envelope. The limits don't
// change until construir runs. The negated test on periodo also rejects NaN.
void Mascara::acrescentarOnda(int canal, std::span<const std::uint8_t> codigos, double primeiroTempo, double periodo,
                              const nucleo::Escala& escala) {
    if (!canalValido(canal) || codigos.empty() || !(periodo > 0.0)) return;
    const std::size_t c = indice(canal);
    std::vector<CelaMascara>& envelope = referencia[c];
    // The first wave of a channel turns it on and fixes its resolution and time span; later waves
    // leave these as they are.
    if (envelope.empty()) {
        envelope.assign(static_cast<std::size_t>(celas), CelaMascara{});
        ativo[c] = true;
        resolucao[c] = std::abs(escala.ganho);
        inicioDaOnda[c] = primeiroTempo;
        fimDaOnda[c] = primeiroTempo + static_cast<double>(codigos.size()) * periodo;
    }
    // Cada amostra vale até a seguinte: as celas entre duas amostras também a recebem.
    const double celasPorAmostra = periodo / passo;
    const double total = static_cast<double>(celas);
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        const auto v = static_cast<float>(escala.valor(codigos[i]));
        const double p = (primeiroTempo + static_cast<double>(i) * periodo - inicioGrade) / passo;
        const double ate = p + celasPorAmostra;
        if (!(ate > 0.0) || !(p < total)) continue;
        const double primeira = std::floor(p);
        const double de = std::max(primeira, 0.0);
        // The end is exclusive. A sample covering positions 3.2 to 5.7 fills cells 3, 4 and 5, and
        // one covering 3.2 to 3.6 fills only cell 3. Clamping to the grid before the casts keeps
        // the indices in range.
        const double depois = std::min(std::max(primeira + 1.0, std::ceil(ate)), total);
        for (auto k = static_cast<std::int64_t>(de); k < static_cast<std::int64_t>(depois); ++k) {
            alargar(envelope[static_cast<std::size_t>(k)], v);
        }
    }
}

// Recomputes the limits of each channel that has a reference, even one switched off, so
// ativarCanal needs no rebuild. The margins are stored because reescalarCanal calls this again
// with them.
void Mascara::construir(double folgaTempo, double folgaTensao) {
    margemTempo = folgaTempo;
    margemTensao = folgaTensao;
    const double trecho = fim - inicio;
    for (std::size_t c = 0; c < referencia.size(); ++c) {
        const std::vector<CelaMascara>& envelope = referencia[c];
        if (envelope.empty()) continue;
        const std::size_t n = envelope.size();
        std::vector<CelaMascara>& lim = limites[c];
        lim.assign(n, CelaMascara{});

        double menor = 1e30;
        double maior = -1e30;
        for (const CelaMascara& cela : envelope) {
            if (cela.vazia()) continue;
            menor = std::min(menor, static_cast<double>(cela.menor));
            maior = std::max(maior, static_cast<double>(cela.maior));
        }
        const double altura = maior - menor;
        const double meio = (maior + menor) * 0.5;
        // The margin is a fraction of the signal's height but at least three code steps: with a
        // step of 0.01, a height of 2 and folgaTensao 0.05 it is 0.1, not 0.03.
        const double tv = std::max(kCodigosDeTolerancia * resolucao[c], altura * folgaTensao);

        const UniaoDeCelas uniao(envelope);
        bool abaixoDoMeio = false;
        bool acimaDoMeio = false;
        for (std::size_t j = 0; j < n; ++j) {
            const double centro = (static_cast<double>(j) + 0.5) * passo + inicioGrade;
            if (centro < inicio || centro > fim) continue;
            // A folga no tempo cresce com a distância do disparo.
            const double tt = (std::abs(centro) + kFolgaDoTrecho * trecho) * folgaTempo + passo;
            // A cell whose window goes beyond the reference wave gets no limits, because part of
            // its surroundings was never measured.
            if (!(centro - tt >= inicioDaOnda[c] && centro + tt <= fimDaOnda[c])) continue;
            // The radius is capped at the grid size before the cast, so a huge time margin can't
            // overflow the integer.
            const double raio = std::min(std::ceil(tt / passo), static_cast<double>(n));
            const auto r = static_cast<std::size_t>(std::max(raio, 0.0));
            // Subtracting at most j keeps the unsigned index from wrapping at the left edge.
            const CelaMascara u = uniao.uniao(j - std::min(r, j), std::min(j + r, n - 1));
            if (u.vazia()) continue;
            const double baixo = u.menor - tv;
            const double alto = u.maior + tv;
            lim[j] = {static_cast<float>(baixo), static_cast<float>(alto)};
            abaixoDoMeio = abaixoDoMeio || meio > alto;
            acimaDoMeio = acimaDoMeio || baixo > meio;
        }
        // A mask is useful for a nearly flat channel, or when its band lies wholly below
        // mid-height somewhere and wholly above it elsewhere. For a signal from 0 to 2 with a
        // margin of 1.1, the low band reaches 1.1 and the high one goes down to 0.9; both include
        // the middle at 1, so util is false.
        util[c] = kCodigosDeCanalPlano * resolucao[c] > altura || (abaixoDoMeio && acimaDoMeio);
    }
    // Tells ConferenciaMascara to rebuild its limits and start counting again.
    ++geracao;
}

// Settings must match exactly, while the real numbers are allowed a difference of one part in a
// million.
bool Mascara::mesmoDisparo(const nucleo::Disparo& s) const {
    const nucleo::Disparo& d = disparo;
    if (s.canal != d.canal || s.subida != d.subida || s.naFalha != d.naFalha || s.largura != d.largura ||
        s.inverter != d.inverter) {
        return false;
    }
    // The width is compared only when a width condition is in use; the negated form makes NaN
    // count as different.
    if (d.largura != 0 && !(std::abs(s.larguraS - d.larguraS) <= d.larguraS * 0.000001)) return false;
    // For levels below 1 the tolerance stays at 0.000001, so a level near zero doesn't demand
    // exact equality.
    return std::abs(s.nivel - d.nivel) <= std::max(std::abs(s.nivel), 1.0) * 0.000001;
}

void Mascara::ativarCanal(int canal, bool ligado) {
    // Returning when nothing changes matters: raising geracao would make the checker discard its
    // counts.
    if (!canalValido(canal) || ativo[indice(canal)] == ligado) return;
    ativo[indice(canal)] = ligado;
    ++geracao;
}

void Mascara::reescalarCanal(int canal, const nucleo::Escala& antiga, const nucleo::Escala& nova) {
    if (!canalValido(canal) || referencia[indice(canal)].empty() || antiga.ganho == 0.0) return;
    const std::size_t c = indice(canal);
    // Goes through the raw code, which is what stays the same when a channel's scale changes.
    const auto converter = [&](float v) {
        return static_cast<float>(nova.valor(antiga.codigo(static_cast<double>(v))));
    };
    for (CelaMascara& cela : referencia[c]) {
        if (cela.vazia()) continue;
        const float a = converter(cela.menor);
        const float b = converter(cela.maior);
        // Gains of opposite sign reverse the order of the two ends, so they are sorted again.
        cela = {std::min(a, b), std::max(a, b)};
    }
    // The code step has to follow the new gain before construir, which derives the minimum margin
    // from it.
    resolucao[c] *= std::abs(nova.ganho / antiga.ganho);
    construir(margemTempo, margemTensao);
}

void ConferenciaMascara::limpar() { *this = ConferenciaMascara{}; }

bool ConferenciaMascara::temLimites() const {
    return std::any_of(minimo.begin(), minimo.end(), [](const auto& v) { return !v.empty(); });
}

// Translates the mask into a minimum and maximum code for each sample offset from the trigger. The
// result is reused for further waves while the stretch, the mask's geracao and the four scales
// stay the same.
void ConferenciaMascara::prepararLimites(const nucleo::TrechoHist& trecho, const Mascara& m,
                                         const EscalaDoTrecho& escala) {
    std::array<nucleo::Escala, 4> escalas{};
    for (int c = 0; c < nucleo::kCanais; ++c) escalas[indice(c)] = escala(trecho, c);
    if (trechoEmCache == trecho.primeiro && geracaoEmCache == m.geracao && escalas == escalasEmCache) return;

    for (std::size_t c = 0; c < minimo.size(); ++c) {
        minimo[c].clear();
        maximo[c].clear();
    }
    trechoEmCache = trecho.primeiro;
    geracaoEmCache = m.geracao;
    escalasEmCache = escalas;
    const double f = trecho.taxa;
    const double limite = static_cast<double>(kMaximoDeAmostrasDosLimites);
    // O trecho tem no máximo kMaximoDeAmostrasDosLimites amostras; o começo fica na mesma faixa.
    const double primeira = std::ceil(f * m.inicio);
    // Index i of the limits stands for offset i + inicio. At 1000 samples per second, a mask from
    // -0.0105 to 0.0205 gives inicio = -10 and 30 samples, offsets -10 to 19. The clamps keep the
    // casts within what an integer can hold.
    inicio = std::isfinite(primeira) ? static_cast<std::int64_t>(std::clamp(primeira, -1e15, 1e15)) : 0;
    const double n = std::floor(f * m.fim) - static_cast<double>(inicio);
    amostras = std::isfinite(n) ? static_cast<std::int64_t>(std::clamp(n, 0.0, limite)) : 0;

    const auto posicao = [&](std::int64_t i) {
        return (static_cast<double>(i + inicio) / f - m.inicioGrade) / m.passo;
    };
    for (int canal = 0; canal < nucleo::kCanais; ++canal) {
        const std::size_t c = indice(canal);
        // A skipped channel keeps its vectors empty, which temLimites and conferirOnda read as not
        // tested.
        if (!m.testaCanal(canal) || trecho.ajustes.canais[c].ligado == 0) continue;
        const std::vector<CelaMascara>& lim = m.limites[c];
        if (static_cast<std::int64_t>(lim.size()) != m.celas) continue;
        // The full code range is the starting point, so samples in cells without limits can't
        // fail.
        minimo[c].assign(static_cast<std::size_t>(amostras), 0);
        maximo[c].assign(static_cast<std::size_t>(amostras), 255);
        // Cada cela cobre as amostras cuja posição na grade cai nela.
        std::int64_t de = primeiroDesde(0, amostras, 0.0, posicao);
        // de moves through the samples once, so each one takes the limits of a single cell. Cells
        // narrower than a sample may contain none and write nothing.
        for (std::int64_t j = 0; j < m.celas && de < amostras; ++j) {
            const double estimativa = std::ceil(f * (m.inicioGrade + static_cast<double>(j + 1) * m.passo));
            const std::int64_t ate = primeiroDesde(
                static_cast<std::int64_t>(std::clamp(estimativa, -1e15, 1e15)) - inicio, amostras,
                static_cast<double>(j + 1), posicao);
            const CelaMascara& cela = lim[static_cast<std::size_t>(j)];
            if (!cela.vazia() && ate > de) {
                double baixo = escalas[c].codigo(cela.menor);
                double alto = escalas[c].codigo(cela.maior);
                // With a negative gain the lower voltage has the higher code.
                if (baixo > alto) std::swap(baixo, alto);
                // Limits are rounded inward after the small slack. A lower limit that arrives as
                // 100.0004 instead of 100 still gives 100; without the slack it would become 101.
                const std::uint8_t menor = codigoPreso(std::ceil(baixo - kFolgaDoFloat));
                const std::uint8_t maior = codigoPreso(std::floor(alto + kFolgaDoFloat));
                std::fill(minimo[c].begin() + de, minimo[c].begin() + ate, menor);
                std::fill(maximo[c].begin() + de, maximo[c].begin() + ate, maior);
            }
            de = std::max(de, ate);
        }
    }
}

// Reports whether a channel stays outside its limits for at least kAmostrasParaFalhar samples in a
// row, and puts the earliest such run in falha. Passing trechos makes it go on and collect the
// later runs too.
bool ConferenciaMascara::conferirOnda(const nucleo::Historico& h, const nucleo::TrechoHist& trecho,
                                      std::uint64_t disparo, const Mascara& m, const EscalaDoTrecho& escala,
                                      FalhaMascara& falha, std::vector<TrechoForaDaMascara>* trechos) {
    prepararLimites(trecho, m, escala);
    if (trechos) trechos->clear();
    // O começo da onda pode cair antes da amostra 0: contas com sinal.
    const auto t = static_cast<std::int64_t>(disparo);
    const std::int64_t a = t + inicio;
    // Only samples that both the history and this stretch still hold are compared, so a wave that
    // is partly gone is checked on what remains.
    const std::int64_t primeira = std::max(a, static_cast<std::int64_t>(std::max(h.primeiro(), trecho.primeiro)));
    const std::int64_t ultima = std::min(static_cast<std::int64_t>(trecho.fim), a + amostras);
    falha = {disparo, 0, 0.0, 0.0};
    if (primeira >= ultima) return false;

    const double taxa = trecho.taxa;
    // Runs closer than 1/500 of the mask are merged: for a mask lasting 1 s, gaps under 2 ms.
    const double juntar = (m.fim - m.inicio) / 500.0;
    const auto n = static_cast<std::size_t>(ultima - primeira);
    bool achou = false;
    for (int canal = 0; canal < nucleo::kCanais; ++canal) {
        const std::size_t c = indice(canal);
        if (minimo[c].empty()) continue;
        h.copiarCanal(canal, static_cast<std::uint64_t>(primeira), static_cast<std::uint64_t>(ultima), rascunho);
        if (rascunho.size() != n) continue;
        const std::uint8_t* x = rascunho.data();
        // The limits start at a, so clipping the wave's start skips as many of them: with a = -10
        // and primeira = 0, the first ten.
        const std::uint8_t* mn = minimo[c].data() + (primeira - a);
        const std::uint8_t* mx = maximo[c].data() + (primeira - a);
        // Passada rápida: alguma amostra fora?
        unsigned algum = 0;
        for (std::size_t i = 0; i < n; ++i) algum |= static_cast<unsigned>(x[i] < mn[i]) | (x[i] > mx[i]);
        if (algum == 0) continue;

        const auto foraEm = [&](std::size_t i) { return x[i] < mn[i] || x[i] > mx[i]; };
        for (std::size_t i = 0; i < n;) {
            if (!foraEm(i)) {
                ++i;
                continue;
            }
            std::size_t j = i;
            int excesso = 0;
            // Finds the end of the run and its largest overshoot in codes. The bytes are promoted
            // to int, so the differences can be negative.
            for (; j < n && foraEm(j); ++j) excesso = std::max({excesso, mn[j] - x[j], x[j] - mx[j]});
            if (j - i >= static_cast<std::size_t>(kAmostrasParaFalhar)) {
                const double tempo = (static_cast<double>(primeira + static_cast<std::int64_t>(i) - t)) / taxa;
                // Channels are visited in order, so an earlier time on a later channel replaces
                // the result, while a tie keeps the first channel.
                if (!achou || tempo < falha.tempo) {
                    // The overshoot in codes times the gain gives it in the channel's unit; the
                    // cached scales are the ones prepararLimites has just confirmed.
                    falha = {disparo, canal, tempo, std::abs(escalasEmCache[c].ganho) * excesso};
                }
                achou = true;
                // Without a list only the first run of each channel matters, since later ones
                // can't be earlier.
                if (!trechos) break;
                const double fimDoTrecho = (static_cast<double>(primeira + static_cast<std::int64_t>(j) - t)) / taxa;
                if (!trechos->empty() && trechos->back().canal == canal && tempo - trechos->back().fim < juntar) {
                    trechos->back().fim = fimDoTrecho;
                } else {
                    trechos->push_back({canal, tempo, fimDoTrecho});
                }
            }
            i = j;
        }
    }
    return achou;
}

// Checks triggers that have not been handled yet and returns how many new failures it found.
// proxima remembers where to resume, so work cut short by the deadline continues on the next call.
// The disparos must be in ascending order for the binary searches.
std::uint64_t ConferenciaMascara::conferirNovasOndas(const nucleo::Historico& h,
                                                     const std::deque<std::uint64_t>& disparos, const Mascara& m,
                                                     const EscalaDoTrecho& escala, double prazoMs) {
    // Máscara nova ou refeita, ou histórico recomeçado: conta de novo desde a onda mais antiga.
    if (geracaoContada != m.geracao || h.fim() < fimVisto) {
        // limpar also resets geracaoContada and proxima, so both have to be set after it.
        limpar();
        geracaoContada = m.geracao;
        proxima = h.primeiro();
    }
    while (!falhas.empty() && falhas.front().amostra < h.primeiro()) falhas.pop_front();
    fimVisto = h.fim();

    const auto prazo = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(prazoMs);
    std::uint64_t novas = 0;
    // Triggers the history has already dropped are skipped.
    auto it = std::lower_bound(disparos.begin(), disparos.end(), std::max(proxima, h.primeiro()));
    while (it != disparos.end()) {
        const std::uint64_t t = *it;
        const nucleo::TrechoHist* trecho = h.trechoDe(t);
        if (!trecho) {
            ++it;
            continue;
        }
        const double td = static_cast<double>(t);
        if (static_cast<double>(trecho->fim) < td + trecho->taxa * m.fim) {
            if (trecho == &h.trechos().back()) break;  // a onda ainda não chegou inteira
            // An older stretch won't grow any more, so its incomplete wave is given up. The break
            // above leaves proxima alone, so that wave is tried again later.
            proxima = t + 1;
            ++it;
            continue;
        }
        const bool comecoPerdido =
            td + trecho->taxa * m.inicio < static_cast<double>(std::max(h.primeiro(), trecho->primeiro));
        if (!comecoPerdido) prepararLimites(*trecho, m, escala);
        // Waves with a lost beginning, or with no channel to test, are passed over without adding
        // to conferidas.
        if (comecoPerdido || !temLimites()) {
            proxima = t + 1;
            ++it;
            continue;
        }
        ++conferidas;
        FalhaMascara f;
        if (conferirOnda(h, *trecho, t, m, escala, f)) {
            ++fora;
            ++novas;
            falhas.push_back(f);
            // Only the newest failures are kept, while fora goes on counting them all.
            if (falhas.size() > kMaximoDeFalhasGuardadas) falhas.pop_front();
        }
        // As ondas conferidas não se sobrepõem.
        const double salto = std::min(trecho->taxa * (m.fim - m.inicio), 1e15);
        // A trigger at 1000 with 1000 samples per second and a mask from -0.25 to 0.75 moves
        // proxima to 2000. The t + 1 guarantees progress when the mask is shorter than one sample.
        proxima = std::max(t + 1, t + static_cast<std::uint64_t>(std::max(salto, 0.0)));
        it = std::lower_bound(it, disparos.end(), proxima);
        // The deadline is tested after a wave has been checked, so even a prazoMs of zero gets one
        // done when one is ready.
        if (std::chrono::steady_clock::now() >= prazo) break;
    }
    return novas;
}

}  // namespace tela
