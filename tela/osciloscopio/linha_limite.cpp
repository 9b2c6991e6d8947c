/*
 * Finds where a channel goes above a level, in steps, in whole blocks or down to the sample.
 * copiarParaOLimite takes the minimum and maximum of each block and the sections out of the
 * history; blocoAcima and buscarBlocoAcima then work on that copy alone. amostraAcimaNoBloco
 * returns to the history to locate the sample inside a block.
 */
#include "tela/osciloscopio/linha_limite.h"

#include <algorithm>

namespace tela {

namespace {

constexpr std::uint64_t kBloco = nucleo::Historico::amostrasPorBloco;

// O trecho que contém a amostra, ou nulo.
const TrechoDaBusca* trechoDaAmostra(const std::vector<TrechoDaBusca>& trechos, std::uint64_t amostra) {
    // Needs the sections ordered by first sample. The search gives the first section starting
    // after the sample, so the candidate is the one before it; its end is checked because there
    // may be gaps between sections.
    auto it = std::upper_bound(trechos.begin(), trechos.end(), amostra,
                               [](std::uint64_t a, const TrechoDaBusca& t) { return a < t.primeiro; });
    if (it == trechos.begin()) return nullptr;
    --it;
    return amostra < it->fim ? &*it : nullptr;
}

// A primeira amostra usável do bloco: o histórico pode começar no meio dele.
std::uint64_t inicioUsavel(const CopiaDoLimite& c, std::uint64_t bloco) {
    return std::max(bloco * kBloco, c.primeiraAmostra);
}

}  // namespace

bool extremosAcimaDoNivel(const nucleo::MinMaxCodigo& mm, const nucleo::Escala& escala, double nivel) {
    if (mm.minimo > mm.maximo) return false;
    // Both ends are converted because a scale may reverse the order of the codes. The comparison
    // is strict: a peak equal to the level is not above it.
    return std::max(escala.valor(mm.minimo), escala.valor(mm.maximo)) > nivel;
}

bool trechoAcimaDoNivel(const nucleo::Historico& h, const nucleo::TrechoHist& g, const nucleo::Escala& escala,
                        int canal, double nivel, std::uint64_t de, std::uint64_t ate) {
    if (de >= ate || canal < 0 || canal >= nucleo::Historico::canais) return false;
    if (!g.ajustes.canais[static_cast<std::size_t>(canal)].ligado) return false;
    return extremosAcimaDoNivel(h.minMax(canal, de, ate), escala, nivel);
}

void faixasAcimaDoLimite(std::uint64_t a, std::uint64_t b, std::uint64_t passo, const TesteDoLimite& acima,
                         std::vector<std::pair<std::uint64_t, std::uint64_t>>& faixas) {
    faixas.clear();
    if (a >= b) return;
    passo = std::max<std::uint64_t>(passo, 1);
    bool aberta = false;
    std::uint64_t inicio = 0;
    // Steps align to multiples of passo, not to a: from 130 with a step of 100, the first test
    // covers 130 to 200 and the next 200 to 300. The boundaries therefore stay put when a moves.
    for (std::uint64_t p = a - a % passo; p < b; p += passo) {
        const std::uint64_t de = std::max(p, a);
        const std::uint64_t ate = std::min(p + passo, b);
        const bool sim = acima(de, ate);
        if (sim && !aberta) {
            aberta = true;
            inicio = de;
        } else if (!sim && aberta) {
            aberta = false;
            // Ranges are half-open and end where the first failing step begins, so adjacent steps
            // above the limit merge into one.
            faixas.emplace_back(inicio, de);
        }
    }
    if (aberta) faixas.emplace_back(inicio, b);
}

CopiaDoLimite copiarParaOLimite(const nucleo::Historico& h, int canal, const std::vector<TrechoDaBusca>& trechos,
                                double nivel) {
    CopiaDoLimite c;
    c.nivel = nivel;
    const std::uint64_t menor = h.primeiro();
    const std::uint64_t fim = h.fim();
    // An empty history gives a copy without blocks, for which buscarBlocoAcima finds nothing.
    if (menor >= fim) return c;
    for (const TrechoDaBusca& t : trechos)
        if (t.fim > menor && t.primeiro < t.fim) c.trechos.push_back(t);
    c.primeiraAmostra = menor;
    c.primeiroBloco = menor / kBloco;
    // Exclusive end, rounded up so that a partly filled last block is included.
    const std::uint64_t blocoFinal = (fim - 1) / kBloco + 1;
    h.copiarResumos(canal, c.primeiroBloco, blocoFinal, c.blocos);

    // Refeitos pela parte dentro do trecho da primeira amostra e do que está guardado.
    auto refazer = [&](std::uint64_t bloco) {
        if (bloco < c.primeiroBloco || bloco >= blocoFinal) return;
        const std::uint64_t de = std::max(bloco * kBloco, menor);
        std::uint64_t ate = std::min((bloco + 1) * kBloco, fim);
        // A block that crosses the end of a section would mix codes of two scales. blocoAcima
        // judges it by the section of its first usable sample, so the extremes are limited to that
        // same section.
        if (const TrechoDaBusca* t = trechoDaAmostra(c.trechos, de)) ate = std::min(ate, t->fim);
        c.blocos[static_cast<std::size_t>(bloco - c.primeiroBloco)] = h.minMax(canal, de, ate);
    };
    refazer(c.primeiroBloco);
    refazer(blocoFinal - 1);
    // A section ending exactly on a block boundary splits no block, so nothing is redone.
    for (const TrechoDaBusca& t : c.trechos)
        if (t.fim % kBloco != 0) refazer(t.fim / kBloco);
    return c;
}

bool blocoAcima(const CopiaDoLimite& c, std::uint64_t bloco) {
    // The first test also protects the unsigned subtraction in the second from wrapping.
    if (bloco < c.primeiroBloco || bloco - c.primeiroBloco >= c.blocos.size()) return false;
    const TrechoDaBusca* t = trechoDaAmostra(c.trechos, inicioUsavel(c, bloco));
    if (!t || !t->ligado) return false;
    return extremosAcimaDoNivel(c.blocos[static_cast<std::size_t>(bloco - c.primeiroBloco)], t->escala, c.nivel);
}

std::optional<std::uint64_t> buscarBlocoAcima(const CopiaDoLimite& c, std::uint64_t blocoInicial, int direcao) {
    if (c.blocos.empty()) return std::nullopt;
    const std::uint64_t primeiro = c.primeiroBloco;
    const std::uint64_t fim = primeiro + c.blocos.size();
    std::uint64_t k = std::clamp(blocoInicial, primeiro, fim - 1);
    // Backwards, the search leaves the current run, crosses the gap and goes on to the start of
    // the previous run. With blocks 3, 4, 5 and 9 above, starting at 9 gives 3; forwards from 3
    // gives 9. A run touching the first block returns that block even if the search began in it.
    if (direcao < 1) {
        while (k > primeiro && blocoAcima(c, k)) --k;
        while (k > primeiro && !blocoAcima(c, k)) --k;
        if (!blocoAcima(c, k)) return std::nullopt;
        while (k > primeiro && blocoAcima(c, k - 1)) --k;
        return k;
    }
    while (k < fim && blocoAcima(c, k)) ++k;
    while (k < fim && !blocoAcima(c, k)) ++k;
    if (k >= fim) return std::nullopt;
    return k;
}

std::optional<std::uint64_t> amostraAcimaNoBloco(const nucleo::Historico& h, const nucleo::TrechoHist& g,
                                                 const nucleo::Escala& escala, int canal, double nivel,
                                                 std::uint64_t bloco) {
    const std::uint64_t de = std::max({bloco * kBloco, h.primeiro(), g.primeiro});
    const std::uint64_t ate = std::min({(bloco + 1) * kBloco, h.fim(), g.fim});
    if (de >= ate) return std::nullopt;
    std::vector<std::uint8_t> codigos;
    h.copiarCanal(canal, de, ate, codigos);
    for (std::size_t i = 0; i < codigos.size(); ++i)
        if (escala.valor(codigos[i]) > nivel) return de + i;
    // When no single code passes, the start of the range is returned; the empty result is reserved
    // for a block with no stored samples in the section.
    return de;
}

}  // namespace tela
