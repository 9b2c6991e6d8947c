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
    ultimoLancamento = -100.0;
}

void Buscador::recomecar(std::uint64_t identidade, std::int32_t novoCanal, const BuscaPerfil& busca) {
    trecho = identidade;
    canal = novoCanal;
    ajustes = busca;
    ++geracao;
    feito = Feito{};
    fimLancado = 0;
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
    for (Tendencia* v : {varreduraDePulsos.get(), varreduraDaMinima.get(), varreduraDaMaxima.get()})
        if (v) lista[n++] = {v, escala};
    return !atualizarNoPrazo(std::span<const TendenciaNoTrecho>(lista.data(), n), historico, t, orcamentoMs);
}

EntradaBusca Buscador::entradaDaBusca(const TrechoHist& t) const {
    EntradaBusca e;
    if (!varreduraDePulsos || !(t.taxa > 0.0)) return e;
    e.duracao = static_cast<double>(t.fim - t.primeiro) / t.taxa;
    const std::vector<PontoTendencia>& pontos = varreduraDePulsos->pontos;
    if (janela > 0.0 && pontos.size() > kPulsosNaJanela) {
        const auto inicio = buscarPontoNoTempo(pontos.begin(), pontos.end(), e.duracao - janela);
        e.primeiroPulso = std::min(static_cast<std::size_t>(inicio - pontos.begin()), pontos.size() - kPulsosNaJanela);
    }
    e.pulsos.reserve(pontos.size() - e.primeiroPulso);
    for (auto p = pontos.begin() + static_cast<std::ptrdiff_t>(e.primeiroPulso); p != pontos.end(); ++p)
        e.pulsos.push_back({p->tempo, p->valor});
    if (varreduraDaMinima) e.serieDaMinima = varreduraDaMinima->pontos;
    if (varreduraDaMaxima) e.serieDaMaxima = varreduraDaMaxima->pontos;
    e.busca = ajustes;
    e.taxa = t.taxa;
    e.trecho = t.primeiro;
    e.geracao = geracao;
    return e;
}

bool Buscador::atualizar(const Historico& historico, const TrechoHist* t, const Escala& escala, std::int32_t novoCanal,
                         const BuscaPerfil& busca, double agora, double orcamentoMs) {
    bool adotou = false;
    if (tarefa.pronta()) {
        Colheita<Feito> c = tarefa.colher(geracao);
        if (c.valeu) {
            feito = std::move(c.valor);
            adotou = true;
        }
    }

    const bool valido = t && novoCanal >= 0 && novoCanal < Historico::canais && t->taxa > 0.0 &&
                        t->ajustes.canais[static_cast<std::size_t>(novoCanal)].ligado != 0;
    const std::uint64_t identidade = valido ? t->primeiro : kSemTrecho;
    // Só os ajustes mudaram: as varreduras ficam; outro trecho ou canal: recomeçam.
    const bool outroSinal = identidade != trecho || novoCanal != canal;
    if (outroSinal) varreduraDePulsos.reset();
    if (outroSinal || !(busca == ajustes)) {
        recomecar(identidade, novoCanal, busca);
        adotou = false;
    }
    if (!valido) return false;

    prepararVarreduras();
    if (!varrer(historico, *t, escala, orcamentoMs)) return adotou;

    if (tarefa.pendente() || t->fim == fimLancado || agora - ultimoLancamento < kIntervaloEntreBuscas) return adotou;
    ultimoLancamento = agora;
    fimLancado = t->fim;
    tarefa.iniciar([entrada = entradaDaBusca(*t)]() mutable { return executarBusca(std::move(entrada)); }, geracao);
    return adotou;
}

}  // namespace nucleo
