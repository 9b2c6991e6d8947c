/*
 * Keeps the degree scale and the pulse lists of the screen up to date, one step at a time, without
 * analysing on the caller's side. A step aligns the cache with the current view, collects a
 * finished task, and then either continues the sample copy or makes a new request when the keys
 * have changed. The copied samples go to a task that computes the scale and the lists, and a
 * generation number discards results of superseded requests. Scale times count from an origin
 * sample, while pulse lists are held in view time, so both must be moved together. The remaining
 * functions read the cache to draw rulers, labels, cycles and marks.
 */
#include "analise/roda/graus_da_tela.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace nucleo {

namespace {

std::uint64_t amostraLimitada(double x, std::uint64_t lo, std::uint64_t hi) {
    // The negated test also sends NaN to lo. Both limits are tested before the conversion, because
    // converting a negative or too large double to an unsigned integer is undefined.
    if (!(x > static_cast<double>(lo))) return lo;
    if (x >= static_cast<double>(hi)) return hi;
    return std::clamp(static_cast<std::uint64_t>(x), lo, hi);
}

// [inicio - antes, fim + depois] da vista em amostras, dentro de [lo, hi].
IntervaloDosGraus trechoDaJanela(std::uint64_t lo, std::uint64_t hi, double taxa, double inicioDaJanela,
                                 double fimDaJanela, std::uint64_t amostraDaVista, double antes, double depois) {
    IntervaloDosGraus t;
    const double vista = static_cast<double>(amostraDaVista);
    // With a rate of 1000, the view at sample 50000, a window from -1 to 2 s and margins of 1 and
    // 0.4 s, the range is 48000 to 52400. The end is limited from below by the start, so the range
    // can be empty but not reversed.
    t.primeira = amostraLimitada((inicioDaJanela - antes) * taxa + vista, lo, hi);
    t.ultima = amostraLimitada((fimDaJanela + depois) * taxa + vista, t.primeira, hi);
    t.valido = true;
    return t;
}

double diferencaEmSegundos(std::uint64_t a, std::uint64_t b, double taxa) {
    // Each count becomes a double before the subtraction, so a smaller than b gives a negative
    // time instead of an unsigned wrap.
    return (static_cast<double>(a) - static_cast<double>(b)) / taxa;
}

// These are the fields mesmasChaves compares. A key added to one must be added to the other, or a
// change goes unnoticed or the request repeats without end.
void guardarChaves(CacheGraus& c, const PedidoDosGraus& p) {
    c.ajustes = p.ajustes;
    c.chaveCanal = p.canal;
    c.chaveMarcaFim = p.marcaFim;
    c.chaveMarcaInicio = p.marcaInicio;
    c.chaveFimDaJanela = p.fimDaJanela;
    c.chaveInicioDaJanela = p.inicioDaJanela;
    c.chaveFimDoHistorico = p.historico ? p.historico->fim() : 0;
    c.chaveAmostraDaVista = p.amostraDaVista;
}

// A escala com os tempos esticados por `fator` em volta de `fixo` (tempos da escala).
EscalaGraus esticada(const EscalaGraus& e, double fixo, double fator) {
    EscalaGraus r = e;
    for (TrechoGraus& t : r.trechos) {
        for (double& tempo : t.tempos) tempo = fixo + (tempo - fixo) * fator;
    }
    return r;
}

// Ao vivo com disparo, a escala anda com a vista enquanto o disparo novo cai no mesmo
// ângulo do anterior e o ciclo dele não está inteiro nas amostras analisadas; sem isso
// ela fica presa às amostras de que veio. Andando, ela estica pelo intervalo entre os
// dois disparos (a rotação de agora), com o disparo parado no mesmo ângulo. Um disparo
// fora dos ângulos conhecidos segue o que os anteriores disseram.
void seguirAVista(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& c) {
    // avanco is how many samples the scale has moved from where it was analysed, and vistaDaEscala
    // is the view it was last placed for. While e.esticada is true, e.analisada owns the scale as
    // analysed and c.escala is only a stretched copy of it.
    const std::uint64_t vista = p.amostraDaVista;
    const bool podeAndar = p.aoVivo && p.comDisparo && !c.ajustes.manual && !c.escala.trechos.empty();
    if (podeAndar && vista == e.vistaDaEscala) return;
    const EscalaGraus& analisada = e.esticada ? e.analisada : c.escala;
    bool andar = false;
    double fixo = 0.0;
    if (podeAndar) {
        const double origem = static_cast<double>(c.amostraDeOrigem);
        // The trigger's place in the analysed times, with the movement taken out. A moving step
        // adds the same difference to vistaDaEscala and to avanco, so this point stays the same
        // for as long as the scale moves.
        fixo = (static_cast<double>(e.vistaDaEscala) - origem - static_cast<double>(e.avanco)) / e.taxa;
        const double naVista = (static_cast<double>(vista) - origem) / e.taxa;
        double antes = 0.0, agora = 0.0;
        if (analisada.anguloNoCiclo(fixo, antes) && analisada.anguloNoCiclo(naVista, agora)) {
            // Distance around the cycle, so 719 and 1 in a 720 cycle are 2 degrees apart. If
            // either angle is unknown, the block is skipped and disparoTravado keeps its last
            // value.
            const double d = restoDoCiclo(agora - antes, analisada.ciclo);
            e.disparoTravado = std::min(d, analisada.ciclo - d) <= kFolgaDoDisparoTravado;
        }
        double inicio = 0.0, fim = 0.0;
        bool inteiro = false;
        const bool analisado =
            analisada.cicloEm(naVista, inicio, fim, inteiro) && inteiro && inicio <= naVista && naVista <= fim;
        andar = e.disparoTravado && !analisado;
    }
    if (!andar) {
        // Pinning restores the analysed scale, so no stretch survives once the scale is back on
        // its own samples.
        if (e.esticada) c.escala = std::move(e.analisada);
        e.esticada = false;
        e.avanco = 0;
        e.vistaDaEscala = vista;
        return;
    }
    // A rotação de agora: o intervalo entre os disparos sobre os ciclos inteiros dele.
    double inicio = 0.0, fim = 0.0;
    bool inteiro = false;
    const double intervalo = (static_cast<double>(vista) - static_cast<double>(e.vistaDaEscala)) / e.taxa;
    double fator = 1.0;
    if (analisada.cicloEm(fixo, inicio, fim, inteiro) && inteiro && fim > inicio) {
        // The triggers may be several cycles apart. With a 0.040 s cycle and 0.084 s between
        // triggers, the ratio 2.1 rounds to 2 cycles and the factor is 0.084 / 0.080 = 1.05.
        // Outside 0.8 to 1.25 the count is not credible as a speed change, and the scale moves
        // without stretching.
        const double ciclos = std::max(1.0, std::round(intervalo / (fim - inicio)));
        fator = intervalo / (ciclos * (fim - inicio));
        if (fator < 0.8 || fator > 1.25) fator = 1.0;
    }
    // On the first moving step analisada refers to c.escala, which is emptied here, so it must not
    // be read below this point. Stretching starts from e.analisada on each step, so factors do not
    // pile up.
    if (!e.esticada) e.analisada = std::move(c.escala);
    c.escala = esticada(e.analisada, fixo, fator);
    e.esticada = true;
    e.avanco += static_cast<std::int64_t>(vista) - static_cast<std::int64_t>(e.vistaDaEscala);
    e.vistaDaEscala = vista;
}

// A origem da escala na vista de agora; as listas de pulsos andam junto.
void porNaVista(CacheGraus& c, const GrausEmCurso& e, std::uint64_t amostraDaVista) {
    const double origem = (static_cast<double>(c.amostraDeOrigem) + static_cast<double>(e.avanco) -
                           static_cast<double>(amostraDaVista)) /
                          e.taxa;
    // Only the change since the last placement is added to the pulses. With a rate of 1000, an
    // origin at 48000 and a view going from 50000 to 50500, the origin goes from -2 to -2.5 s and
    // each pulse moves by -0.5 s.
    const double passo = origem - c.origemNaVista;
    c.origemNaVista = origem;
    if (passo == 0.0) return;
    for (std::vector<PulsoNaVista>& lista : c.pulsosDosCanais) {
        for (PulsoNaVista& pulso : lista) {
            pulso.inicio += passo;
            pulso.fim += passo;
        }
    }
}

void perderCopia(CopiaDosGraus& c) {
    for (CopiaDaRoda& copia : c.copias) copia.ativa = false;
    c.ativa = false;
}

// O pedido sem análise: a escala (ou o erro) entra já no cache.
void guardarNaHora(CacheGraus& cache, GrausEmCurso& e, CacheGraus pronto, double taxa) {
    ++e.geracao;  // a análise em curso já não vale
    perderCopia(e.copia);
    e.entrada = EntradaDosGraus{};
    cache = std::move(pronto);
    e.taxa = taxa;
    // Storing the same keys as the request keeps passoDosGraus from asking again on each step
    // while nothing changes, even when the result is an error.
    e.pedido = cache;
    e.avanco = 0;
    e.vistaDaEscala = cache.chaveAmostraDaVista;
    e.ultimaAnalisada = 0;
    e.esticada = false;
}

// As listas de pulsos do cache velho passam ao novo (já na vista de agora).
void herdarPulsos(CacheGraus& novo, CacheGraus& velho) {
    novo.pulsosEmGraus = std::move(velho.pulsosEmGraus);
    novo.pulsosDosCanais = std::move(velho.pulsosDosCanais);
    novo.instanteDosPulsos = velho.instanteDosPulsos;
}

void esvaziarPulsos(CacheGraus& c) {
    c.pulsosEmGraus.clear();
    for (std::vector<PulsoNaVista>& lista : c.pulsosDosCanais) lista.clear();
}

void comecarTarefa(GrausEmCurso& e) {
    // The task owns its input after the move and shares nothing with the state here. The
    // generation goes with it so that colher can tell an outdated result.
    e.tarefa.iniciar([entrada = std::move(e.entrada)] { return calcularGraus(entrada); }, e.geracao);
    e.entrada = EntradaDosGraus{};
}

// Um pedaço a mais da cópia do canal da vez; a tarefa começa quando o último acaba.
void continuarCopia(const PedidoDosGraus& p, GrausEmCurso& e) {
    CopiaDosGraus& c = e.copia;
    CopiaDaRoda& copia = c.copias[c.vez];
    if (!continuarCopiaDaRoda(p.historico, e.geracao, copia)) {
        // A false return has two meanings: a copy that is still active needs more steps, while an
        // inactive one was lost. A loss drops the copies of all channels, since the task needs
        // them from the same request.
        if (copia.ativa) return;
        perderCopia(c);
        e.pedido = CacheGraus{};  // pede de novo no próximo quadro
        return;
    }
    const std::int32_t canal = copia.entrada.canal;
    e.entrada.codigos[static_cast<std::size_t>(canal)] = tirarEntradaDaRoda(copia).codigos;
    if (++c.vez < c.quantas) return;
    c.ativa = false;
    comecarTarefa(e);
}

// Começa a cópia dos canais de [t.primeira, t.ultima), ou a tarefa na hora sem nenhum.
void comecarCopia(const PedidoDosGraus& p, GrausEmCurso& e, const IntervaloDosGraus& t,
                  const std::vector<std::int32_t>& canais) {
    CopiaDosGraus& c = e.copia;
    c.quantas = canais.size();
    c.vez = 0;
    c.ativa = !canais.empty();
    // Copy i serves canais[i], so the list must not exceed the slots in c.copias; acrescentarCanal
    // keeps out duplicates. p.historico must not be null here, which pedir ensures by finding a
    // section first.
    for (std::size_t i = 0; i < canais.size(); ++i) {
        EntradaRoda entrada;
        entrada.canal = canais[i];
        entrada.geracao = e.geracao;
        comecarCopiaDaRoda(c.copias[i], *p.historico, {t.primeira, t.ultima}, std::move(entrada));
    }
    if (c.ativa) continuarCopia(p, e);
    else comecarTarefa(e);
}

bool ligadoNoTrecho(const TrechoHist& g, std::int32_t canal) {
    // The range test comes first because the phase channel from the settings can be outside the
    // channel list.
    return canal >= 0 && canal < Historico::canais && g.ajustes.canais[static_cast<std::size_t>(canal)].ligado;
}

void acrescentarCanal(std::vector<std::int32_t>& canais, std::int32_t canal) {
    if (std::find(canais.begin(), canais.end(), canal) == canais.end()) canais.push_back(canal);
}

// Os canais examinados nas listas de pulsos: os ligados no perfil, fora o virabrequim
// quando a escala vem da roda; copiados só os ligados no trecho.
void examinarCanais(const PedidoDosGraus& p, const TrechoHist& g, EntradaDosGraus& entrada,
                    std::vector<std::int32_t>& canais) {
    entrada.comPulsos = true;
    for (std::int32_t c = 0; c < Historico::canais; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        entrada.examinar[i] = p.ligados[i] && (p.ajustes.manual || c != p.canal);
        // A channel enabled in the profile but off in the section is still examined: it has no
        // samples, so it gets an entry made from an empty pulse list.
        if (entrada.examinar[i] && ligadoNoTrecho(g, c)) acrescentarCanal(canais, c);
    }
}

// Manual marks and wheel analysis take different paths. Marks put their scale in the cache at once
// and leave only the lists to the task; the wheel path builds the new cache in e.pedido and leaves
// the old one on screen until colher swaps it. With ocupado true only the manual scale is
// replaced, and e.pedido stays as it is because the running work still refers to it.
void pedir(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& cache, bool ocupado) {
    CacheGraus novo;
    guardarChaves(novo, p);
    const TrechoHist* g = p.historico && p.vistaPosicionada ? p.historico->trechoDe(p.amostraDaVista) : nullptr;
    if (!g || !taxaAceita(g->taxa)) {
        novo.escala.erro = "sem sinal";
        guardarNaHora(cache, e, std::move(novo), 1.0);
        return;
    }
    novo.inicioDoTrecho = g->primeiro;
    // O cache velho vale para a volta do ciclo e para as listas quando veio do mesmo trecho.
    const bool mesmoTrecho = cache.inicioDoTrecho == g->primeiro && cache.ajustes == p.ajustes;
    // While live, the history end changes the keys constantly, so the lists are recomputed only
    // after kIntervaloDosPulsos; requests in between update just the scale.
    const bool manterPulsos = p.aoVivo && mesmoTrecho && p.agora - cache.instanteDosPulsos < kIntervaloDosPulsos;
    // The history may begin later than the section does, and samples before its beginning cannot
    // be copied.
    const std::uint64_t lo = std::max(g->primeiro, p.historico->primeiro());
    EntradaDosGraus entrada;
    entrada.taxa = g->taxa;
    entrada.canal = p.canal;
    entrada.ajustes = p.ajustes;
    std::vector<std::int32_t> canais;
    IntervaloDosGraus t;
    if (p.ajustes.manual) {
        // A escala pelas marcas entra já; só as listas de pulsos esperam a tarefa.
        novo.escala = escalaPorMarcas(p.marcaInicio, p.marcaFim, p.ajustes);
        novo.amostraDeOrigem = p.amostraDaVista;
        if (mesmoTrecho) herdarPulsos(novo, cache);
        cache = std::move(novo);
        // Without this the next seguirAVista would put the old analysed scale back over the one
        // just made from the marks.
        e.esticada = false;
        e.taxa = g->taxa;
        if (ocupado) return;
        e.pedido = cache;
        if (manterPulsos) return;
        // Uma janela longa demais para copiar fica sem listas, como uma escala vazia.
        const bool cabe = (p.fimDaJanela - p.inicioDaJanela) * g->taxa <= kAmostrasDosGraus;
        if (!cabe || cache.escala.trechos.empty()) {
            esvaziarPulsos(cache);
            return;
        }
        t = trechoDaJanela(lo, g->fim, g->taxa, p.inicioDaJanela, p.fimDaJanela, p.amostraDaVista, 0.0, 0.0);
        entrada.manual = cache.escala;
        // Pulse times come out counted from the first copied sample, but the marks are counted
        // from the view. With a rate of 1000, a copy from 48000 and the view at 50000, this is -2
        // s, added to each pulse in calcularGraus.
        entrada.inicioDosCodigos = diferencaEmSegundos(t.primeira, p.amostraDaVista, g->taxa);
        entrada.marcaAntes = std::min(p.marcaInicio, p.marcaFim);
        entrada.marcaDepois = std::max(p.marcaInicio, p.marcaFim);
    } else {
        t = intervaloDosGraus(lo, g->fim, g->taxa, p.inicioDaJanela, p.fimDaJanela, p.amostraDaVista);
        novo.amostraDeOrigem = t.primeira;
        if (!t.valido || !ligadoNoTrecho(*g, p.canal)) {
            novo.escala.erro = !t.valido ? t.erro : "o canal do virabrequim está desligado";
            guardarNaHora(cache, e, std::move(novo), g->taxa);
            return;
        }
        entrada.escala = p.escala;
        canais.push_back(p.canal);
        if (p.ajustes.ciclo == kCicloDeDuasVoltas && ligadoNoTrecho(*g, p.ajustes.canal_fase))
            acrescentarCanal(canais, p.ajustes.canal_fase);
        if (mesmoTrecho && !cache.escala.trechos.empty()) {
            entrada.temAnterior = true;
            // The unstretched scale is handed over, because only its times match the samples that
            // will be analysed again.
            entrada.anterior = e.esticada ? e.analisada : cache.escala;
            // Added to a time of the new scale, it gives the time on the old one: origins at 48500
            // and 48000 with a rate of 1000 give 0.5 s, so 0.1 s on the new is 0.6 s on the old.
            entrada.deslocamento = diferencaEmSegundos(t.primeira, cache.amostraDeOrigem, g->taxa);
        }
        e.pedido = std::move(novo);
    }
    // The rate and end of the request are kept apart from those in use, since the old scale is
    // still drawn with its own until the result arrives.
    e.taxaPedida = g->taxa;
    e.ultimaPedida = t.ultima;
    if (!manterPulsos) {
        examinarCanais(p, *g, entrada, canais);
        e.pedido.instanteDosPulsos = p.agora;
    }
    // Raised before the copies begin, because both they and the task are tagged with it; a result
    // from an earlier request then no longer matches.
    ++e.geracao;
    e.entrada = std::move(entrada);
    comecarCopia(p, e, t, canais);
}

// A tarefa terminada: pela roda, a escala e as chaves do pedido; as listas novas, quando
// vieram, na vista de agora; sem elas ficam as do cache.
void colher(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& cache) {
    const bool daGeracao = e.tarefa.geracao() == e.geracao;
    Colheita<ResultadoDosGraus> colhida = e.tarefa.colher(e.geracao);
    // An outdated result is dropped, failed or not. A failure of the current generation goes on,
    // so that its text becomes the scale error and the lists are emptied.
    if (!colhida.valeu && !(daGeracao && !colhida.falha.empty())) return;
    ResultadoDosGraus r = std::move(colhida.valor);
    if (!colhida.valeu) {
        r = ResultadoDosGraus{};
        r.comPulsos = true;
        r.escala.erro = colhida.falha;
    }
    // In manual mode the cache already has the scale, perhaps from marks dragged since the
    // request, so only the lists are taken from the result.
    if (!e.pedido.ajustes.manual) {
        CacheGraus novo = e.pedido;
        novo.escala = std::move(r.escala);
        if (!r.comPulsos) herdarPulsos(novo, cache);
        e.taxa = e.taxaPedida;
        // A escala nova vale na vista em que foi pedida; seguirAVista a leva à de agora.
        e.avanco = 0;
        e.vistaDaEscala = novo.chaveAmostraDaVista;
        e.ultimaAnalisada = e.ultimaPedida;
        e.esticada = false;
        // Set here to match the lists, which are also in the current view; porNaVista then adds
        // only what a later move of the scale brings.
        novo.origemNaVista = diferencaEmSegundos(novo.amostraDeOrigem, p.amostraDaVista, e.taxa);
        cache = std::move(novo);
    }
    if (!r.comPulsos) return;
    // Task pulses count from the origin sample of the request, and the view may have moved on
    // while it ran. The wait is made up here by measuring that origin from the current view.
    const double origem = diferencaEmSegundos(e.pedido.amostraDeOrigem, p.amostraDaVista, e.taxaPedida);
    cache.pulsosEmGraus = std::move(r.pulsosEmGraus);
    cache.instanteDosPulsos = e.pedido.instanteDosPulsos;
    for (std::size_t c = 0; c < cache.pulsosDosCanais.size(); ++c) {
        cache.pulsosDosCanais[c] = std::move(r.pulsosDosCanais[c]);
        for (PulsoNaVista& pulso : cache.pulsosDosCanais[c]) {
            pulso.inicio += origem;
            pulso.fim += origem;
        }
    }
}

}  // namespace

