/*
 * Takes a cycles request through plan, copy, task and harvest, one step per screen frame.
 * passoDosCiclos drives it: planejarCiclos compares the request with the last result, the copy
 * gathers the channels over as many frames as needed, and analisarEntradaCiclos then works on
 * those vectors, not on the history. The copy state and the start time belong to the caller and
 * must persist between frames. The last result is also an input, since it decides whether to run
 * again and supplies the scale to continue from.
 */
#include "analise/roda/tarefa_ciclos.h"

#include <algorithm>
#include <string>
#include <utility>

#include "analise/roda/regras_da_roda.h"

namespace nucleo {

namespace {

// The range test comes before the index, so an out-of-range channel simply counts as switched off.
bool ligadoNoTrecho(const TrechoHist& g, int canal) {
    return canal >= 0 && canal < Historico::canais && g.ajustes.canais[static_cast<std::size_t>(canal)].ligado;
}

ResultadoCiclos resultadoComMensagem(std::string mensagem) {
    ResultadoCiclos r;
    r.analise.mensagem = std::move(mensagem);
    return r;
}

// O trecho analisado por último, quando a vista parada ainda está dentro dele, no mesmo
// período e dentro das amostras guardadas do trecho do histórico.
bool trechoFica(const PedidoDosCiclos& p, const ResultadoCiclos& u, std::uint64_t menor) {
    // The end is exclusive: with a last segment of 0 to 1000, a view at sample 999 keeps it and
    // one at 1000 asks for a new one.
    return p.vistaParada && u.primeiraAmostra >= menor && u.amostraFinal <= p.trecho->fim &&
           u.periodo == p.periodo && u.primeiraAmostra <= p.amostraDaVista && p.amostraDaVista < u.amostraFinal;
}

// Perdida a cópia (outro histórico, outra geração, o trecho saiu do anel): nada segue.
void perderCopia(CopiaDosCiclos& c) {
    c.ativa = false;
    for (std::size_t i = 0; i < c.canais; ++i) c.codigos[i]->clear();
}

// Mais um quadro de cópia, com kAmostrasDaRodaPorQuadro amostras somando os canais;
// verdadeiro quando todos os canais foram copiados.
bool continuarCopia(const PedidoDosCiclos& p, CopiaDosCiclos& c) {
    const ResultadoCiclos& r = c.entrada.resultado;
    // Outro histórico ou outra geração primeiro: o histórico da cópia pode não existir mais.
    if (p.historico != c.historico || p.geracao != r.geracao) {
        perderCopia(c);
        return false;
    }
    // The budget is shared by the channels. If it were 1000 with two channels of 600 samples, the
    // first frame would copy 600 of the first and 400 of the second, and the next frame the
    // remaining 200.
    std::uint64_t resta = kAmostrasDaRodaPorQuadro;
    while (c.vez < c.canais && resta > 0) {
        const std::uint64_t antes = c.proxima;
        // Fails when the start still to be copied has already left the history; a partial copy is
        // useless, so the other channels are dropped too.
        if (!copiarPedaco(*c.historico, c.canal[c.vez], c.proxima, r.amostraFinal, resta, *c.codigos[c.vez])) {
            perderCopia(c);
            return false;
        }
        resta -= c.proxima - antes;
        // Each channel covers the same segment, so the next one goes back to its start.
        if (c.proxima == r.amostraFinal) {
            ++c.vez;
            c.proxima = r.primeiraAmostra;
        }
    }
    return c.vez == c.canais;
}

void comecarTarefa(Tarefa<ResultadoCiclos>& tarefa, CopiaDosCiclos& c) {
    c.ativa = false;
    // Read before the entry is moved into the lambda on the next line.
    const std::int32_t geracao = c.entrada.resultado.geracao;
    tarefa.iniciar([entrada = std::move(c.entrada)] { return analisarEntradaCiclos(entrada); }, geracao);
    c.entrada = EntradaCiclos{};
}

// O vetor do canal na cópia, acrescentando o canal quando ainda não está nela.
std::shared_ptr<const std::vector<std::uint8_t>> vetorDoCanal(CopiaDosCiclos& c, std::int32_t canal,
                                                              std::size_t n) {
    // A channel with two roles, such as crankshaft and signal, is copied once and both roles share
    // the vector.
    for (std::size_t i = 0; i < c.canais; ++i) {
        if (c.canal[i] == canal) return c.codigos[i];
    }
    // Stays within the arrays because comecarCopia asks for at most three channels, which is
    // kMaximoDeCanais.
    const std::size_t i = c.canais++;
    c.canal[i] = canal;
    prepararVetorDaCopia(c.codigos[i], n);
    return c.codigos[i];
}

// Prepara a cópia do plano e a entrada da tarefa; a escala anterior vai junto ao continuar.
void comecarCopia(const PedidoDosCiclos& p, const PlanoDosCiclos& plano, const ResultadoCiclos& ultimo,
                  CopiaDosCiclos& c) {
    const TrechoHist& g = *p.trecho;
    const IntervaloDeAmostras t = plano.trecho;
    const std::size_t n = static_cast<std::size_t>(t.fim - t.inicio);
    EntradaCiclos& e = c.entrada;
    // Must precede the vetorDoCanal calls: an entry left by a lost copy still holds the vectors,
    // and prepararVetorDaCopia would see them as shared and allocate new ones.
    e = EntradaCiclos{};
    e.resultado = resultadoDoPlano(p, plano);

    c.ativa = true;
    c.historico = p.historico;
    c.canais = 0;
    c.vez = 0;
    c.proxima = t.inicio;
    e.virabrequim = vetorDoCanal(c, p.virabrequim, n);
    e.sinal = vetorDoCanal(c, p.canal, n);
    if (plano.canalFase != p.canal) e.fase = vetorDoCanal(c, plano.canalFase, n);
    e.escala = p.escala;
    // planejarCiclos replaces a phase channel equal to the crankshaft with the signal, so this is
    // true only when the signal is itself the crankshaft channel.
    e.faseNoVirabrequim = plano.canalFase == p.virabrequim;
    if (plano.decisao == DecisaoDosCiclos::continuar) {
        e.anterior = ultimo.analise.escala;
        e.deslocamentoDeTempo = tempoNaAnalise(t.inicio, ultimo.primeiraAmostra, g.taxa);
    }
}

}  // namespace

// Records the request and plan values that planejarCiclos will compare on later frames; a field
// missing here would keep its default and make the next plan see a change.
ResultadoCiclos resultadoDoPlano(const PedidoDosCiclos& p, const PlanoDosCiclos& plano) {
    ResultadoCiclos r;
    r.primeiraAmostra = plano.trecho.inicio;
    r.amostraFinal = plano.trecho.fim;
    r.inicioDoTrecho = p.trecho->primeiro;
    r.taxa = p.trecho->taxa;
    r.periodo = p.periodo;
    r.canal = p.canal;
    r.geracao = p.geracao;
    r.inverterVirabrequim = p.inverterVirabrequim;
    r.canalFase = plano.canalFase;
    r.canalVirabrequim = p.virabrequim;
    r.graus = plano.graus;
    return r;
}

// The order matters: the wheel gives the degree scale, acertarFase adjusts it using the phase
// pulses and the previous scale, and only then is the signal cut into cycles.
ResultadoCiclos analisarEntradaCiclos(const EntradaCiclos& e) {
    ResultadoCiclos r = e.resultado;
    static const std::vector<std::uint8_t> vazio;
    const std::vector<std::uint8_t>& virabrequim = e.virabrequim ? *e.virabrequim : vazio;
    const std::vector<std::uint8_t>& sinal = e.sinal ? *e.sinal : vazio;
    const AnaliseRoda roda = analisarRoda(virabrequim.data(), virabrequim.size(), r.taxa, e.escala);
    EscalaGraus escala = escalaPelaRoda(roda, r.graus);
    std::vector<PulsoRoda> fase;
    // With the phase on the crankshaft the pulse list stays empty, but acertarFase still runs and
    // can use the previous scale.
    if (!e.faseNoVirabrequim) {
        const std::vector<std::uint8_t>& k = e.fase ? *e.fase : sinal;
        fase = pulsosDaRoda(k.data(), k.size(), r.taxa);
    }
    acertarFase(escala, fase, r.graus, e.anterior ? &*e.anterior : nullptr, e.deslocamentoDeTempo);
    r.analise = analisarCiclos(std::move(escala), sinal.data(), sinal.size(), r.taxa);
    return r;
}

PlanoDosCiclos planejarCiclos(const PedidoDosCiclos& p, const ResultadoCiclos& u, double inicioDaTarefa) {
    PlanoDosCiclos plano;
    const TrechoHist* g = p.trecho;
    // Returns the default plan, whose decision is semSinal.
    if (!p.historico || !g || !ligadoNoTrecho(*g, p.virabrequim) || !ligadoNoTrecho(*g, p.canal)) return plano;

    const std::uint64_t menor = std::max(g->primeiro, p.historico->primeiro());
    plano.trecho = trechoFica(p, u, menor)
                       ? IntervaloDeAmostras{u.primeiraAmostra, u.amostraFinal}
                       : trechoDaRoda(*p.historico, *g, p.periodo, p.vistaParada, p.amostraDaVista);
    const int k = p.graus.canal_fase;
    plano.canalFase = k != p.virabrequim && ligadoNoTrecho(*g, k) ? k : p.canal;
    plano.graus = p.graus;
    // These two fields are set before the comparison below because the result stores the degrees
    // as adjusted here; comparing the raw profile could report a change on every frame.
    plano.graus.manual = false;
    plano.graus.ciclo = p.ciclo;

    plano.decisao = DecisaoDosCiclos::lancar;
    const bool mesmaBase = u.inicioDoTrecho == g->primeiro && u.graus == plano.graus && u.geracao == p.geracao;
    // A different segment start, degrees or generation makes the previous scale unusable, so the
    // plan stays at lancar, which carries none.
    if (!mesmaBase) return plano;
    if (plano.trecho.inicio == u.primeiraAmostra && plano.trecho.fim == u.amostraFinal &&
        p.virabrequim == u.canalVirabrequim && p.canal == u.canal && plano.canalFase == u.canalFase &&
        p.inverterVirabrequim == u.inverterVirabrequim) {
        plano.decisao = DecisaoDosCiclos::nadaMudou;
    } else if (!p.vistaParada && p.periodo == u.periodo && p.canal == u.canal &&
               p.agora - inicioDaTarefa < p.periodo / kAnalisesAoVivoPorPeriodo) {
        // With a 10 s period the wait is 10 / 20 = 0.5 s. With 4 s it would be 0.2 s, and the 0.3
        // s minimum in passoDosCiclos rules instead.
        plano.decisao = DecisaoDosCiclos::aoVivoCedo;
    } else {
        plano.decisao = DecisaoDosCiclos::continuar;
    }
    return plano;
}

void passoDosCiclos(const PedidoDosCiclos& p, Tarefa<ResultadoCiclos>& tarefa, double& inicioDaTarefa,
                    CopiaDosCiclos& copia, ResultadoCiclos& resultado) {
    // Uma de cada vez: a cópia em curso e a tarefa rodando seguram a próxima.
    if (copia.ativa) {
        if (continuarCopia(p, copia)) comecarTarefa(tarefa, copia);
        return;
    }
    // Harvesting comes before the interval test, so a finished result is shown at once even when
    // it is too early to start another.
    if (tarefa.pendente()) {
        if (!tarefa.pronta()) return;
        Colheita<ResultadoCiclos> colhida = tarefa.colher(p.geracao);
        if (colhida.valeu) resultado = std::move(colhida.valor);
        else if (!colhida.falha.empty()) resultado = resultadoComMensagem(colhida.falha);
    }
    if (p.agora - inicioDaTarefa < kIntervaloDosCiclos) return;

    const PlanoDosCiclos plano = planejarCiclos(p, resultado, inicioDaTarefa);
    switch (plano.decisao) {
        case DecisaoDosCiclos::semSinal:
            // Leaves inicioDaTarefa alone, so a signal that comes back is not held up by this
            // outcome.
            resultado = resultadoComMensagem(kSemSinalNosCiclos);
            return;
        case DecisaoDosCiclos::nadaMudou:
        case DecisaoDosCiclos::aoVivoCedo:
            return;
        case DecisaoDosCiclos::lancar:
        case DecisaoDosCiclos::continuar:
            break;
    }
    // Counted from the start of the copy, not of the task, so frames spent copying are part of the
    // interval. A lost copy also uses it up.
    inicioDaTarefa = p.agora;
    comecarCopia(p, plano, resultado, copia);
    // The first piece is copied in this same frame, so a short segment reaches the task without
    // waiting for the next one.
    if (continuarCopia(p, copia)) comecarTarefa(tarefa, copia);
}

}  // namespace nucleo
