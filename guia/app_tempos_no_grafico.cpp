// Os tempos do motor do resultado guiado sobre o gráfico, com o estado da App.
#include "grafico/grafico.h"
#include "guia/faixas_do_guia.h"
#include "guia/tela_faixas_guia.h"
#include "tela/app.h"

namespace tela {

void App::temposNoGrafico(bool comRotulos) {
    const SessaoGuia& s = sessaoGuia;
    if (s.guia < 0 || s.etapa != 3 || !s.resultadoPronto || s.resultadoGuia.fases.empty()) return;
    if (s.doArquivo != (historicoDoArquivo != nullptr)) return;
    const nucleo::TrechoHist* trecho = trechoDaVista();
    if (!trecho || s.primeira < trecho->primeiro || s.primeira >= trecho->fim) return;
    const grafico::Limites lim = grafico::limites();
    desenharFaixasDoGuia(nucleo::faixasNoGrafico(s.resultadoGuia.fases, s.taxa, s.primeira, amostraDaVista,
                                                 trecho->taxa, lim.xMin, lim.xMax),
                         comRotulos, fonte);
}

}  // namespace tela