// Works from its input alone, so it can run in the task. The order matters: scale, then phase,
// then lists, because the list angles depend on the turn chosen by acertarFase.
ResultadoDosGraus calcularGraus(const EntradaDosGraus& e) {
    ResultadoDosGraus r;
    std::array<std::vector<PulsoRoda>, Historico::canais> pulsos;
    std::array<bool, Historico::canais> achados{};
    // Finds the pulses of a channel once and keeps them, as the phase channel may be needed both
    // for the phase and for its own list. A channel without samples gives an empty list.
    auto pulsosDo = [&](std::int32_t canal) -> std::vector<PulsoRoda>& {
        const std::size_t i = static_cast<std::size_t>(canal);
        if (!achados[i] && e.codigos[i]) pulsos[i] = pulsosDaRoda(e.codigos[i]->data(), e.codigos[i]->size(), e.taxa);
        achados[i] = true;
        return pulsos[i];
    };
    if (e.ajustes.manual) {
        r.escala = e.manual;
    } else {
        const std::vector<std::uint8_t>* v =
            e.canal >= 0 && e.canal < Historico::canais ? e.codigos[static_cast<std::size_t>(e.canal)].get() : nullptr;
        const AnaliseRoda roda = analisarRoda(v ? v->data() : nullptr, v ? v->size() : 0, e.taxa, e.escala);
        r.escala = escalaPelaRoda(roda, e.ajustes);
        const std::int32_t fase = e.ajustes.canal_fase;
        const bool comFase = e.ajustes.ciclo == kCicloDeDuasVoltas && fase >= 0 && fase < Historico::canais;
        acertarFase(r.escala, comFase ? pulsosDo(fase) : std::vector<PulsoRoda>{}, e.ajustes,
                    e.temAnterior ? &e.anterior : nullptr, e.deslocamento);
    }
    // Sem escala as listas ficam vazias.
    r.comPulsos = e.comPulsos || r.escala.trechos.empty();
    if (!e.comPulsos || r.escala.trechos.empty()) return r;
    for (std::int32_t c = 0; c < Historico::canais; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (!e.examinar[i]) continue;
        std::vector<PulsoRoda> doCanal = pulsosDo(c);
        for (PulsoRoda& pulso : doCanal) {
            pulso.inicio += e.inicioDosCodigos;
            r.pulsosDosCanais[i].push_back({pulso.inicio, pulso.inicio + pulso.largura});
        }
        // Pulses outside the marks are still listed for drawing, but only those wholly between the
        // marks enter the angle averages.
        if (e.ajustes.manual) {
            std::erase_if(doCanal, [&](const PulsoRoda& pulso) {
                return pulso.inicio < e.marcaAntes || pulso.inicio + pulso.largura > e.marcaDepois;
            });
        }
        PulsosEmGraus emGraus = pulsosEmGraus(r.escala, doCanal);
        emGraus.canal = c;
        r.pulsosEmGraus.push_back(emGraus);
    }
    return r;
}

