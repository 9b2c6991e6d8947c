#pragma once
#include <vector>

#include "guia/faixas_do_guia.h"

struct ImFont;

namespace tela {

// As faixas dos tempos do motor no gráfico aberto, recortadas à área dele; com rótulos, cada
// um só quando cabe na faixa.
void desenharFaixasDoGuia(const std::vector<nucleo::FaixaNoGrafico>& faixas, bool comRotulos, ImFont* fonte);

}  // namespace tela
