/*
 * Answers scale questions for the rest of App by forwarding to free functions of the same names,
 * supplying the current view, the shared ajustesDaTela or both. No result is stored here, so
 * answers follow the view and zoom at the time of the call. The tela:: prefix is required, since
 * inside a method the bare name finds the member instead.
 */
#include "tela/app.h"
#include "tela/osciloscopio/escala_na_tela.h"

namespace tela {

nucleo::Escala App::aplicarVdivDaTela(int canal, const nucleo::Escala& escala) const {
    return tela::aplicarVdivDaTela(vistaDoSinal(), ajustesDaTela, canal, escala);
}

nucleo::Escala App::escalaNaTela(int canal) const { return tela::escalaNaTela(vistaDoSinal(), ajustesDaTela, canal); }

std::pair<double, double> App::faixaDeCodigos() const { return tela::faixaDeCodigos(ajustesDaTela); }

std::pair<double, double> App::faixaDeVolts(int canal) const {
    return tela::faixaDeVolts(vistaDoSinal(), ajustesDaTela, canal);
}

double App::voltsPorDivisaoNaTela(int canal) const {
    return tela::voltsPorDivisaoNaTela(vistaDoSinal(), ajustesDaTela, canal);
}

const nucleo::TrechoHist* App::trechoEmVista() const { return tela::trechoEmVista(vistaDoSinal()); }

void App::zoomDeVolts(ZoomDeEscala& zoom, double extensao, double minimo, double maximo, int id, double ganho,
                      double deslocamento) {
    // Reads mouseNaEscalaComum as App::graficos left it, so that flag must be set before the lanes
    // are drawn.
    tela::zoomDeVolts(ajustesDaTela, estadoDoGrafico.mouseNaEscalaComum, zoom, extensao, minimo, maximo, id, ganho,
                      deslocamento);
}

void App::marcadoresDeZero(int canal, bool sobreposto, bool registrar) {
    tela::marcadoresDeZero(vistaDoSinal(), ajustesDaTela, canal, sobreposto, registrar);
}

}  // namespace tela
