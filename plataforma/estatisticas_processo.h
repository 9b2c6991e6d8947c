#pragma once
#include <cstddef>
#include <cstdint>

// Números deste processo para o relatório das execuções automáticas.
namespace plataforma {

struct EstatisticasDoProcesso {
    std::uint64_t bytesPrivados = 0;  // memória só deste processo (anônima, residente ou em troca)
    std::size_t descritores = 0;      // arquivos, soquetes e outros descritores abertos
};

// Zero no que não pôde ser lido.
EstatisticasDoProcesso estatisticasDoProcesso();

}  // namespace plataforma
