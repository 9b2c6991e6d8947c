// Referência e máscara na tela do osciloscópio: a onda de referência e a máscara não são
// desenhadas, nada é conferido nem medido, e a janela da referência não abre.
#include "tela/app.h"

namespace tela {

void App::medirReferencia() {}

void App::janelaReferencia() {}

void App::conferirOndaDaTela() {}

void App::mascaraNoGrafico(int, bool) {}

void App::ondaReferencia(int, bool, float) {}

}  // namespace tela
