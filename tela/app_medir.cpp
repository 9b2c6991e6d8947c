// Medição da janela visível: no máximo uma tarefa por vez, uma a cada 0,15 s, sobre cópias feitas aos poucos.
#include <algorithm>

#include "nucleo/diferenca.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr double kIntervaloDaMedicao = 0.15;

double agora() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

// O trecho entre as réguas de tempo, limitado ao trecho da vista.
bool entreAsReguas(const App& app, const nucleo::TrechoHist& g, std::uint64_t& primeira, std::uint64_t& fim) {
    const double v = static_cast<double>(app.amostraDaVista);
    const double lo = v + g.taxa * std::min(app.reguaT1, app.reguaT2);
    const double hi = v + g.taxa * std::max(app.reguaT1, app.reguaT2);
    const double inicio = static_cast<double>(std::max(g.primeiro, app.historicoEmUso().primeiro()));
    const double final = static_cast<double>(g.fim);
    primeira = static_cast<std::uint64_t>(std::clamp(lo, inicio, final));
    fim = static_cast<std::uint64_t>(std::clamp(hi, static_cast<double>(primeira), final));
    return primeira < fim;
}

// Começa a cópia da janela visível (ou do trecho entre as réguas); falso sem trecho a medir.
bool comecarCopia(App& app) {
    const nucleo::TrechoHist* g = app.trechoDaVista();
    std::uint64_t primeira = 0;
    std::uint64_t fim = 0;
    bool temTrecho = g && app.amostrasNaTela(primeira, fim);
    if (temTrecho && app.reguasDeTempo && app.medirEntreReguas) temTrecho = entreAsReguas(app, *g, primeira, fim);
    if (!temTrecho) return false;

    EntradaMedicao e;
    e.cortado = fim - primeira > kMaximoMedido;
    if (e.cortado) primeira = fim - kMaximoMedido;
    e.taxa = g->taxa;
    const nucleo::Perfil& doTrecho = app.perfilDoTrecho(*g);
    std::array<bool, nucleo::kCanais> canais{};
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        canais[i] = g->ajustes.canais[i].ligado != 0;
        if (!canais[i]) continue;
        e.unidades[i] = doTrecho.canais[i].textoUnidade();
        e.escalas[i] = app.escalaDoCanal(*g, c);
    }
    e.diferenca = app.perfil.diferenca;
    e.correcaoDiferenca = nucleo::correcaoDiferenca(app.perfil, g->ajustes);
    e.atraso = app.perfil.atraso;
    e.analise = doTrecho.analise;
    app.copiaDaMedicao.comecar(std::move(e), canais, app.historicoEmUso(), primeira, fim);
    return true;
}

}  // namespace

void App::medirAgora() {
    if (tarefaMedicao.pendente()) {
        if (!tarefaMedicao.pronta()) return;
        // Um resultado começado antes de trocar o sinal ou o perfil mostraria números do sinal anterior.
        nucleo::Colheita<Resultado> colhida = tarefaMedicao.colher(geracaoAnalises);
        if (!colhida.falha.empty()) resultado = Resultado{};
        else if (colhida.valeu) resultado = std::move(colhida.valor);
    }
    if (!copiaDaMedicao.ativa()) {
        const double t = agora();
        if (t - ultimaMedicao < kIntervaloDaMedicao) return;
        ultimaMedicao = t;
        if (!comecarCopia(*this)) {
            resultado = Resultado{};
            return;
        }
    }
    // A tarefa começa quando a cópia acaba, um pedaço por quadro.
    if (!copiaDaMedicao.continuar(historicoEmUso(), kAmostrasCopiadasPorQuadro)) return;
    tarefaMedicao.iniciar([entrada = copiaDaMedicao.tirar()] { return medirJanela(*entrada); }, geracaoAnalises);
}

}  // namespace tela
