#include "analise/roda/graus_da_tela.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nucleo {

namespace {

std::uint64_t amostraLimitada(double x, std::uint64_t lo, std::uint64_t hi) {
    if (!(x > static_cast<double>(lo))) return lo;
    if (x >= static_cast<double>(hi)) return hi;
    return std::clamp(static_cast<std::uint64_t>(x), lo, hi);
}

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

void porNaVista(CacheGraus& c, const GrausEmCurso& e, std::uint64_t amostraDaVista) {
    c.origemNaVista = (static_cast<double>(c.amostraDeOrigem) - static_cast<double>(amostraDaVista)) / e.taxa;
}

// O pedido sem análise: a escala (ou o erro) entra já no cache.
void guardarNaHora(CacheGraus& cache, GrausEmCurso& e, CacheGraus pronto, double taxa) {
    ++e.geracao;  // a análise em curso já não vale
    e.copia.ativa = false;
    cache = std::move(pronto);
    e.taxa = taxa;
    e.pedido = cache;
}

EscalaGraus escalaDaCopia(const EntradaRoda& entrada, const GrausPerfil& ajustes) {
    const AnaliseRoda roda = analisarRoda(entrada.codigos->data(), entrada.codigos->size(), entrada.taxa, entrada.escala);
    EscalaGraus escala = escalaPelaRoda(roda, ajustes);
    acertarFase(escala, {}, ajustes, nullptr, 0.0);
    return escala;
}

// Continua a cópia; a tarefa começa quando ela acaba.
void continuarCopia(const PedidoDosGraus& p, GrausEmCurso& e) {
    if (!continuarCopiaDaRoda(p.historico, e.geracao, e.copia)) return;
    e.tarefa.iniciar([entrada = tirarEntradaDaRoda(e.copia), ajustes = e.pedido.ajustes] {
        return escalaDaCopia(entrada, ajustes);
    }, e.geracao);
}

void pedir(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& cache) {
    CacheGraus novo;
    guardarChaves(novo, p);
    const TrechoHist* g = p.historico && p.vistaPosicionada ? p.historico->trechoDe(p.amostraDaVista) : nullptr;
    if (!g || !taxaAceita(g->taxa)) {
        novo.escala.erro = "sem sinal";
        guardarNaHora(cache, e, std::move(novo), 1.0);
        return;
    }
    novo.inicioDoTrecho = g->primeiro;
    if (p.ajustes.manual) {
        novo.escala = escalaPorMarcas(p.marcaInicio, p.marcaFim, p.ajustes);
        novo.amostraDeOrigem = p.amostraDaVista;
        guardarNaHora(cache, e, std::move(novo), g->taxa);
        return;
    }
    const IntervaloDosGraus t = intervaloDosGraus(std::max(g->primeiro, p.historico->primeiro()), g->fim, g->taxa,
                                                  p.inicioDaJanela, p.fimDaJanela, p.amostraDaVista);
    const bool canalValido = p.canal >= 0 && p.canal < Historico::canais;
    if (!t.valido || !canalValido || !g->ajustes.canais[static_cast<std::size_t>(p.canal)].ligado) {
        novo.escala.erro = !t.valido ? t.erro : "o canal do virabrequim está desligado";
        novo.amostraDeOrigem = t.primeira;
        guardarNaHora(cache, e, std::move(novo), g->taxa);
        return;
    }
    novo.amostraDeOrigem = t.primeira;
    ++e.geracao;
    e.pedido = std::move(novo);
    e.taxaPedida = g->taxa;
    EntradaRoda entrada;
    entrada.primeiraAmostra = t.primeira;
    entrada.taxa = g->taxa;
    entrada.escala = p.escala;
    entrada.canal = p.canal;
    entrada.geracao = e.geracao;
    comecarCopiaDaRoda(e.copia, *p.historico, {t.primeira, t.ultima}, std::move(entrada));
    continuarCopia(p, e);
}

}  // namespace

IntervaloDosGraus intervaloDosGraus(std::uint64_t lo, std::uint64_t hi, double taxa, double inicioDaJanela,
                                    double fimDaJanela, std::uint64_t amostraDaVista) {
    IntervaloDosGraus t;
    const double comprimento = fimDaJanela - inicioDaJanela;
    const double maximo = kAmostrasDosGraus / taxa;
    if (!std::isfinite(comprimento) || comprimento > 0.75 * maximo) {
        t.erro = "diminua o tempo na tela para ver os graus";
        return t;
    }
    const double sobra = std::max(0.0, maximo - comprimento);
    const double antes = std::min(0.7 * sobra, 1.0);
    const double depois = std::min(0.3 * sobra, 0.4);
    const double vista = static_cast<double>(amostraDaVista);
    t.primeira = amostraLimitada((inicioDaJanela - antes) * taxa + vista, lo, hi);
    t.ultima = amostraLimitada((fimDaJanela + depois) * taxa + vista, t.primeira, hi);
    t.valido = true;
    return t;
}