IntervaloDosGraus intervaloDosGraus(std::uint64_t lo, std::uint64_t hi, double taxa, double inicioDaJanela,
                                    double fimDaJanela, std::uint64_t amostraDaVista) {
    const double comprimento = fimDaJanela - inicioDaJanela;
    const double maximo = kAmostrasDosGraus / taxa;
    // A window may take at most 75 % of the sample limit, leaving room for context around it. The
    // spare time is split 70/30 before and after, capped at 1 and 0.4 s: with a 4 s limit, a 3 s
    // window gets 0.7 and 0.3 s, and a 2 s window gets the caps.
    if (!std::isfinite(comprimento) || comprimento > 0.75 * maximo) {
        IntervaloDosGraus t;
        t.erro = "diminua o tempo na tela para ver os graus";
        return t;
    }
    const double sobra = std::max(0.0, maximo - comprimento);
    return trechoDaJanela(lo, hi, taxa, inicioDaJanela, fimDaJanela, amostraDaVista, std::min(0.7 * sobra, 1.0),
                          std::min(0.3 * sobra, 0.4));
}

bool mesmasChaves(const CacheGraus& c, const PedidoDosGraus& p) {
    return c.ajustes == p.ajustes && c.chaveCanal == p.canal && c.chaveMarcaFim == p.marcaFim &&
           c.chaveMarcaInicio == p.marcaInicio && c.chaveFimDaJanela == p.fimDaJanela &&
           c.chaveInicioDaJanela == p.inicioDaJanela &&
           c.chaveFimDoHistorico == (p.historico ? p.historico->fim() : 0) &&
           c.chaveAmostraDaVista == p.amostraDaVista;
}

