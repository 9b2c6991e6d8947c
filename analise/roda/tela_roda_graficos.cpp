// Os dois gráficos de baixo: os intervalos da volta em barras e a rotação no período.
#include <algorithm>
#include <string>
#include <vector>

#include "analise/roda/regras_da_roda.h"
#include "analise/roda/tela_roda.h"
#include "analise/roda/tela_roda_partes.h"
#include "grafico/grafico.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/estado_do_grafico.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"

namespace tela {

namespace {

// Draws the two lower charts: the intervals of one turn as bars, and the rotation over the
// analysed period as a line. Both work out their axis limits from the data before opening the
// chart, and close it only if it was opened. The bars are split into three series because a colour
// applies to a whole series. The curve's points go into lists kept in the caller's chart state.
constexpr double kLarguraDaBarra = 0.72;
constexpr double kSobraDasBarras = 1.12;
constexpr double kFolgaMinimaRpm = 10.0;
constexpr double kFolgaRpm = 0.12;

// As barras de uma das três séries.
struct Serie {
    std::vector<double> x;
    std::vector<double> y;

    // The two lists grow together, since desenhar uses the length of x for both.
    void acrescentar(double xi, double yi) {
        x.push_back(xi);
        y.push_back(yi);
    }
    void desenhar(const char* rotulo, const ImVec4& cor) const {
        grafico::barras(rotulo, x.data(), y.data(), static_cast<int>(x.size()), kLarguraDaBarra, cor);
    }
};

}  // namespace

void intervalosDaVolta(const nucleo::AnaliseRoda& a, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                       ImVec2 tamanho) {
    const std::size_t primeiro = static_cast<std::size_t>(volta.primeiroDente);
    const std::size_t fim = std::min(a.dentes.size(), primeiro + static_cast<std::size_t>(volta.numDentes));
    Serie falha, suspeito, normal;
    double maior = 0.0;
    for (std::size_t k = primeiro; k < fim; ++k) {
        const nucleo::DenteRoda& d = a.dentes[k];
        const double x = static_cast<double>(k - primeiro + 1);
        const double ms = d.intervalo * 1000.0;
        maior = std::max(maior, ms);
        // The first tooth goes to the gap series even when it is marked out of pattern, because
        // the turn opens at the gap and its long interval is expected.
        if (k == primeiro) falha.acrescentar(x, ms);
        else if (d.foraDoPadrao) suspeito.acrescentar(x, ms);
        else normal.acrescentar(x, ms);
    }
    grafico::EixoX x;
    x.fixo = true;
    // Bars sit at 1, 2, 3 and so on, and reach 0.36 to each side. The first starts at 0.64 and,
    // with 58 teeth, the last ends at 58.36, inside an axis that runs from 0.3 to 58.7.
    x.min = 0.3;
    x.max = static_cast<double>(volta.numDentes) + 0.7;
    x.flags = grafico::EixoSemGrade;
    grafico::EixoY y;
    // Leaves 12% above the tallest bar, so 5 ms gives a top of 5.6. If all intervals are zero, 1.0
    // keeps the axis from having no height.
    y.max = maior > 0.0 ? kSobraDasBarras * maior : 1.0;
    y.formatador = rotuloDeNumero;
    if (!grafico::iniciarGrafico("##intervalos", tamanho, x, y, grafico::SemEntradas)) return;
    falha.desenhar("##falha", corImGui(corDeRgb(0x7D8891)));
    suspeito.desenhar("##suspeito", corImGui(corRuim));
    normal.desenhar("##normal", corImGui(corDoCanal));
    // The ratio needs a positive interval after the gap to divide by. A gap of 3 ms followed by 1
    // ms gives 3.0.
    if (fim - primeiro > 2 && a.dentes[primeiro + 1].intervalo > 0.0) {
        const double vezes = a.dentes[primeiro].intervalo / a.dentes[primeiro + 1].intervalo;
        const std::string texto =
            "falha: " + nucleo::formatarNumero(vezes, 1) + " vezes o intervalo seguinte";
        // At 1.6 the note starts to the right of the gap bar, which ends at 1.36, and level with
        // its top.
        grafico::anotacao(1.6, falha.y.front(), corImGui(corFundoCampo), ImVec2(10.0f * escalaDaInterface(), 0.0f),
                          texto.c_str());
    }
    grafico::terminarGrafico();
}

void rotacaoNoPeriodo(const nucleo::ResultadoRoda& r, const nucleo::VoltaRoda& volta, const Cor& corDoCanal,
                      const DesenhoDaRoda& desenho, ImVec2 tamanho) {
    std::vector<double>& xs = desenho.grafico->pontosX;
    std::vector<double>& ys = desenho.grafico->pontosY;
    // Uns dois pontos por pixel bastam: a curva não cresce com os dentes do período.
    const double porColuna = r.duracao / std::max(static_cast<double>(tamanho.x), 1.0);
    const nucleo::FaixaDaCurva faixa = nucleo::curvaDaRotacao(r.analise, porColuna, xs, ys);
    // Written as a negation so that a NaN maximum is refused too. The empty item keeps the chart's
    // space, so the layout does not jump.
    if (faixa.vazia || !(faixa.maior > 0.0)) {
        ImGui::Dummy(tamanho);
        return;
    }
    // Between 800 and 820 rpm, 12% of the range is just 2.4, so the 10 rpm minimum applies and the
    // axis runs from 790 to 830. This keeps small variations from looking dramatic.
    const double folga = std::max(kFolgaRpm * (faixa.maior - faixa.menor), kFolgaMinimaRpm);
    // The axis holds the address of this variable for its label formatter, so it must stay alive
    // until the chart is finished.
    double span = std::max(r.duracao, 2.0);
    grafico::EixoX x;
    x.fixo = true;
    x.min = 0.0;
    x.max = r.duracao > 0.0 ? r.duracao : 1.0;
    x.formatador = formatarEixoTempo;
    x.dados = &span;
    grafico::EixoY y;
    // The margin may not push the axis below zero rpm.
    y.min = std::max(faixa.menor - folga, 0.0);
    y.max = faixa.maior + folga;
    y.formatador = rotuloDeNumero;
    if (!grafico::iniciarGrafico("##rpm", tamanho, x, y, grafico::SemEntradas)) return;
    // Marks the turn shown above within the whole period: one that starts at 1.20 s and lasts 0.06
    // s covers 1.20 to 1.26. The test protects the index into the teeth.
    if (volta.primeiroDente < r.analise.dentes.size()) {
        const double t = r.analise.dentes[static_cast<std::size_t>(volta.primeiroDente)].tempo;
        grafico::faixaEmX(t, t + volta.periodo, corImGui(corDestaque, 0.18f));
    }
    grafico::linha("##r", xs.data(), ys.data(), static_cast<int>(xs.size()),
                   {corImGui(corDoCanal), 1.5f * escalaDaInterface(), 0.0f});
    grafico::terminarGrafico();
}

}  // namespace tela