bool mesmasChaves(const CacheGraus& c, const PedidoDosGraus& p) {
    return c.ajustes == p.ajustes && c.chaveCanal == p.canal && c.chaveMarcaFim == p.marcaFim &&
           c.chaveMarcaInicio == p.marcaInicio && c.chaveFimDaJanela == p.fimDaJanela &&
           c.chaveInicioDaJanela == p.inicioDaJanela &&
           c.chaveFimDoHistorico == (p.historico ? p.historico->fim() : 0) &&
           c.chaveAmostraDaVista == p.amostraDaVista;
}

void passoDosGraus(const PedidoDosGraus& p, GrausEmCurso& e, CacheGraus& cache) {
    if (!p.ajustes.ligado) {
        if (cache.ajustes.ligado || !cache.escala.trechos.empty()) guardarNaHora(cache, e, CacheGraus{}, 1.0);
        return;
    }
    if (e.tarefa.pronta()) {
        Colheita<EscalaGraus> colhida = e.tarefa.colher(e.geracao);
        if (colhida.valeu || !colhida.falha.empty()) {
            cache = e.pedido;
            cache.escala = colhida.valeu ? std::move(colhida.valor) : EscalaGraus{};
            if (!colhida.valeu) cache.escala.erro = colhida.falha;
            e.taxa = e.taxaPedida;
        }
    }
    if (e.copia.ativa) {
        continuarCopia(p, e);
    } else if (!e.tarefa.pendente() && !mesmasChaves(e.pedido, p)) {
        pedir(p, e, cache);
    }
    porNaVista(cache, e, p.amostraDaVista);
}

bool anguloDaRegua(const CacheGraus& c, double tempoDaVista, bool noCiclo, double& angulo) {
    if (!c.ajustes.ligado || c.escala.trechos.empty()) return false;
    const double t = tempoDaVista - c.origemNaVista;
    return noCiclo ? c.escala.anguloNoCiclo(t, angulo) : c.escala.anguloEm(t, angulo);
}

bool anguloDoRotulo(const CacheGraus& c, double tempoDaVista, double& angulo) {
    if (c.cicloValido && c.cicloInteiro) {
        const double comprimento = c.fimDoCiclo - c.inicioDoCiclo;
        if (tempoDaVista >= c.fimDoCiclo - 1e-6 * comprimento) {
            angulo = c.escala.ciclo;
            return true;
        }
    }
    return anguloDaRegua(c, tempoDaVista, true, angulo);
}

void cicloDaTela(CacheGraus& c, bool todaTela, bool comDisparo, double inicioDaJanela, double fimDaJanela,
                 double marcaInicio, double marcaFim) {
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
    c.cicloValido = true;
    c.cicloInteiro = inteiro;
    c.inicioDoCiclo = inicio + c.origemNaVista;
    c.fimDoCiclo = fim + c.origemNaVista;
}

std::vector<MarcaDeGrau> marcasDeGraus(const CacheGraus& c, double esquerda, double direita) {
    std::vector<MarcaDeGrau> marcas;
    const EscalaGraus& e = c.escala;
    if (c.ajustes.partes <= 0 || !(esquerda < direita)) return marcas;
    const double passo = static_cast<double>(e.ciclo) / c.ajustes.partes;
    const double de = esquerda - c.origemNaVista;
    const double ate = direita - c.origemNaVista;
    for (const TrechoGraus& t : e.trechos) {
        if (!t.valido()) continue;
        const double t0 = e.manual ? de : std::max(de, t.tempos.front());
        const double t1 = e.manual ? ate : std::min(ate, t.tempos.back());
        if (!(t0 < t1)) continue;
        const double a0 = t.anguloDoTempo(t0, e.manual) + t.deslocamento;
        const double a1 = t.anguloDoTempo(t1, e.manual) + t.deslocamento;
        if (!std::isfinite(a0) || !std::isfinite(a1) || (a1 - a0) / passo > 2000.0) continue;
        for (double k = std::ceil(a0 / passo - 1e-9); k * passo <= a1 + 1e-9; k += 1.0) {
            const double angulo = k * passo;
            marcas.push_back({t.tempoDoAngulo(angulo - t.deslocamento, e.manual) + c.origemNaVista,
                              restoDoCiclo(angulo, e.ciclo)});
        }
    }
    return marcas;
}

}  // namespace nucleo
