#pragma once
#include <cstddef>
#include <cstdint>

namespace plataforma {

// Memória física total do computador, em bytes; 0 quando não pôde ser lida.
std::uint64_t memoriaFisicaTotal();

// Pede páginas grandes para a faixa [inicio, inicio + bytes), ainda não tocada: um buffer
// grande preenchido de uma vez sai com bem menos faltas de página. Só um pedido; onde o
// sistema não as dá, nada muda.
void sugerirPaginasGrandes(void* inicio, std::size_t bytes);

}  // namespace plataforma
