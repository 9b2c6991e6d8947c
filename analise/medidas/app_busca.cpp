// A tela da busca de falhas na App: o buscador no quadro, o painel, as faixas sobre o
// gráfico e a ida a uma falha.
#include "analise/medidas/regras_da_busca.h"
#include "analise/medidas/tela_busca.h"
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

namespace {

// Time budget in milliseconds handed to the searcher each time the panel is drawn.
constexpr double kOrcamentoDaTelaMs = 6.0;

}  // namespace

// The tela:: qualifier reaches the free function; the bare name would find this method and
// recurse.
int App::canalDaBusca() const { return tela::canalDaBusca(perfil); }

// The searcher advances before the panel is drawn, so the panel shows this frame's result. Clicks
// come back in pedidos and are acted on only after drawing, so the view does not move halfway
// through it.
void App::painelBusca(float largura, float altura) {
    const nucleo::TrechoHist* trecho = trechoEmVista();
    const int canal = canalDaBusca();
    const nucleo::Escala escala = trecho ? escalaDoCanal(*trecho, canal) : nucleo::Escala{};
    buscador.atualizar(historicoEmUso(), trecho, escala, canal, perfil.busca,
                       static_cast<double>(plataforma::tiquesMs()) / 1000.0, kOrcamentoDaTelaMs);
    // While the view follows a live capture the selection is dropped; a negative time stands for
    // no selection.
    if (seguindo && rodando && !historicoDoArquivo) falhaSelecionada = -1.0;
    const EstadoDaBusca estado{&perfil.busca, &buscador.feito, &tiposDeFalhaVisiveis, &falhaSelecionada,
                               &falhaSelecionadaAntes};
    PedidosDaBusca pedidos;
    desenharPainelBusca(vistaDoSinal(), estado, canal, [this] { painelVigia(); }, largura, altura, fonteNegrito,
                        pedidos);
    if (pedidos.irPara) irParaFalha(*pedidos.irPara);
    if (pedidos.vizinha != 0) irParaFalhaVizinha(pedidos.vizinha);
}

// Bands appear only on the search screen, over the searched channel, with the view stopped at a
// position and a finished result.
void App::falhasNoGrafico(int canal) {
    if (telaAtual != kTelaBusca || canal != canalDaBusca() || seguindo || !vistaPosicionada || !buscador.feito.pronto)
        return;
    const nucleo::TrechoHist* t = historicoEmUso().trechoDe(amostraDaVista);
    // Failure times are relative to the start of the searched segment, so a view on another
    // segment must not show them. The negated comparison also rejects a NaN rate.
    if (!t || t->primeiro != buscador.feito.trecho || !(t->taxa > 0.0)) return;
    const double t0 = t->tempoRelativo(amostraDaVista);
    faixasDasFalhas(buscador.feito.resultado, tiposDeFalhaVisiveis, t0, falhaSelecionada);
}

// Looks up the searched segment in the history first and falls back to the one in view. If neither
// starts at the sample the result was made for, nothing moves and the selection stays.
void App::irParaFalha(const nucleo::Falha& falha) {
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* t = h.trechoDe(buscador.feito.trecho);
    if (!t) t = trechoEmVista();
    if (!t || t->primeiro != buscador.feito.trecho) return;
    irParaMomento(*t, falha.tempo, falha.valor);
    falhaSelecionada = falha.tempo;
}

void App::irParaFalhaVizinha(int direcao) {
    const nucleo::TrechoHist* t = trechoEmVista();
    if (!t || !buscador.feito.pronto || t->primeiro != buscador.feito.trecho || !(t->taxa > 0.0)) return;
    const bool noPassado = !seguindo && vistaPosicionada;
    const std::uint64_t amostra = noPassado ? amostraDaVista : t->fim;
    // A selected failure is the starting point, so repeated steps walk the list one by one.
    // Without one, the search starts at the view's sample, or at the end of the segment when the
    // view is following.
    const double referencia = falhaSelecionada >= 0.0 ? falhaSelecionada : t->tempoRelativo(amostra);
    const FalhasDaTela falhas = falhasDaTela(buscador.feito.resultado, tiposDeFalhaVisiveis,
                                             primeiroTempoGuardado(*t, historicoEmUso().primeiro()));
    if (const nucleo::Falha* f = falhaVizinha(falhas.lista, referencia, direcao)) irParaFalha(*f);
}

std::vector<double> App::momentosDasFalhas() const {
    return tela::momentosDasFalhas(buscador.feito, tiposDeFalhaVisiveis, trechoEmVista(), historicoEmUso().primeiro());
}

}  // namespace tela
