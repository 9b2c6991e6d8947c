/*
 * Keeps a fault search up to date while samples arrive, in small steps from one call of atualizar
 * to the next. Each call collects a finished search, restarts if the signal or settings changed,
 * advances the sweeps, and then copies their points in portions. Once the copy is complete it
 * moves into a background task, so the task never reads the sweeps themselves. The generation
 * number ties a result to the settings it was launched with.
 */
#include "analise/medidas/buscador.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace nucleo {

namespace {

// Cria a varredura quando ela é pedida e ainda não existe; apaga quando não é.
void manterVarredura(std::unique_ptr<Tendencia>& varredura, bool pedida, std::int32_t canal, std::int32_t tipo) {
    if (!pedida)
        varredura.reset();
    else if (!varredura)
        varredura = std::make_unique<Tendencia>(canal, tipo);
}

}  // namespace

Buscador::~Buscador() { tarefa.esperar(); }

void Buscador::limpar() {
    varreduraDePulsos.reset();
    varreduraDaMinima.reset();
    varreduraDaMaxima.reset();
    recomecar(kSemTrecho, -1, BuscaPerfil{});
    // Puts the last launch far in the past, so that on a clock counted from zero the next search
    // need not wait out the 0.3 s.
    ultimoLancamento = -100.0;
}

void Buscador::recomecar(std::uint64_t identidade, std::int32_t novoCanal, const BuscaPerfil& busca) {
    trecho = identidade;
    canal = novoCanal;
    ajustes = busca;
    // Raising the generation is what makes a search still running come back as outdated when it is
    // collected.
    ++geracao;
    feito = Feito{};
    fimLancado = 0;
    copiando = false;
    emCopia = EntradaBusca{};
}

void Buscador::prepararVarreduras() {
    if (!varreduraDePulsos) {
        // As três recomeçam juntas.
        varreduraDePulsos = std::make_unique<Tendencia>(canal, tendenciaPulsoBaixo);
        varreduraDePulsos->todosOsPulsos = true;
        varreduraDaMinima.reset();
        varreduraDaMaxima.reset();
    }
    manterVarredura(varreduraDaMinima, ajustes.manual && ajustes.tensao_min_v.has_value(), canal,
                    tendenciaTensaoMinima);
    manterVarredura(varreduraDaMaxima, ajustes.manual && ajustes.tensao_max_v.has_value(), canal,
                    tendenciaTensaoMaxima);
}

bool Buscador::varrer(const Historico& historico, const TrechoHist& t, const Escala& escala, double orcamentoMs) {
    std::array<TendenciaNoTrecho, 3> lista;
    std::size_t n = 0;
    // Sweeps that do not exist are skipped, so the list stays compact and n tells how many entries
    // are filled.
    for (Tendencia* v : {varreduraDePulsos.get(), varreduraDaMinima.get(), varreduraDaMaxima.get()})
        if (v) lista[n++] = {v, escala};
    return !atualizarNoPrazo(std::span<const TendenciaNoTrecho>(lista.data(), n), historico, t, orcamentoMs);
}

EntradaBusca Buscador::comecarEntrada(const TrechoHist& t, std::size_t& fimDosPulsos) const {
    EntradaBusca e;
    fimDosPulsos = 0;
    if (!varreduraDePulsos || !(t.taxa > 0.0)) return e;
    e.duracao = t.tempoRelativo(t.fim);
    const std::vector<PontoTendencia>& pontos = varreduraDePulsos->pontos;
    fimDosPulsos = pontos.size();
    if (janela > 0.0 && pontos.size() > kPulsosNaJanela) {
        const auto inicio = buscarPontoNoTempo(pontos.begin(), pontos.end(), e.duracao - janela);
        // Moves the start back when the window holds too few pulses: with 100 points and a window
        // starting at index 80, min(80, 60) gives 60 and the last 40 are taken.
        e.primeiroPulso = std::min(static_cast<std::size_t>(inicio - pontos.begin()), pontos.size() - kPulsosNaJanela);
    }
    e.pulsos.reserve(fimDosPulsos - e.primeiroPulso);
    // The voltage points are copied whole here; only the pulses are left to copiarPulsos.
    if (varreduraDaMinima) e.serieDaMinima = varreduraDaMinima->pontos;
    if (varreduraDaMaxima) e.serieDaMaxima = varreduraDaMaxima->pontos;
    e.busca = ajustes;
    e.taxa = t.taxa;
    e.trecho = t.primeiro;
    e.geracao = geracao;
    return e;
}