void limparGraus(GrausEmCurso& e, CacheGraus& cache) { guardarNaHora(cache, e, CacheGraus{}, 1.0); }

void passoDosGraus(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& cache) {
    if (!p.ajustes.ligado) {
        if (cache.ajustes.ligado || !cache.escala.trechos.empty()) limparGraus(e, cache);
        return;
    }
    // The cache is aligned before collecting because colher may pass its lists to the new one as
    // already in the current view. The second pair of calls at the end then carries a scale that
    // has just arrived from the view of its request to this one.
    seguirAVista(p, e, cache);
    porNaVista(cache, e, p.amostraDaVista);
    if (e.tarefa.pronta()) colher(p, e, cache);
    // Read after collecting, so a finished task makes room for a request in this same step, and
    // before continuing the copy, so a copy that ends or is lost now holds new requests until the
    // next step.
    const bool ocupado = e.copia.ativa || e.tarefa.pendente();
    if (e.copia.ativa) continuarCopia(p, e);
    if (!ocupado && !mesmasChaves(e.pedido, p)) pedir(p, e, cache, false);
    // As marcas manuais arrastadas movem a escala já, mesmo com as listas a caminho.
    else if (ocupado && p.ajustes.manual && !mesmasChaves(cache, p)) pedir(p, e, cache, true);
    seguirAVista(p, e, cache);
    porNaVista(cache, e, p.amostraDaVista);
}

