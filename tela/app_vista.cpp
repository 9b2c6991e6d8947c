// Janela visível e navegação: o ponto da vista no histórico em uso, os limites da
// janela e a escala de cada canal no trecho em que foi gravado.
#include <algorithm>

#include "nucleo/escala.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr double kJanelaMaximaNormal = 100.0;
constexpr double kJanelaMaximaRapida = 0.001;
constexpr double kJanelaMinimaNormal = 2e-5;
constexpr double kJanelaMinimaRapida = 5e-8;
// Samples per second; a stretch recorded above this rate may use the short minimum window even
// outside the fast mode.
constexpr double kTaxaDaJanelaCurta = 2000000.0;

}  // namespace

// The result points into the App and its histories instead of copying them, so it must not outlive
// them. With a file open, historico is the file's, while historicoAoVivo and demonstracao still
// describe the live signal.
VistaDoSinal App::vistaDoSinal() const {
    VistaDoSinal v;
    v.historico = &historicoEmUso();
    v.historicoAoVivo = historico.get();
    v.disparador = &disparadorEmUso();
    v.perfil = &perfil;
    v.perfilAoVivo = &perfilAoVivo;
    v.perfisVigentes = &perfisVigentes;
    v.trecho = trechoDaVista();
    v.amostraDaVista = amostraDaVista;
    v.vistaPosicionada = vistaPosicionada;
    v.seguindo = seguindo;
    v.inicioDaJanela = inicioDaJanela;
    v.fimDaJanela = fimDaJanela;
    v.rodando = rodando;
    v.aguardandoDisparoUnico = aguardandoDisparoUnico;
    v.arquivo = historicoDoArquivo != nullptr;
    v.nomeDoArquivo = &nomeDoArquivo;
    v.simulado = historicoDoArquivo ? arquivoSimulado : sinalSimulado;
    v.demonstracao = sinalSimulado;
    v.defeitoSurpresa = defeitoSurpresa;
    v.simulacao = &simulacao;
    return v;
}

// The callbacks capture this, so the returned actions must not be used after the App is gone.
AcoesDaTela App::acoesDaTela() {
    AcoesDaTela a;
    a.mensagem = [this](std::string texto, bool erro) { mensagem(std::move(texto), erro); };
    a.pedirConfirmacao = [this](std::string pergunta, std::string detalhe, std::string botao,
                                std::function<void()> acao) {
        pedirConfirmacao(std::move(pergunta), std::move(detalhe), std::move(botao), std::move(acao));
    };
    a.irParaAmostra = [this](std::uint64_t amostra, bool procurarDisparo) { irParaAmostra(amostra, procurarDisparo); };
    a.irParaMomento = [this](const nucleo::TrechoHist& trecho, double tempo, double largura) {
        irParaMomento(trecho, tempo, largura);
    };
    a.pedidos = &pedidos;
    return a;
}

// An open file takes precedence over the live signal; without one, the live history must exist, as
// it is dereferenced unchecked.
nucleo::Historico& App::historicoEmUso() { return historicoDoArquivo ? *historicoDoArquivo : *historico; }

const nucleo::Historico& App::historicoEmUso() const {
    return historicoDoArquivo ? *historicoDoArquivo : *historico;
}

const nucleo::Disparador& App::disparadorEmUso() const {
    return historicoDoArquivo ? disparadorDoArquivo : disparador;
}

const nucleo::TrechoHist* App::trechoDaVista() const {
    return vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
}

double App::janelaMaxima() const { return modoRapido ? kJanelaMaximaRapida : kJanelaMaximaNormal; }

double App::janelaMinima() const {
    const nucleo::TrechoHist* g = trechoDaVista();
    // The whole "or" is the condition: a stretch at 5,000,000 samples per second allows 5e-8 s in
    // either mode, while one at exactly 2,000,000 in normal mode stops at 2e-5 s.
    return modoRapido || (g && g->taxa > kTaxaDaJanelaCurta) ? kJanelaMinimaRapida : kJanelaMinimaNormal;
}

