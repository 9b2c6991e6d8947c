#pragma once
#include <span>
#include <utility>
#include <vector>

// Mediana e percentil das análises, da roda fônica, da busca de falhas e das
// tendências: a mesma regra em todas, por seleção parcial (a série é reordenada).
namespace nucleo {

// O valor no índice floor(n / 2) da série ordenada (o de cima dos dois do meio); 0 vazia.
double mediana(std::vector<double> serie);
// A mesma mediana reordenando a série no lugar, sem alocar.
double medianaNoLugar(std::span<double> serie);

// O valor no índice floor((n - 1) x fracao), limitado a n - 1, sem interpolação; 0 vazia.
double percentil(std::vector<double> serie, double fracao);

// Os mesmos, reordenando a própria série em vez de uma cópia.
double medianaNoLugar(std::span<double> serie);
double percentilNoLugar(std::span<double> serie, double fracao);

// O nome que a roda fônica usa para a mesma mediana.
inline double medianaDe(std::vector<double> serie) { return mediana(std::move(serie)); }

}  // namespace nucleo
