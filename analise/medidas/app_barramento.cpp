// O barramento decodificado na tela: o plano de cada quadro com a cópia aos pedaços e a
// tarefa em segundo plano, a faixa embaixo da onda do canal lido e a tabela das
// mensagens, cujo clique leva a mensagem ao meio da tela.
#include "analise/medidas/tela_barramento.h"
#include "tela/app.h"

namespace tela {

namespace {

OrigemDoBarramento origemDoBarramento(const App& app) {
    OrigemDoBarramento o;
    o.analise = app.perfilDaVista().analise;
    o.trecho = app.trechoDaVista();
    o.temJanela = app.amostrasNaTela(o.primeira, o.fim);
    o.maisAntiga = app.historicoEmUso().primeiro();
    o.aoVivo = !app.historicoDoArquivo && app.seguindo && (app.rodando || app.aguardandoDisparoUnico);
    for (int c = 0; o.trecho && c < nucleo::kCanais; ++c) {
        o.ganhoNegativo[static_cast<std::size_t>(c)] = app.escalaDoCanal(*o.trecho, c).ganho < 0.0;
    }
    return o;
}

void esquecerLeitura(App& app) {
    app.barramento = LeituraBarramento{};
    app.canalDoBarramento = -1;
    app.inicioDoBarramento = 0;
    app.taxaDoBarramento = 1.0;
    app.chaveDoBarramento = ChaveBarramento{};
}

void instalar(App& app, std::optional<LeituraDoTrecho> nova) {
    if (!nova) return;
    app.barramento = std::move(nova->leitura);
    app.canalDoBarramento = nova->chave.canal;
    app.inicioDoBarramento = nova->chave.inicio;
    app.taxaDoBarramento = nova->taxa;
    app.chaveDoBarramento = nova->chave;
}

LeituraNaTela leituraNaTela(const App& app) {
    return {&app.barramento, app.perfilDaVista().analise.tipo, app.inicioDoBarramento, app.taxaDoBarramento};
}

}  // namespace

void App::decodificarBarramento() {
    const PlanoDoBarramento plano = planejarBarramento(origemDoBarramento(*this));
    if (!plano.decodifica) {
        limparBarramento();
        return;
    }
    // Outro canal, trecho, tipo ou inversão: a leitura da tela não vale mais.
    if (canalDoBarramento >= 0 && !mesmaOrigem(chaveDoBarramento, plano.chave)) esquecerLeitura(*this);
    instalar(*this, decodificacaoDoBarramento.avancar(plano, chaveDoBarramento, historicoEmUso()));
}

void App::limparBarramento() {
    esquecerLeitura(*this);
    decodificacaoDoBarramento.descartar();
}

std::uint64_t App::fimDaLeituraAoVivo(const nucleo::TrechoHist& trecho) const {
    constexpr std::uint64_t kSemLimite = ~std::uint64_t{0};
    const bool doTrecho = !historicoDoArquivo && canalDoBarramento >= 0 && chaveDoBarramento.primeiraDoTrecho == trecho.primeiro;
    // Uma leitura muito para trás (a vista voltou a seguir) não segura a vista.
    if (!doTrecho || chaveDoBarramento.fim <= historico->primeiro() ||
        trecho.fim - std::min(trecho.fim, chaveDoBarramento.fim) > kMaximoNoBarramento) {
        return kSemLimite;
    }
    return chaveDoBarramento.fim;
}

void App::faixaDoBarramento(int canal) {
    // A tarefa lançada no começo deste quadro costuma já ter terminado.
    instalar(*this, decodificacaoDoBarramento.colher());
    if (canal == canalDoBarramento) desenharFaixaDoBarramento(vistaDoSinal(), leituraNaTela(*this), mensagemSelecionada);
}

void App::tabelaBarramento() {
    const std::optional<std::size_t> clicada =
        desenharTabelaDoBarramento(vistaDoSinal(), leituraNaTela(*this), mensagemSelecionada, fonteNegrito);
    if (!clicada) return;
    const MensagemBarramento& m = barramento.mensagens[*clicada];
    if (!historicoDoArquivo) seguindo = false;
    mensagemSelecionada = inicioDoBarramento + m.inicio;
    const double duracao = static_cast<double>(m.fim > m.inicio ? m.fim - m.inicio : 0) / taxaDoBarramento;
    const JanelaDaMensagem janela = centrarMensagem(duracao, fimDaJanela - inicioDaJanela);
    irParaAmostra(mensagemSelecionada, false);
    inicioDaJanela = janela.inicio;
    fimDaJanela = janela.fim;
}

}  // namespace tela
