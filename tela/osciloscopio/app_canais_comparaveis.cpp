/*
 * Runs the equal-scale and zero-alignment commands on the channels of the current view and shows
 * the text they return as an ordinary message; empty text shows nothing.
 */
#include "tela/app.h"
#include "tela/osciloscopio/canais_na_tela.h"

namespace tela {

void App::mesmoVdivEmTodos(int canal) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    const std::string texto = tela::mesmoVdivEmTodos(canais, canal);
    if (!texto.empty()) mensagem(texto, false);
}

void App::alinharZeros(int canal) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    const std::string texto = tela::alinharZeros(canais, canal);
    if (!texto.empty()) mensagem(texto, false);
}

}  // namespace tela
