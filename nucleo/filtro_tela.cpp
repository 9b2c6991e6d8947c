/*
 * Smooths channel codes, or the difference of two channels, and reduces the curve to a minimum and
 * maximum per bucket for drawing. prepararCanal or prepararDiferenca runs first: it drops stale
 * data and lets atualizar extend the stored blocks within a time budget. pontos then reads blocks
 * and groups for wide buckets, and filters directly for narrow ones and for the tail not yet in
 * blocks. Both sides go through filtrar, which leaves its result in trabalho, so each call
 * overwrites the previous one.
 */
#include "nucleo/filtro_tela.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "plataforma/relogio.h"

namespace nucleo {

namespace {

constexpr std::uint64_t amostrasPorBloco = 64;
// Blocos de um grupo de cada nível: 8 e 64; os cortes do começo vão em grupos do maior.
constexpr std::array<std::uint64_t, 2> blocosPorGrupo = {BlocosFiltro::fatorDosGrupos,
                                                         BlocosFiltro::fatorDosGrupos * BlocosFiltro::fatorDosGrupos};
constexpr double meiaLarguraMaxima = 1 << 28;  // bem acima de qualquer filtro útil

bool canalValido(int canal) { return canal >= 0 && canal < Historico::canais; }

bool ligadoNoTrecho(const TrechoHist& trecho, int canal) {
    return canalValido(canal) && trecho.ajustes.canais[static_cast<std::size_t>(canal)].ligado != 0;
}

// Média de cada valor com os n vizinhos de cada lado; a janela encolhe nas pontas.
template <class Entrada>
void mediaMovel(const Entrada* entrada, std::size_t quantidade, int n, float* saida) {
    const std::size_t meia = static_cast<std::size_t>(n);
    // A running sum over the window [de, ate) makes the cost per value independent of n. With
    // quantidade 5 and n 1, index 0 averages entries 0 and 1, index 2 averages 1 to 3, and index 4
    // averages 3 and 4.
    double soma = 0.0;
    std::size_t de = 0;
    std::size_t ate = 0;
    auto passo = [&](std::size_t k) {
        const std::size_t novoAte = std::min(quantidade, k + meia + 1);
        const std::size_t novoDe = k > meia ? k - meia : 0;
        for (; ate < novoAte; ++ate) soma += static_cast<double>(entrada[ate]);
        for (; de < novoDe; ++de) soma -= static_cast<double>(entrada[de]);
        saida[k] = static_cast<float>(soma / static_cast<double>(ate - de));
    };
    std::size_t k = 0;
    // Runs up to and including k = meia because the middle loop subtracts entrada[k - meia - 1],
    // which would fall before the array for a smaller k. A series no longer than meia is finished
    // here.
    for (; k < quantidade && k <= meia; ++k) passo(k);
    // Miolo: a janela cheia anda uma amostra por vez.
    const std::size_t fimDoMiolo = quantidade > meia ? quantidade - meia : 0;
    const double largura = static_cast<double>(2 * meia + 1);
    if (k < fimDoMiolo) {
        for (; k < fimDoMiolo; ++k) {
            soma += static_cast<double>(entrada[k + meia]);
            soma -= static_cast<double>(entrada[k - meia - 1]);
            saida[k] = static_cast<float>(soma / largura);
        }
        // passo continues from the window of the last index done, k - 1, so its bounds are
        // restored here. Without this the tail would add entries that are already in the sum.
        de = k - meia - 1;
        ate = k + meia;
    }
    for (; k < quantidade; ++k) passo(k);
}

// Amostras de taxa / 20 (50 ms), truncado; 0 para taxa inválida.
std::uint64_t amostrasEm50ms(double taxa) {
    const double q = taxa / 20.0;
    return q > 0.0 ? static_cast<std::uint64_t>(std::min(q, 1e18)) : 0;
}

// Os baldes de `balde` amostras presos ao índice absoluto, recebendo valores em ordem de
// índice: a divisão que acha o balde só se faz quando o índice passa para o próximo.
class Baldes {
public:
    Baldes(std::vector<PontoFiltro>& saida, std::uint64_t balde) : saida_(saida), balde_(balde) {}

