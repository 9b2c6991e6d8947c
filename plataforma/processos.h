#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Consulta aos processos em execução na máquina.
namespace plataforma {

// Há um processo cujo executável tem esse nome (sem pasta; maiúsculas e
// minúsculas não importam)? Vazio quando a lista de processos não pôde ser lida.
std::optional<bool> processoEmExecucao(std::string_view nomeDoExecutavel);

struct ProcessoFilho {
    int pid = 0;
    std::filesystem::path executavel;
    std::vector<std::string> argumentos;  // o argumento 0 incluído
};

// Os processos cujo pai é `pid`, vivos agora; vazio quando a lista não pôde ser lida.
std::vector<ProcessoFilho> filhosDoProcesso(int pid);

// Quantos descritores (arquivos, soquetes, ...) este processo tem abertos.
std::size_t descritoresAbertos();

}  // namespace plataforma
