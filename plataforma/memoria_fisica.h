#pragma once
#include <cstdint>

namespace plataforma {

// Memória física total do computador, em bytes; 0 quando não pôde ser lida.
std::uint64_t memoriaFisicaTotal();

}  // namespace plataforma
