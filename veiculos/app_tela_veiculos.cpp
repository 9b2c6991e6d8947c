// A tela dos veículos e a janela da ficha: ainda vazias.
#include "tela/app.h"

namespace tela {

void App::telaVeiculos(float, float) {}

void App::janelaEditarFicha() {}

void App::recarregarVeiculos() {}

}  // namespace tela