double fimDaAnaliseNaVista(const GrausEmCurso& e, const CacheGraus& c, const Historico& h,
                           std::uint64_t amostraDaVista) {
    constexpr double kSemFim = std::numeric_limits<double>::infinity();
    if (c.ajustes.manual || c.escala.trechos.empty() || e.ultimaAnalisada == 0) return kSemFim;
    // ultimaAnalisada is one past the last analysed sample, hence the -1. Infinity means that no
    // limit is known or that no data lies after the analysis.
    const TrechoHist* g = h.trechoDe(e.ultimaAnalisada - 1);
    if (!g || g->primeiro != c.inicioDoTrecho) return kSemFim;
    // Em amostras, com a escala onde ela está desenhada (andada com a vista ou não).
    const auto fim = static_cast<std::int64_t>(e.ultimaAnalisada) + e.avanco;
    if (static_cast<std::int64_t>(g->fim) <= fim) return kSemFim;
    return (static_cast<double>(fim) - static_cast<double>(amostraDaVista)) / e.taxa;
}

bool anguloDaRegua(const CacheGraus& c, double tempoDaVista, bool noCiclo, double& angulo) {
    if (!c.ajustes.ligado || c.escala.trechos.empty()) return false;
    const double t = tempoDaVista - c.origemNaVista;
    return noCiclo ? c.escala.anguloNoCiclo(t, angulo) : c.escala.anguloEm(t, angulo);
}