void App::mudarJanela(double segundos) {
    // Asking for 500 s gives 100 s in normal mode and 0.001 s in fast mode.
    perfil.janela_s = std::clamp(segundos, janelaMinima(), janelaMaxima());
    restaurarJanela();
    // No modo rápido o tamanho da foto segue a janela.
    if (modoRapido && !historicoDoArquivo) enviarPedido(perfil, rodando);
}

// Places the window so that time zero falls at the pre_disparo share: 0.01 s with 0.2 runs from
// -0.002 to 0.008 s. Any panning is lost, since both ends are recomputed from the profile.
double App::restaurarJanela() {
    const double j = perfil.janela_s;
    inicioDaJanela = -perfil.pre_disparo * j;
    fimDaJanela = j - perfil.pre_disparo * j;
    return j;
}

// Leaves the view untouched when the history is empty or no stretch holds the sample. If the
// trigger search finds nothing, the view stays on the chosen sample with vistaNoDisparo false.
void App::irParaAmostra(std::uint64_t indice, bool procurarDisparo) {
    const nucleo::Historico& h = historicoEmUso();
    if (h.fim() <= h.primeiro()) return;
    // The end is exclusive, so the last valid sample is fim() - 1; the empty test above keeps the
    // clamp limits in order.
    const std::uint64_t d = std::clamp(indice, h.primeiro(), h.fim() - 1);
    const nucleo::TrechoHist* g = h.trechoDe(d);
    if (!g) return;
    amostraDaVista = d;
    vistaPosicionada = true;
    vistaNoDisparo = false;
    if (!procurarDisparo) return;
    // O disparo mais novo até uma janela antes do ponto escolhido.
    const auto janela =
        static_cast<std::uint64_t>(std::max(fimDaJanela - inicioDaJanela, perfil.janela_s) * g->taxa);
    std::uint64_t achado = 0;
    // Limiting the subtraction to d avoids unsigned wraparound: with d 300 and a window of 1000
    // samples it gives 0, which is then raised to the start of the stretch. The search therefore
    // does not cross into an earlier recording.
    if (disparadorEmUso().ultimoAte(std::max(g->primeiro, d - std::min(janela, d)), d, achado)) {
        amostraDaVista = achado;
        vistaNoDisparo = true;
    }
}

void App::irParaDisparoVizinho(int direcao) {
    if (!vistaPosicionada) return;
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::Disparador& d = disparadorEmUso();
    std::uint64_t achado = 0;
    if (direcao <= 0) {
        // Stepping one sample away keeps the search from finding the current trigger again; at
        // sample 0 the subtraction would wrap.
        if (amostraDaVista == 0 || !d.ultimoAte(h.primeiro(), amostraDaVista - 1, achado)) return;
    } else if (!d.primeiroEntre(amostraDaVista + 1, h.fim(), achado)) {
        return;
    }
    // In the live signal, following must stop, or the view would be taken back to the newest
    // samples.
    if (!historicoDoArquivo) seguindo = false;
    amostraDaVista = achado;
    vistaNoDisparo = true;
    restaurarJanela();
}

void App::voltarAoAgora() {
    seguindo = true;
    restaurarJanela();
    // Rodando, o próximo tique leva a vista ao que chega.
    if (rodando || historicoDoArquivo || historico->trechos().empty() || historico->fim() <= historico->primeiro()) {
        return;
    }
    // While stopped, no new samples move the view, so it goes to the last one and looks back for a
    // trigger.
    irParaAmostra(historico->fim() - 1, true);
}

nucleo::Escala App::escalaDoCanal(const nucleo::TrechoHist& trecho, int canal) const {
    // The tela:: prefix is required: the member of the same name hides the free function.
    return tela::escalaDoCanal(vistaDoSinal(), trecho, canal);
}

}  // namespace tela
