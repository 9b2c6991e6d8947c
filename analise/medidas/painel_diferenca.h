#pragma once
#include <array>
#include <string>

namespace nucleo {
struct DiferencaPerfil;
}

namespace tela {

// Faixas fixas oferecidas, em volts (simétricas em torno de zero).
inline constexpr std::array<double, 9> kFaixasDaDiferenca{0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0};

// "Escala automática" para 0, senão "-2 V a 2 V" no formato compacto.
std::string textoDaFaixaDaDiferenca(double faixa_v);
// O rótulo de nucleo::opcoesFiltro para o corte dado, ou "Outro filtro".
const char* rotuloDoFiltroDaDiferenca(double filtro_hz);
// Um valor da diferença com o passo dado: "--" sem medida válida; em mV abaixo de 2 mV
// de passo, senão em V com as casas que o passo pede.
std::string textoDoValorDaDiferenca(bool valida, double valor, double passo);
// Põe `canal` em A (ou em B); escolher o canal do outro lado troca os dois.
void escolherCanalDaDiferenca(nucleo::DiferencaPerfil& d, bool lado_a, int canal);

}  // namespace tela
