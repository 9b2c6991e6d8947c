/*
 * Draws the vigia's badge, with a null pointer when none is armed, and opens the search screen
 * when the drawing returns true.
 */
#include "analise/medidas/tela_selo_do_vigia.h"
#include "tela/app.h"

namespace tela {

void App::seloDoVigia(float largura, bool alinharADireita) {
    if (desenharSeloDoVigia(vigia.get(), largura, alinharADireita)) telaAtual = kTelaBusca;
}

}  // namespace tela