bool anguloDoRotulo(const CacheGraus& c, double tempoDaVista, double& angulo) {
    if (c.cicloValido && c.cicloInteiro) {
        const double comprimento = c.fimDoCiclo - c.inicioDoCiclo;
        // At the end of a whole cycle the label reads the full cycle, such as 720, where the angle
        // within the cycle would have started over. The tolerance is a millionth of the cycle
        // length; later times get the same label.
        if (tempoDaVista >= c.fimDoCiclo - 1e-6 * comprimento) {
            angulo = c.escala.ciclo;
            return true;
        }
    }
    return anguloDaRegua(c, tempoDaVista, true, angulo);
}

void cicloDaTela(CacheGraus& c, bool todaTela, bool comDisparo, double inicioDaJanela, double fimDaJanela,
                 double marcaInicio, double marcaFim, double fimDaAnalise) {
    // Cleared first, since early returns leave the old limits in place; they mean something only
    // while cicloValido is true. anguloDoRotulo reads these fields, so this must run before labels
    // are drawn.
    c.cicloValido = false;
    if (!c.ajustes.ligado || todaTela || c.escala.trechos.empty()) return;
    if (c.ajustes.manual) {
        c.inicioDoCiclo = std::min(marcaInicio, marcaFim);
        c.fimDoCiclo = std::max(marcaInicio, marcaFim);
        c.cicloInteiro = true;
        c.cicloValido = c.inicioDoCiclo < c.fimDoCiclo;
        return;
    }
    const double referencia = comDisparo ? 0.0 : (inicioDaJanela + fimDaJanela) / 2.0;
    double inicio = 0.0;
    double fim = 0.0;
    bool inteiro = false;
    if (!c.escala.cicloEm(referencia - c.origemNaVista, inicio, fim, inteiro)) return;
    // Cortado com dados depois da análise: o corte é da escala velha, não do sinal.
    if (!inteiro && std::isfinite(fimDaAnalise)) {
        double antes = 0.0, fimDeAntes = 0.0;
        bool inteiroAntes = false;
        // A point just before the cut cycle falls in the previous one. That one replaces it only
        // if it is whole and ends where the cut one begins, so a gap between sections is not
        // bridged.
        if (c.escala.cicloEm(inicio - 1e-6 * (fim - inicio), antes, fimDeAntes, inteiroAntes) && inteiroAntes &&
            fimDeAntes <= inicio + 1e-6 * (fim - inicio)) {
            inicio = antes;
            fim = fimDeAntes;
            inteiro = true;
        }
    }
    c.cicloValido = true;
    c.cicloInteiro = inteiro;
    c.inicioDoCiclo = inicio + c.origemNaVista;
    c.fimDoCiclo = fim + c.origemNaVista;
}

