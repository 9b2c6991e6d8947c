#pragma once
#include <vector>

#include "analise/roda/graus_da_tela.h"
#include "nucleo/paleta.h"

// A escala de graus desenhada no gráfico atual.
namespace tela {

// As marcas de grau, recortadas à área; os rótulos a 14 px quando há lugar para eles.
void desenharMarcasDeGraus(const std::vector<nucleo::MarcaDeGrau>& marcas, bool comRotulos, const Cor& cor);

// As duas marcas manuais arrastáveis, com as notas "início" e "fim" quando comRotulos.
void marcasManuaisDeGraus(double* inicio, double* fim, const Cor& cor, const Cor& corDaNota, bool comRotulos);

}  // namespace tela
