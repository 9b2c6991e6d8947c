// A linha de limite: os controles no grupo "Réguas", o teste de um trecho, a busca do
// trecho acima anterior ou seguinte (em segundo plano, sobre a cópia dos resumos) e as
// faixas acima do limite no gráfico.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "grafico/grafico.h"
#include "tela/app.h"
#include "tela/osciloscopio/painel_reguas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr double kCodigoDoLimite = 200.0;
constexpr double kFracaoDoAchado = 0.3;  // o ponto achado fica a 30 % da tela
constexpr float kOpacidadeDaFaixa = 0.18f;

// Returns -1 when no channel is on, so callers must handle that before using the result as an
// index.
int primeiroLigado(const nucleo::Perfil& p) {
    for (int c = 0; c < nucleo::kCanais; ++c)
        if (p.canalLigado(c)) return c;
    return -1;
}

}  // namespace

void App::painelLimite() {
    // Canal desligado no perfil: o primeiro ligado.
    if (limiteLigado && !perfil.canalLigado(canalDoLimite)) {
        const int c = primeiroLigado(perfil);
        if (c >= 0) canalDoLimite = c;
    }
    // The channel may still be invalid here, since the replacement above runs only with the limit
    // on and some channel on. The clamp keeps the index inside the array.
    const nucleo::CanalPerfil& doLimite =
        perfil.canais[static_cast<std::size_t>(std::clamp(canalDoLimite, 0, nucleo::kCanais - 1))];
    const std::string nivel =
        nucleo::formatarPelaResolucao(nivelDoLimite, doLimite.escala().ganho, doLimite.textoUnidade()).texto();
    const PedidoDoLimite pedido = controlesDoLimite(&limiteLigado, &canalDoLimite, perfil, nivel);
    // Ligado agora: o canal do disparo quando o do limite está desligado, e o nível no código 200.
    if (pedido.ligou && !perfil.canalLigado(canalDoLimite)) canalDoLimite = perfil.disparo_canal;
    // Last resort when the trigger channel is off too: the first channel that is on, or 0 when
    // none is, so that the index below stays valid.
    if (pedido.ligou && !perfil.canalLigado(canalDoLimite)) canalDoLimite = std::max(primeiroLigado(perfil), 0);
    // The level is kept in the channel's own unit, so it is recomputed when the channel changes. A
    // number chosen for one scale would mean something else on another.
    if (pedido.ligou || pedido.trocouCanal)
        nivelDoLimite = perfil.canais[static_cast<std::size_t>(canalDoLimite)].escala().valor(kCodigoDoLimite);
    // Comes after the channel and level are settled, because the search copies both when it
    // starts.
    if (pedido.direcao != 0) buscarLimite(pedido.direcao);
}

bool App::blocoAcimaDoLimite(const nucleo::TrechoHist& trecho, std::uint64_t de, std::uint64_t ate) const {
    return trechoAcimaDoNivel(historicoEmUso(), trecho, escalaDoCanal(trecho, canalDoLimite), canalDoLimite,
                              nivelDoLimite, de, ate);
}

void App::buscarLimite(int direcao) {
    const nucleo::Historico& h = historicoEmUso();
    if (h.fim() <= h.primeiro() || canalDoLimite < 0 || canalDoLimite >= nucleo::kCanais) return;
    // Onde a busca começa: o ponto achado da última vez, o meio da tela ou o mais novo.
    std::uint64_t inicio = h.fim() - 1;
    if (const nucleo::TrechoHist* g = trechoDaVista()) {
        // Continues from the last find while the view still rests on it and 0 is still in the
        // window. Starting from the middle would be wrong then: the find sits at 30 % of the
        // window, so the middle lies 20 % of its width further on, and points between the two
        // would be skipped going forward.
        if (amostraDaVista == amostraDoLimite && inicioDaJanela <= 0.0 && fimDaJanela >= 0.0) {
            inicio = amostraDaVista;
        } else {
            // The window is in seconds relative to the view's sample. With the view at 100000, a
            // window of -0.3 to 0.7 s and a rate of 10000, the middle is 0.2 s later, at sample
            // 102000.
            const double meio = static_cast<double>(amostraDaVista) + (inicioDaJanela + fimDaJanela) / 2.0 * g->taxa;
            const double menor = static_cast<double>(h.primeiro());
            const double maior = static_cast<double>(h.fim() - 1);
            // Clamping happens before the conversion because turning a negative, huge or
            // non-finite double into an unsigned integer is undefined. A non-finite middle falls
            // back to the newest sample.
            inicio = std::isfinite(meio) ? static_cast<std::uint64_t>(std::clamp(meio, menor, maior)) : h.fim() - 1;
        }
    }
    std::vector<TrechoDaBusca> trechos;
    trechos.reserve(h.trechos().size());
    const VistaDoSinal vista = vistaDoSinal();
    for (const nucleo::TrechoHist& t : h.trechos()) {
        // Each stretch carries its own scale and on/off state, since the settings may differ from
        // one stretch to the next.
        trechos.push_back({t.primeiro, t.fim, tela::escalaDoCanal(vista, t, canalDoLimite),
                           t.ajustes.canais[static_cast<std::size_t>(canalDoLimite)].ligado != 0});
    }
    auto copia = std::make_shared<CopiaDoLimite>(copiarParaOLimite(h, canalDoLimite, trechos, nivelDoLimite));
    const std::uint64_t bloco = inicio / nucleo::Historico::amostrasPorBloco;
    // The channel and level travel with the result so that colherBuscaDoLimite can tell whether it
    // still answers the current limit.
    const ResultadoDaBusca base{std::nullopt, direcao, canalDoLimite, nivelDoLimite};
    // The task captures only the shared copy, the starting block and the base result. It must not
    // reach the App or the live history, which the interface goes on using while the search runs.
    tarefaDoLimite.iniciar(
        [copia, bloco, base] {
            ResultadoDaBusca r = base;
            r.bloco = buscarBlocoAcima(*copia, bloco, base.direcao);
            return r;
        },
        geracaoDoLimite);
}

