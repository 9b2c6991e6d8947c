#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// Consulta aos processos em execução na máquina.
namespace plataforma {

// Há um processo cujo executável tem esse nome (sem pasta; maiúsculas e
// minúsculas não importam)? Vazio quando a lista de processos não pôde ser lida.
std::optional<bool> processoEmExecucao(std::string_view nomeDoExecutavel);

// Quantos descritores (arquivos, soquetes, ...) este processo tem abertos.
std::size_t descritoresAbertos();

}  // namespace plataforma