namespace {

// Os ângulos contínuos (com o deslocamento) da parte de [de, ate] (tempos da escala)
// que o trecho cobre; toda ela numa escala manual.
bool angulosCobertos(const EscalaGraus& e, const TrechoGraus& t, double de, double ate, double& a0, double& a1) {
    if (!t.valido()) return false;
    const double t0 = e.manual ? de : std::max(de, t.tempos.front());
    const double t1 = e.manual ? ate : std::min(ate, t.tempos.back());
    // Rejects a section outside the range, and also NaN limits, before any angle is computed.
    if (!(t0 < t1)) return false;
    a0 = t.anguloDoTempo(t0, e.manual) + t.deslocamento;
    a1 = t.anguloDoTempo(t1, e.manual) + t.deslocamento;
    return std::isfinite(a0) && std::isfinite(a1);
}

constexpr double kMarcasPorTrecho = 2000.0;

}  // namespace

std::vector<MarcaDeGrau> marcasDeGraus(const CacheGraus& c, double esquerda, double direita) {
    std::vector<MarcaDeGrau> marcas;
    const EscalaGraus& e = c.escala;
    if (c.ajustes.partes <= 0 || !(esquerda < direita)) return marcas;
    const double passo = static_cast<double>(e.ciclo) / c.ajustes.partes;
    for (const TrechoGraus& t : e.trechos) {
        double a0 = 0.0;
        double a1 = 0.0;
        if (!angulosCobertos(e, t, esquerda - c.origemNaVista, direita - c.origemNaVista, a0, a1) ||
            (a1 - a0) / passo > kMarcasPorTrecho)
            continue;
        // Each angle is k times the step, so rounding errors do not add up. With a 720 cycle in 4
        // parts and coverage from 100 to 800 degrees, k goes from 1 to 4: marks at 180, 360, 540
        // and 720. The 1e-9 keeps a mark that sits exactly on an edge.
        for (double k = std::ceil(a0 / passo - 1e-9); k * passo <= a1 + 1e-9; k += 1.0) {
            const double angulo = k * passo;
            marcas.push_back({t.tempoDoAngulo(angulo - t.deslocamento, e.manual) + c.origemNaVista,
                              restoDoCiclo(angulo, e.ciclo)});
        }
    }
    return marcas;
}