bool Buscador::copiarPulsos(EntradaBusca& e, std::size_t fimDosPulsos, std::size_t maximo) const {
    // The position to resume from follows from what was already copied: a start of 60 with 15
    // pulses copied continues at 75.
    const std::size_t de = static_cast<std::size_t>(e.primeiroPulso) + e.pulsos.size();
    if (!varreduraDePulsos || de >= fimDosPulsos) return true;
    // At least one pulse is copied per call, so a maximum of 0 cannot stall the copy.
    const std::size_t ate = std::min(fimDosPulsos, de + std::max<std::size_t>(maximo, 1));
    const std::vector<PontoTendencia>& pontos = varreduraDePulsos->pontos;
    for (std::size_t i = de; i < ate; ++i) e.pulsos.push_back({pontos[i].tempo, pontos[i].valor});
    return ate == fimDosPulsos;
}

// Compares the size and the times of the first and last copied points, so new points at the end do
// not disturb a copy in progress. An empty range has nothing to compare.
bool Buscador::copiaNoLugar() const {
    if (!varreduraDePulsos) return false;
    const std::vector<PontoTendencia>& pontos = varreduraDePulsos->pontos;
    const auto primeiro = static_cast<std::size_t>(emCopia.primeiroPulso);
    if (fimDaCopia <= primeiro) return true;
    return pontos.size() >= fimDaCopia && pontos[primeiro].tempo == primeiroDaCopia &&
           pontos[fimDaCopia - 1].tempo == ultimoDaCopia;
}

EntradaBusca Buscador::entradaDaBusca(const TrechoHist& t) const {
    std::size_t fim = 0;
    EntradaBusca e = comecarEntrada(t, fim);
    copiarPulsos(e, fim, fim);
    return e;
}

bool Buscador::atualizar(const Historico& historico, const TrechoHist* t, const Escala& escala, std::int32_t novoCanal,
                         const BuscaPerfil& busca, double agora, double orcamentoMs) {
    bool adotou = false;
    if (tarefa.pronta()) {
        // Collected before any restart below; if the signal or settings changed in this same call,
        // recomecar drops the result and adotou goes back to false.
        Colheita<Feito> c = tarefa.colher(geracao);
        if (c.valeu) {
            feito = std::move(c.valor);
            adotou = true;
        }
    }

    const bool valido = t && novoCanal >= 0 && novoCanal < Historico::canais && t->taxa > 0.0 &&
                        t->ajustes.canais[static_cast<std::size_t>(novoCanal)].ligado != 0;
    // A missing, switched-off or out-of-range channel maps to kSemTrecho, so losing the signal
    // also counts as a change and clears the old result.
    const std::uint64_t identidade = valido ? t->primeiro : kSemTrecho;
    // Só os ajustes mudaram: as varreduras ficam; outro trecho ou canal: recomeçam.
    const bool outroSinal = identidade != trecho || novoCanal != canal;
    // Dropping this one is enough, because prepararVarreduras resets the other two when it is
    // missing.
    if (outroSinal) varreduraDePulsos.reset();
    if (outroSinal || !(busca == ajustes)) {
        recomecar(identidade, novoCanal, busca);
        adotou = false;
    }
    if (!valido) return false;

    prepararVarreduras();
    const bool alcancou = varrer(historico, *t, escala, orcamentoMs);
    // A cópia começada segue com amostras novas; pontos movidos pedem um lançamento novo.
    if (copiando && !copiaNoLugar()) {
        copiando = false;
        // Without this, an unchanged end of data would look already searched and block the new
        // launch.
        fimLancado = 0;
    }
    if (!copiando) {
        if (!alcancou || tarefa.pendente() || t->fim == fimLancado ||
            agora - ultimoLancamento < kIntervaloEntreBuscas)
            return adotou;
        ultimoLancamento = agora;
        // Recorded when the copy starts, so samples arriving during the copy still call for
        // another search later.
        fimLancado = t->fim;
        emCopia = comecarEntrada(*t, fimDaCopia);
        copiando = true;
        if (fimDaCopia > emCopia.primeiroPulso) {
            const std::vector<PontoTendencia>& pontos = varreduraDePulsos->pontos;
            primeiroDaCopia = pontos[static_cast<std::size_t>(emCopia.primeiroPulso)].tempo;
            ultimoDaCopia = pontos[fimDaCopia - 1].tempo;
        }
    }
    if (!copiarPulsos(emCopia, fimDaCopia, pulsosPorQuadro)) return adotou;
    copiando = false;
    // The lambda is mutable because a const capture could not be moved from, and the entry would
    // be copied instead.
    tarefa.iniciar([entrada = std::move(emCopia)]() mutable { return executarBusca(std::move(entrada)); }, geracao);
    emCopia = EntradaBusca{};
    return adotou;
}

}  // namespace nucleo