void App::colherBuscaDoLimite() {
    nucleo::Colheita<ResultadoDaBusca> c = tarefaDoLimite.colher(geracaoDoLimite);
    if (!c.terminou) return;
    if (!c.falha.empty()) {
        mensagem("!A busca do limite falhou: " + c.falha, true);
        return;
    }
    const ResultadoDaBusca& r = c.valor;
    // An answer for another channel or level is dropped without a message. Exact comparison of the
    // level works because the result holds a plain copy of it.
    if (!c.valeu || r.canal != canalDoLimite || r.nivel != nivelDoLimite) return;
    if (!r.bloco) {
        mensagem(r.direcao < 1 ? "Não há ponto acima do limite antes deste"
                               : "Não há outro ponto acima do limite depois deste",
                 false);
        return;
    }
    const nucleo::Historico& h = historicoEmUso();
    // The oldest block may be only partly kept, with its nominal start before the first stored
    // sample. Taking the larger of the two gives a sample that can belong to a stretch.
    const std::uint64_t primeira = std::max(*r.bloco * nucleo::Historico::amostrasPorBloco, h.primeiro());
    const nucleo::TrechoHist* g = h.trechoDe(primeira);
    if (!g) return;
    // The background search gives only a block. The sample itself is located now, in the current
    // history, and the jump is abandoned quietly if the stretch or the point can no longer be
    // found.
    const auto alvo = amostraAcimaNoBloco(h, *g, escalaDoCanal(*g, canalDoLimite), canalDoLimite, nivelDoLimite,
                                          *r.bloco);
    if (!alvo) return;
    if (!historicoDoArquivo) seguindo = false;
    irParaAmostra(*alvo, false);
    // Read back from the view after the jump, because buscarLimite compares this value with
    // amostraDaVista to know whether the view has moved since.
    amostraDoLimite = amostraDaVista;
    const double largura = fimDaJanela - inicioDaJanela;
    // Moves the window without changing its width. A width of 1 s becomes -0.3 to 0.7 s, which
    // puts the find, at 0, at 30 % of the screen.
    inicioDaJanela = -kFracaoDoAchado * largura;
    fimDaJanela = inicioDaJanela + largura;
}

void App::marcarLimite(int canal) {
    if (!limiteLigado || canal != canalDoLimite) return;
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g) return;
    const nucleo::Historico& h = historicoEmUso();
    const grafico::Limites lim = grafico::limites();
    const double vista = static_cast<double>(amostraDaVista);
    // a and b are the visible range in absolute samples, cut to what is both still in the history
    // and inside the view's stretch. Scale and rate are valid for that stretch only.
    const double a = std::max(lim.xMin * g->taxa + vista, static_cast<double>(std::max(h.primeiro(), g->primeiro)));
    const double b = std::min(lim.xMax * g->taxa + vista, static_cast<double>(std::min(h.fim(), g->fim)));
    // Written as a negation so that a NaN limit also leaves here, before the conversions to
    // integer.
    if (!(a < b)) return;
    const auto de = static_cast<std::uint64_t>(std::ceil(a));
    // The end is exclusive, so both limits round up. From 10.2 to 20.5 gives 11 to 21, which
    // covers samples 11 to 20.
    const auto ate = static_cast<std::uint64_t>(std::ceil(b));
    const double largura = std::max(static_cast<double>(grafico::tamanhoDaArea().x), 1.0);
    // About one step per pixel: 100000 samples over 1000 pixels give steps of 100. The floor of 1
    // keeps the step from becoming zero when zoomed in.
    const auto passo = static_cast<std::uint64_t>(std::max((b - a) / largura, 1.0));
    const nucleo::Escala escala = escalaDoCanal(*g, canal);
    faixasAcimaDoLimite(
        de, ate, passo,
        [&](std::uint64_t x, std::uint64_t y) { return trechoAcimaDoNivel(h, *g, escala, canal, nivelDoLimite, x, y); },
        faixasDoLimite);
    const float s = escalaDaInterface();
    const ImVec4 cor = corImGui(corDoGrafico(graficoAmbar), kOpacidadeDaFaixa);
    for (const auto& [inicio, fim] : faixasDoLimite) {
        grafico::faixaEmX((static_cast<double>(inicio) - vista) / g->taxa, (static_cast<double>(fim) - vista) / g->taxa,
                          cor, 2.0f * s);
    }
}

}  // namespace tela
