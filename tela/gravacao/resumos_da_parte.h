#pragma once

namespace nucleo {
struct Captura;
}

namespace tela {

// Entradas do resumo de cada canal de uma parte.
inline constexpr int kEntradasDoResumo = 60;

// O resumo de cada canal com amostras: 60 fatias seguidas, cada uma com o menor e o maior
// código (menor + 256 x maior). Com menos de 60 amostras as fatias repetem amostras; um
// canal sem amostras fica sem resumo.
void calcularResumos(nucleo::Captura& parte);

}  // namespace tela
