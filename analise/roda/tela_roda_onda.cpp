// A volta mostrada como texto e como onda.
#include <algorithm>
#include <string>

#include "analise/roda/tela_roda.h"
#include "analise/roda/tela_roda_partes.h"
#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "tela/osciloscopio/escala_na_tela.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Shows the turn as a centred line of text and as a wave traced by the oscilloscope's own drawing
// code. For the wave it changes a copy of the view, anchored at the tooth that opens the turn, so
// time zero is that tooth and the turn ends at one period. When the turn has no period, or its
// samples cannot be found in the history, blank space of the same size is reserved instead.
constexpr double kAntesDaVolta = 0.06;  // frações do período no eixo do tempo
constexpr double kDepoisDaVolta = 1.1;

// Índice no histórico do dente de falha que abre a volta; falso fora da faixa.
bool amostraDaFalha(const nucleo::ResultadoRoda& r, const nucleo::VoltaRoda& volta, std::uint64_t& amostra) {
    if (volta.primeiroDente >= r.analise.dentes.size()) return false;
    // Time in seconds times the sample rate gives an offset from the first analysed sample. At
    // 1,000,000 samples per second, 0.5 s is 500,000; with primeiraAmostra at 2,000,000 the result
    // is 2,500,000.
    const double k = r.analise.dentes[static_cast<std::size_t>(volta.primeiroDente)].tempo * r.taxa;
    // Refuses negative values, NaN and numbers too large, since converting a double outside the
    // integer's range is undefined.
    if (!(k >= 0.0 && k < 9e18)) return false;
    amostra = r.primeiraAmostra + static_cast<std::uint64_t>(k);
    return true;
}

}  // namespace

void linhaDaVolta(const nucleo::VoltaRoda& volta) {
    std::string texto = "uma volta: " + nucleo::formatarComPrefixo(volta.periodo, "s", 4).texto();
    // An incomplete turn shows its period but no rotation.
    texto += volta.valida ? " = " + nucleo::formatarNumero(volta.rpm, 0) + " rpm" : std::string(", incompleta");
    const float l = ImGui::CalcTextSize(texto.c_str()).x;
    // Centres the text, but never starts left of the current cursor when it is wider than the
    // window.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), (ImGui::GetWindowContentRegionMax().x - l) / 2.0f));
    textoColorido(volta.valida ? corDestaque : corRuim, texto.c_str());
}

void ondaDaVolta(const VistaDoSinal& vista, const nucleo::ResultadoRoda& r, const nucleo::VoltaRoda& volta,
                 int canal, const DesenhoDaRoda& desenho, float altura) {
    const ImVec2 tamanho(ImGui::GetContentRegionAvail().x, altura);
    // A vista da volta, só para este gráfico: a da App fica como estava.
    VistaDoSinal daVolta = vista;
    std::uint64_t inicio = 0;
    // The sample is looked up only for a positive period. On failure inicio stays unused, because
    // the stretch below becomes null.
    const bool temVolta = volta.periodo > 0.0 && amostraDaFalha(r, volta, inicio);
    daVolta.trecho = temVolta ? vista.historico->trechoDe(inicio) : nullptr;
    if (!daVolta.trecho) {
        ImGui::Dummy(tamanho);
        return;
    }
    const double periodo = volta.periodo;
    daVolta.amostraDaVista = inicio;
    daVolta.vistaPosicionada = true;
    daVolta.seguindo = false;
    // With a period of 50 ms the window runs from -3 to 55 ms, so the opening tooth and the start
    // of the next turn are both in sight.
    daVolta.inicioDaJanela = -kAntesDaVolta * periodo;
    daVolta.fimDaJanela = kDepoisDaVolta * periodo;

    const nucleo::Escala e = escalaDoCanal(daVolta, *daVolta.trecho, canal);
    // The two ends of the raw range are converted to the channel's scale. An inverted scale gives
    // the larger value first, so the axis sorts them, and equal ends get a height of 1.
    const double a = e.valor(0.0), b = e.valor(255.0);
    double span = periodo;
    grafico::EixoX x;
    x.fixo = true;
    x.min = daVolta.inicioDaJanela;
    x.max = daVolta.fimDaJanela;
    x.formatador = formatarEixoTempo;
    x.dados = &span;
    x.flags = (desenho.escalaDeTempo ? 0 : grafico::EixoSemRotulos) | (desenho.grade ? 0 : grafico::EixoSemGrade);
    grafico::EixoY y;
    y.min = std::min(a, b);
    y.max = a != b ? std::max(a, b) : y.min + 1.0;
    y.flags = grafico::EixoSemRotulos | (desenho.grade ? 0 : grafico::EixoSemGrade);
    if (!grafico::iniciarGrafico("##ondaRoda", tamanho, x, y, grafico::SemEntradas)) return;
    const Cor& destaque = corDestaque;
    // The shaded band and the two vertical lines mark exactly one period; the wave outside them
    // belongs to the neighbouring turns.
    grafico::faixaEmX(0.0, periodo, corImGui(destaque, 0.1f));
    const double limites[2] = {0.0, periodo};
    grafico::linhasVerticais("##limites", limites, 2, corImGui(destaque), 1.5f * escalaDaInterface());
    desenharOnda(daVolta, *desenho.ajustes, desenho.estilo, *desenho.grafico, canal, false,
                 grafico::tamanhoDaArea().x);
    marcadoresDeZero(daVolta, *desenho.ajustes, canal, false, false);
    grafico::terminarGrafico();
}

}  // namespace tela
