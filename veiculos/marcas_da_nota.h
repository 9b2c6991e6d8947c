#pragma once
#include <cstdint>
#include <vector>

#include "tela/marca.h"
#include "veiculos/anotacao.h"

// As marcas de uma captura entre as amostras do histórico e os segundos da nota.
namespace tela {

// As marcas da nota que caem dentro da captura de `amostras` amostras, em ordem de amostra
// e uma por amostra (a primeira da nota); a que arredonda para o fim vai para a última amostra.
std::vector<Marca> marcasDaNota(const std::vector<nucleo::MarcaAnotacao>& nota, double taxa, std::uint64_t amostras);

// As marcas em [primeira, fim) em segundos desde `primeira`.
std::vector<nucleo::MarcaAnotacao> marcasEmSegundos(const std::vector<Marca>& marcas, std::uint64_t primeira,
                                                    std::uint64_t fim, double taxa);

}  // namespace tela
