#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tela/marca.h"

// A lista de marcas de um histórico: em ordem de amostra, no máximo kMaximoDeMarcas,
// nunca duas na mesma amostra.
namespace tela {

inline constexpr std::size_t kMaximoDeMarcas = 99;

// Põe uma marca vazia na amostra, no seu lugar na ordem; false com o erro quando a
// lista está cheia ou já tem marca nessa amostra.
bool incluirMarca(std::vector<Marca>& marcas, std::uint64_t amostra, std::size_t& indice, std::string& erro);

// Texto de falha: começa pelos cinco bytes "FALHA" (maiúsculas).
bool marcaDeFalha(std::string_view texto);

// O número que a marca mostra: as anteriores ao trecho + índice + 1.
std::uint64_t numeroDaMarca(std::uint64_t anteriores, std::size_t indice);

// O rótulo no gráfico: o número e, havendo, um espaço e o texto.
std::string rotuloDaMarca(std::uint64_t numero, const std::string& texto);

}  // namespace tela
