/*
 * Runs the wheel analysis in the background from a copy of the history made a piece per frame.
 * passoDaRoda drives it: it continues a copy, harvests a finished task or, once the interval has
 * passed, picks a segment with trechoDaRoda and starts copying. A complete copy becomes the task's
 * input, which shares the vector with the copy state, so the next copy begins only after the
 * harvest. copiarPedaco and prepararVetorDaCopia also serve the cycles copy.
 */
#include "analise/roda/tarefa_roda.h"

#include <algorithm>
#include <utility>

namespace nucleo {

namespace {

ResultadoRoda resultadoVazio(std::int32_t geracao) {
    ResultadoRoda r;
    r.geracao = geracao;
    return r;
}

void comecarTarefa(Tarefa<ResultadoRoda>& tarefa, CopiaDaRoda& copia) {
    EntradaRoda entrada = tirarEntradaDaRoda(copia);
    // Taken out first because the lambda capture moves the entry away.
    const std::int32_t geracao = entrada.geracao;
    tarefa.iniciar([entrada = std::move(entrada)] { return analisarEntradaRoda(entrada); }, geracao);
}

}  // namespace

bool copiarPedaco(const Historico& h, int canal, std::uint64_t& proxima, std::uint64_t fim, std::uint64_t maximo,
                  std::vector<std::uint8_t>& saida) {
    // Checked on every piece, since the history can drop old samples between frames. On failure
    // neither proxima nor saida changes.
    if (proxima < h.primeiro() || fim > h.fim()) return false;
    // The comparison avoids an unsigned wrap when proxima is already past the end; the piece is
    // then empty. From 900 to 1000 with a maximum of 300, it copies 100.
    const std::uint64_t ate = proxima + std::min(maximo, fim > proxima ? fim - proxima : 0);
    h.acrescentarCanal(canal, proxima, ate, saida);
    proxima = ate;
    return true;
}

void prepararVetorDaCopia(std::shared_ptr<std::vector<std::uint8_t>>& codigos, std::size_t n) {
    // Um vetor ainda preso a uma tarefa não se reescreve (não acontece: a tarefa foi colhida).
    if (!codigos || codigos.use_count() > 1) codigos = std::make_shared<std::vector<std::uint8_t>>();
    codigos->clear();
    // Reserving the whole segment keeps the appends of later frames from reallocating.
    codigos->reserve(n);
}

void comecarCopiaDaRoda(CopiaDaRoda& copia, const Historico& h, IntervaloDeAmostras t, EntradaRoda entrada) {
    copia.ativa = true;
    copia.historico = &h;
    copia.proxima = t.inicio;
    copia.fim = t.fim;
    prepararVetorDaCopia(copia.codigos, static_cast<std::size_t>(t.fim - t.inicio));
    copia.entrada = std::move(entrada);
}

bool continuarCopiaDaRoda(const Historico* h, std::int32_t geracao, CopiaDaRoda& copia) {
    // Outro histórico ou outra geração primeiro: o histórico da cópia pode não existir mais.
    const bool mesmoSinal = h == copia.historico && geracao == copia.entrada.geracao;
    if (!mesmoSinal || !copiarPedaco(*copia.historico, copia.entrada.canal, copia.proxima, copia.fim,
                                     kAmostrasDaRodaPorQuadro, *copia.codigos)) {
        copia.ativa = false;
        copia.codigos->clear();
        return false;
    }
    // False also means that more pieces remain; ativa tells that apart from a lost copy, where it
    // has been cleared.
    return copia.proxima == copia.fim;
}

EntradaRoda tirarEntradaDaRoda(CopiaDaRoda& copia) {
    copia.ativa = false;
    // Both sides keep the vector: the task reads it while the copy state holds it for reuse once
    // the task lets go.
    copia.entrada.codigos = copia.codigos;
    EntradaRoda entrada = std::move(copia.entrada);
    copia.entrada = EntradaRoda{};
    return entrada;
}

ResultadoRoda analisarEntradaRoda(const EntradaRoda& e) {
    ResultadoRoda r;
    // A missing vector and an empty one are treated alike: the analysis gets a null pointer with
    // length 0.
    const std::size_t n = e.codigos ? e.codigos->size() : 0;
    r.analise = analisarRoda(n ? e.codigos->data() : nullptr, n, e.taxa, e.escala);
    r.primeiraAmostra = e.primeiraAmostra;
    r.taxa = e.taxa;
    r.duracao = e.taxa > 0.0 ? static_cast<double>(n) / e.taxa : 0.0;
    r.canal = e.canal;
    r.geracao = e.geracao;
    return r;
}

IntervaloDeAmostras trechoDaRoda(const Historico& h, const TrechoHist& g, double periodo, bool vistaParada,
                                 std::uint64_t amostraDaVista) {
    const std::uint64_t lo = std::max(g.primeiro, h.primeiro());
    // Nothing of the segment is left in the history; returning here also keeps the subtraction
    // below from wrapping.
    if (g.fim <= lo) return {lo, lo};
    // A conta em double é limitada ao que há antes de virar inteiro.
    const std::uint64_t guardadas = g.fim - lo;
    // The negated test below turns a NaN or non-positive request into 0 samples, and a request
    // beyond what is stored is cut to that amount.
    const double pedidas = periodo * g.taxa;
    const std::uint64_t n = !(pedidas > 0.0)                         ? 0
                            : pedidas >= static_cast<double>(guardadas) ? guardadas
                                                                       : static_cast<std::uint64_t>(pedidas);
    std::uint64_t hi = g.fim;
    // Centres the window on the view and slides it inward at the edges. With samples 0 to 1000 and
    // n = 200, a view at 500 gives 400 to 600, at 50 gives 0 to 200, and at 980 gives 800 to 1000.
    if (vistaParada) hi = std::min(hi, std::max(amostraDaVista + n / 2, lo + n));
    const std::uint64_t len = std::min(n, hi - lo);
    return {hi - len, hi};
}

void passoDaRoda(const PedidoDaRoda& p, Tarefa<ResultadoRoda>& tarefa, double& inicioDaTarefa, CopiaDaRoda& copia,
                 ResultadoRoda& resultado) {
    // Uma de cada vez: a cópia em curso e a tarefa rodando seguram a próxima.
    if (copia.ativa) {
        if (continuarCopiaDaRoda(p.historico, p.geracao, copia)) comecarTarefa(tarefa, copia);
        return;
    }
    if (tarefa.pendente()) {
        if (!tarefa.pronta()) return;
        Colheita<ResultadoRoda> colhida = tarefa.colher(p.geracao);
        // A result of the current generation replaces the old one and a failure with text empties
        // it; a harvest with neither leaves the last result in place.
        if (colhida.valeu) resultado = std::move(colhida.valor);
        else if (!colhida.falha.empty()) resultado = resultadoVazio(p.geracao);
    }
    if (p.agora - inicioDaTarefa < kIntervaloDaRoda) return;
    // Set before the signal checks, so a missing signal is also looked at again only after the
    // interval.
    inicioDaTarefa = p.agora;

    const TrechoHist* g = p.trecho;
    const bool canalValido = p.canal >= 0 && p.canal < Historico::canais;
    // The channel range is tested before it indexes the settings.
    if (!p.historico || !g || !canalValido || !g->ajustes.canais[static_cast<std::size_t>(p.canal)].ligado) {
        resultado = resultadoVazio(p.geracao);
        return;
    }
    EntradaRoda entrada;
    const IntervaloDeAmostras t = trechoDaRoda(*p.historico, *g, p.periodo, p.vistaParada, p.amostraDaVista);
    entrada.primeiraAmostra = t.inicio;
    entrada.taxa = g->taxa;
    entrada.escala = p.escala;
    entrada.canal = p.canal;
    entrada.geracao = p.geracao;
    comecarCopiaDaRoda(copia, *p.historico, t, std::move(entrada));
    if (continuarCopiaDaRoda(p.historico, p.geracao, copia)) comecarTarefa(tarefa, copia);
}

}  // namespace nucleo