    // Fim do balde de `indice`, que não volta atrás de uma chamada para outra.
    std::uint64_t fimDoBalde(std::uint64_t indice) {
        // fim_ starts at 0, so the first index enters here too. With balde_ 256, index 1000 gives
        // the bucket [768, 1024); the min stops the end from wrapping past the largest index.
        // balde_ must not be 0, which pontos ensures.
        if (indice >= fim_) {
            inicio_ = indice - indice % balde_;
            fim_ = inicio_ + std::min(balde_, std::numeric_limits<std::uint64_t>::max() - inicio_);
            aberto_ = false;
        }
        return fim_;
    }
    void juntar(std::uint64_t indice, float minimo, float maximo) {
        fimDoBalde(indice);
        if (!aberto_) {
            saida_.push_back(PontoFiltro{inicio_, minimo, maximo});
            aberto_ = true;
            return;
        }
        saida_.back().minimo = std::min(saida_.back().minimo, minimo);
        saida_.back().maximo = std::max(saida_.back().maximo, maximo);
    }

private:
    std::vector<PontoFiltro>& saida_;
    std::uint64_t balde_;
    std::uint64_t inicio_ = 0;
    std::uint64_t fim_ = 0;
    bool aberto_ = false;  // o último ponto da saída é o do balde [inicio_, fim_)
};

// Os grupos que faltam em cada nível, agora que mais blocos estão completos; cada nível
// se monta do de baixo.
void completarGrupos(BlocosFiltro& e) {
    const std::vector<BlocosFiltro::MinMax>* abaixo = &e.blocos;
    for (std::vector<BlocosFiltro::MinMax>& nivel : e.grupos) {
        const std::uint64_t fator = BlocosFiltro::fatorDosGrupos;
        // Only full groups are stored, so later blocks never change an existing one. 130 blocks
        // give 16 groups in the first level and 2 in the second.
        while ((nivel.size() + 1) * fator <= abaixo->size()) {
            const auto de = abaixo->begin() + static_cast<std::ptrdiff_t>(nivel.size() * fator);
            BlocosFiltro::MinMax g = *de;
            for (auto b = de + 1; b != de + static_cast<std::ptrdiff_t>(fator); ++b) {
                g.first = std::min(g.first, b->first);
                g.second = std::max(g.second, b->second);
            }
            nivel.push_back(g);
        }
        abaixo = &nivel;
    }
}

// Entrada do trecho de primeiro índice 'chave' (ou onde ela entraria).
std::vector<BlocosFiltro>::iterator entradaDe(std::vector<BlocosFiltro>& entradas, std::uint64_t chave) {
    return std::lower_bound(entradas.begin(), entradas.end(), chave,
                            [](const BlocosFiltro& e, std::uint64_t k) { return e.trecho < k; });
}

bool existeTrecho(const std::deque<TrechoHist>& trechos, std::uint64_t chave) {
    const auto it = std::lower_bound(trechos.begin(), trechos.end(), chave,
                                     [](const TrechoHist& t, std::uint64_t k) { return t.primeiro < k; });
    return it != trechos.end() && it->primeiro == chave;
}

float ganhoNaDiferenca(const CanalAquisicao& canal, double ponta, bool inverter) {
    return static_cast<float>(escalaEmVolts(canal.vdiv, canal.zero, ponta, inverter).ganho);
}

}  // namespace

int meiaLarguraDoFiltro(double corte, double taxa) {
    if (!(corte > 0.0)) return 0;
    // The width 2n + 1 is taxa x 0.3195 / corte, solved for n: at 1000000 samples per second and
    // 1000 Hz it is 319.5, x is 159.25 and n is 159. A cut too high for the rate makes x negative,
    // which is limited to 0.
    const double x = (taxa * 0.3195 / corte - 1.0) * 0.5;
    if (!std::isfinite(x)) return 0;
    return static_cast<int>(std::lround(std::clamp(x, 0.0, meiaLarguraMaxima)));
}

double duracaoDoFiltro(double corte, double taxa) {
    const int n = meiaLarguraDoFiltro(corte, taxa);
    return n > 0 ? (4.0 * n + 1.0) / taxa : 0.0;
}

double bitsGanhosNoFiltro(double corte, double taxa) {
    const int n = meiaLarguraDoFiltro(corte, taxa);
    if (n < 1) return 0.0;
    const double d = 2.0 * n + 1.0;
    // The fraction is the sum of the squared weights of the two cascaded averages, the factor by
    // which uncorrelated noise power falls. With d = 3 the weights are 1, 2, 3, 2, 1 over 9, the
    // sum is 19/81 and the gain about 1.05 bits.
    return -0.5 * std::log2((2.0 * d * d + 1.0) / (3.0 * d * d * d));
}

double corteAutomatico(double janelaS) {
    if (!(janelaS > 0.0)) return 0.0;
    const double minimo = 384.0 / janelaS;
    double melhor = 0.0;
    // The search doesn't rely on the table order. A window of 0.1 s asks for 3840 Hz and gets
    // 5000; one of 0.0001 s asks for 3.84 MHz, above the whole table, and gets 0.
    for (const OpcaoFiltro& o : opcoesFiltro)
        if (o.corte > 0.0 && o.corte >= minimo && (melhor == 0.0 || o.corte < melhor)) melhor = o.corte;
    return melhor;
}

double corteEmVigor(double filtroHz, double janelaS) {
    if (filtroHz == -1.0) return corteAutomatico(janelaS);
    return filtroHz < 0.0 ? 0.0 : filtroHz;
}

void copiarFiltrado(const Historico& historico, const TrechoHist& trecho, int canal, int n,
                    std::uint64_t primeiro, std::uint64_t fim, std::vector<float>& saida) {
    thread_local std::vector<std::uint8_t> codigos;
    thread_local std::vector<float> passo1;
    thread_local std::vector<float> passo2;

    saida.clear();
    if (!canalValido(canal)) return;
    const std::uint64_t menor = std::max(trecho.primeiro, historico.primeiro());
    const std::uint64_t inicio = std::max(primeiro, menor);
    fim = std::min(fim, trecho.fim);
    if (inicio >= fim) return;

    const std::uint64_t margem = 2 * static_cast<std::uint64_t>(std::max(n, 0));
    // The second average reaches n samples and the first n more, hence 2n on each side. The inner
    // min keeps the unsigned subtraction from wrapping: with n 159, inicio 1000 and menor 900, r0
    // is 900 and the windows shrink there.
    const std::uint64_t r0 = inicio - std::min(margem, inicio - menor);
    const std::uint64_t r1 = std::min(trecho.fim, fim + margem);
    historico.copiarCanal(canal, r0, r1, codigos);
    fim = std::min(fim, r0 + codigos.size());  // o histórico pode guardar menos que o trecho diz
    if (inicio >= fim) return;

    const std::size_t de = static_cast<std::size_t>(inicio - r0);
    const std::size_t ate = static_cast<std::size_t>(fim - r0);
    if (n > 0) {
        passo1.resize(codigos.size());
        passo2.resize(codigos.size());
        mediaMovel(codigos.data(), codigos.size(), n, passo1.data());
        mediaMovel(passo1.data(), passo1.size(), n, passo2.data());
        saida.assign(passo2.begin() + static_cast<std::ptrdiff_t>(de), passo2.begin() + static_cast<std::ptrdiff_t>(ate));
    } else {
        saida.assign(codigos.begin() + static_cast<std::ptrdiff_t>(de), codigos.begin() + static_cast<std::ptrdiff_t>(ate));
    }
}

void copiarDiferenca(const Historico& historico, const TrechoHist& trecho, const ParDiferenca& par, int n,
                     std::uint64_t primeiro, std::uint64_t fim, std::vector<float>& saida) {
    thread_local std::vector<float> canalB;

    saida.clear();
    if (!canalValido(par.a) || !canalValido(par.b)) return;
    copiarFiltrado(historico, trecho, par.a, n, primeiro, fim, saida);
    copiarFiltrado(historico, trecho, par.b, n, primeiro, fim, canalB);

    const CanalAquisicao& a = trecho.ajustes.canais[static_cast<std::size_t>(par.a)];
    const CanalAquisicao& b = trecho.ajustes.canais[static_cast<std::size_t>(par.b)];
    const float ga = ganhoNaDiferenca(a, par.pontaA, par.inverterA);
    const float gb = ganhoNaDiferenca(b, par.pontaB, par.inverterB);
    // Gathers the constant part of ga x (codeA - zeroA) - gb x (codeB - zeroB), so the loop needs
    // a single addition for both zeros.
    const float deslocamento = static_cast<float>(b.zero) * gb - static_cast<float>(a.zero) * ga;
    saida.resize(std::min(saida.size(), canalB.size()));
    for (std::size_t i = 0; i < saida.size(); ++i) saida[i] = ga * saida[i] - gb * canalB[i] + deslocamento;
}

void CacheFiltro::esvaziar() {
    entradas.clear();
    corte = 0.0;
    fimHistorico = 0;
}

void CacheFiltro::prepararCanal(const Historico& historico, int canal, double corteNovo, double orcamentoMs) {
    // If the end of the history moved back, the stored indices can no longer be relied on. canal
    // isn't compared, so one cache must stay with one channel.
    if (corteNovo != corte || historico.fim() < fimHistorico || diferenca) {
        esvaziar();
        diferenca = false;
    }
    atualizar(historico, canal, corteNovo, orcamentoMs);
}

void CacheFiltro::prepararDiferenca(const Historico& historico, const ParDiferenca& parNovo, double corteNovo,
                                    double orcamentoMs) {
    const bool manter = corteNovo == corte && historico.fim() >= fimHistorico && diferenca && parNovo == par;
    if (!manter) {
        esvaziar();
        par = parNovo;
        diferenca = true;
    }
    atualizar(historico, 0, corteNovo, orcamentoMs);
}

void CacheFiltro::filtrar(const Historico& historico, const TrechoHist& trecho, int canal, int n,
                          std::uint64_t primeiro, std::uint64_t fim) {
    if (diferenca)
        copiarDiferenca(historico, trecho, par, n, primeiro, fim, trabalho);
    else
        copiarFiltrado(historico, trecho, canal, n, primeiro, fim, trabalho);
}

void CacheFiltro::atualizar(const Historico& historico, int canal, double corteNovo, double orcamentoMs) {
    corte = corteNovo;
    fimHistorico = historico.fim();
    if (corte <= 0.0 && !diferenca) return;

    // With a budget of 0 or less the deadline is now and no block is filtered. The clock is
    // checked only between batches, so a batch that has started is finished even past the
    // deadline.
    const double limite =
        plataforma::segundosMonotonicos() + (orcamentoMs > 0.0 ? std::min(orcamentoMs, 1e9) / 1000.0 : 0.0);

    const std::deque<TrechoHist>& trechos = historico.trechos();
    const std::uint64_t guardado = historico.primeiro();
    std::erase_if(entradas, [&](const BlocosFiltro& e) { return !existeTrecho(trechos, e.trecho); });

    for (BlocosFiltro& e : entradas) {
        if (e.inicio >= guardado) continue;
        // Em grupos inteiros do maior nível: os que ficam continuam alinhados ao primeiro bloco.
        std::uint64_t k = std::min<std::uint64_t>(e.blocos.size(), (guardado - e.inicio) / amostrasPorBloco);
        // With 6250 blocks out of the history, 42 are kept and 6208 become candidates: 776 groups
        // of 8 and 97 of 64. Cutting elsewhere would leave the groups covering other blocks than
        // their index implies.
        k -= k % blocosPorGrupo.back();
        // Erasing from the front moves what remains, so small cuts wait; until then pontos skips
        // the old blocks by position.
        if (k > 4096 && k > e.blocos.size() / 4) {
            e.blocos.erase(e.blocos.begin(), e.blocos.begin() + static_cast<std::ptrdiff_t>(k));
            for (std::size_t nivel = 0; nivel < e.grupos.size(); ++nivel) {
                std::vector<BlocosFiltro::MinMax>& grupos = e.grupos[nivel];
                const auto fora = std::min<std::uint64_t>(k / blocosPorGrupo[nivel], grupos.size());
                grupos.erase(grupos.begin(), grupos.begin() + static_cast<std::ptrdiff_t>(fora));
            }
            e.inicio += amostrasPorBloco * k;
        }
    }

    for (auto t = trechos.rbegin(); t != trechos.rend(); ++t) {
        const TrechoHist& trecho = *t;
        const bool ligado = diferenca ? ligadoNoTrecho(trecho, par.a) && ligadoNoTrecho(trecho, par.b)
                                      : ligadoNoTrecho(trecho, canal);
        if (!ligado) continue;
        const int n = meiaLarguraDoFiltro(corte, trecho.taxa);

        auto it = entradaDe(entradas, trecho.primeiro);
        if (it == entradas.end() || it->trecho != trecho.primeiro)
            it = entradas.insert(it, BlocosFiltro{trecho.primeiro, std::max(trecho.primeiro, guardado), {}});
        BlocosFiltro& e = *it;
        // A block's first sample is derived from its place in the vector, so a gap can't be
        // represented. If the next samples to filter have left the history, the entry starts again
        // at guardado.
        if (e.inicio + amostrasPorBloco * e.blocos.size() < guardado) {
            e.inicio = guardado;
            e.blocos.clear();
            for (std::vector<BlocosFiltro::MinMax>& nivel : e.grupos) nivel.clear();
        }

        const std::uint64_t margem = 2 * static_cast<std::uint64_t>(n);
        // A block is closed only when the 2n samples after it exist; otherwise its values would
        // change as the stretch grows. With fim 10000, n 159 and inicio 0, the limit is 9682 and
        // 151 blocks fit, up to 9664.
        const std::uint64_t limiteL = trecho.fim > margem ? trecho.fim - margem : 0;
        // Each call also reads up to 2n extra samples on each side, so the batch grows with the
        // margin to keep that overhead in proportion; the minimum of 1024 blocks is 65536 samples.
        const std::uint64_t passoMaximo = std::max<std::uint64_t>(1024, margem / amostrasPorBloco);
        while (e.inicio + amostrasPorBloco * e.blocos.size() + amostrasPorBloco <= limiteL) {
            if (plataforma::segundosMonotonicos() >= limite) return;
            const std::uint64_t proximo = e.inicio + amostrasPorBloco * e.blocos.size();
            const std::uint64_t k = std::min((limiteL - proximo) / amostrasPorBloco, passoMaximo);
            filtrar(historico, trecho, canal, n, proximo, proximo + amostrasPorBloco * k);
            if (trabalho.size() < amostrasPorBloco * k) return;
            for (std::uint64_t b = 0; b < k; ++b) {
                const auto de = trabalho.begin() + static_cast<std::ptrdiff_t>(b * amostrasPorBloco);
                const auto [mn, mx] = std::minmax_element(de, de + static_cast<std::ptrdiff_t>(amostrasPorBloco));
                e.blocos.emplace_back(*mn, *mx);
            }
            completarGrupos(e);
        }
    }
}

void CacheFiltro::pontos(const Historico& historico, const TrechoHist& trecho, int canal, std::uint64_t primeiro,
                         std::uint64_t fim, std::uint64_t balde, std::vector<PontoFiltro>& saida) {
    saida.clear();
    std::uint64_t s = std::max({primeiro, trecho.primeiro, historico.primeiro()});
    fim = std::min(fim, trecho.fim);
    if (s >= fim || balde == 0) return;
    const int n = meiaLarguraDoFiltro(corte, trecho.taxa);
    Baldes baldes(saida, balde);

    if (balde > amostrasPorBloco) {
        const auto it = entradaDe(entradas, trecho.primeiro);
        if (it == entradas.end() || it->trecho != trecho.primeiro) return;
        const BlocosFiltro& e = *it;
        const std::uint64_t k0 = s > e.inicio ? (s - e.inicio) / amostrasPorBloco : 0;
        for (std::uint64_t k = k0; k < e.blocos.size();) {
            const std::uint64_t inicioBloco = e.inicio + amostrasPorBloco * k;
            if (inicioBloco >= fim) return;
            // O maior grupo que começa aqui com todos os blocos no mesmo balde vale por eles.
            const BlocosFiltro::MinMax* v = nullptr;
            std::uint64_t passo = 1;
            for (std::size_t nivel = e.grupos.size(); nivel-- > 0 && !v;) {
                const std::uint64_t blocos = blocosPorGrupo[nivel];
                const std::uint64_t ultimo = inicioBloco + amostrasPorBloco * (blocos - 1);
                // A block belongs to the bucket of its first sample, so only the start of the
                // group's last block is compared. With buckets of 4096 and inicio 0, block 64
                // starts at 4096 and the last of its group at 8128, before 8192: one group
                // replaces 64 blocks.
                if (k % blocos == 0 && k / blocos < e.grupos[nivel].size() && ultimo < fim &&
                    ultimo < baldes.fimDoBalde(inicioBloco)) {
                    v = &e.grupos[nivel][k / blocos];
                    passo = blocos;
                }
            }
            if (!v) v = &e.blocos[k];
            baldes.juntar(inicioBloco, v->first, v->second);
            k += passo;
        }
        s = std::max(s, e.inicio + amostrasPorBloco * e.blocos.size());
        // The tail must allow for the 2n samples that atualizar leaves out plus an incomplete
        // block, or the end of a stretch would never appear. At 1000000 samples per second and n
        // 159 it is 54414 samples.
        const std::uint64_t cauda = amostrasEm50ms(trecho.taxa) + 2 * static_cast<std::uint64_t>(n) + 4096;
        if (s < fim && fim - s > cauda) return;  // desenhada quando o cache alcançar
    }
    if (s >= fim) return;

    filtrar(historico, trecho, canal, n, s, fim);
    // s was already limited to the stretch and the history, so trabalho[0] is the value at s.
    // baldes still holds the last bucket filled from blocks, and samples that fall in it extend
    // that point.
    for (std::size_t i = 0; i < trabalho.size(); ++i) baldes.juntar(s + i, trabalho[i], trabalho[i]);
}

}  // namespace nucleo
