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
constexpr double kTaxaDaJanelaCurta = 2000000.0;

}  // namespace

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
    return modoRapido || (g && g->taxa > kTaxaDaJanelaCurta) ? kJanelaMinimaRapida : kJanelaMinimaNormal;
}

void App::mudarJanela(double segundos) {
    perfil.janela_s = std::clamp(segundos, janelaMinima(), janelaMaxima());
    restaurarJanela();
    // No modo rápido o tamanho da foto segue a janela.
    if (modoRapido && !historicoDoArquivo) enviarPedido(perfil, rodando);
}

double App::restaurarJanela() {
    const double j = perfil.janela_s;
    inicioDaJanela = -perfil.pre_disparo * j;
    fimDaJanela = j - perfil.pre_disparo * j;
    return j;
}

void App::irParaAmostra(std::uint64_t indice, bool procurarDisparo) {
    const nucleo::Historico& h = historicoEmUso();
    if (h.fim() <= h.primeiro()) return;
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
        if (amostraDaVista == 0 || !d.ultimoAte(h.primeiro(), amostraDaVista - 1, achado)) return;
    } else if (!d.primeiroEntre(amostraDaVista + 1, h.fim(), achado)) {
        return;
    }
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
    irParaAmostra(historico->fim() - 1, true);
}

nucleo::Escala App::escalaDoCanal(const nucleo::TrechoHist& trecho, int canal) const {
    const auto c = static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1));
    // Ponta, inversão e transdutor do perfil do trecho; V/div e zero do que foi gravado.
    const nucleo::CanalPerfil& p = perfilDoTrecho(trecho).canais[c];
    const nucleo::CanalAquisicao& gravado = trecho.ajustes.canais[c];
    return nucleo::escalaNoTransdutor(nucleo::escalaEmVolts(gravado.vdiv, gravado.zero, p.ponta, p.inverter),
                                      p.unidade, p.volts_por_unidade, p.volts_no_zero);
}

}  // namespace tela