std::vector<MarcaDeCilindro> marcasDeCilindros(const CacheGraus& c, const std::vector<MarcaCilindro>& cilindros,
                                               double esquerda, double direita) {
    std::vector<MarcaDeCilindro> marcas;
    const EscalaGraus& e = c.escala;
    if (cilindros.empty() || !(esquerda < direita)) return marcas;
    for (const TrechoGraus& t : e.trechos) {
        double a0 = 0.0;
        double a1 = 0.0;
        // The step here is one degree, so the limit is 2000 degrees per section; a longer one gets
        // no cylinder marks.
        if (!angulosCobertos(e, t, esquerda - c.origemNaVista, direita - c.origemNaVista, a0, a1) ||
            a1 - a0 > kMarcasPorTrecho)
            continue;
        for (double k = std::ceil(a0 - 1e-9); k <= a1 + 1e-9; k += 1.0) {
            const double grau = restoDoCiclo(k, e.ciclo);
            const double perto = t.tempoDoAngulo(k - t.deslocamento, e.manual);
            for (const MarcaCilindro& m : cilindros) {
                // Meio grau para cada lado, sem que um ângulo em x,5 caia em dois graus.
                const auto cai = [&](double d) { return d > -0.5 && d <= 0.5; };
                // The second test serves negative angles: -10 in a 720 cycle matches at degree
                // 710.
                if (!cai(m.angulo - grau) && !cai(m.angulo + e.ciclo - grau)) continue;
                double tempo = 0.0;
                // The whole degree only locates the cylinder; the mark is placed at the time of
                // its exact angle, with the time of that degree as the reference.
                if (e.tempoDoAngulo(m.angulo, perto, tempo)) marcas.push_back({tempo + c.origemNaVista, m.rotulo});
            }
        }
    }
    return marcas;
}

}  // namespace nucleo
