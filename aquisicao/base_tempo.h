#pragma once

// Passos da base de tempo: o passo i vale {1, 2, 5}[(i + 1) mod 3] x 10^((i + 1) div 3) ns
// por divisão (0 = 2 ns, 16 = 500 us, 21 = 20 ms, 35 = 1000 s).
namespace aquisicao {

inline constexpr int ultimoPassoBaseTempo = 35;
inline constexpr double amostrasPorDivisaoRolagem = 250.0;

// Segundos por divisão do passo, limitado a 0..35.
double segundosPorDivisao(int passo);

}  // namespace aquisicao
