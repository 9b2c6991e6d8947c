// Veículos e imagens na tela do osciloscópio: o painel dos veículos fica vazio e as
// janelas da ficha, do relatório, da galeria e das imagens não abrem.
#include "tela/app.h"

namespace tela {

void App::telaVeiculos(float, float) {}

void App::janelaEditarFicha() {}

void App::janelaRelatorio() {}

void App::janelaGaleria() {}

void App::janelaBancoImagens() {}

void App::janelaGuardarImagem() {}

}  // namespace tela
