// Veículos e imagens na tela do osciloscópio: versões mínimas; a tela dos veículos
// ocupa o seu lugar e as janelas ficam fechadas.
#include "tela/app.h"

namespace tela {

void App::telaVeiculos(float, float) {}

void App::janelaEditarFicha() {}

void App::janelaRelatorio() {}

void App::janelaGaleria() {}

void App::janelaBancoImagens() {}

void App::janelaGuardarImagem() {}

}  // namespace tela
