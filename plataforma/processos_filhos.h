#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace plataforma {

struct ProcessoFilho {
    int pid = 0;
    std::filesystem::path executavel;
    std::vector<std::string> argumentos;  // o argumento 0 incluído
};

// Os processos cujo pai é `pid`, vivos agora; vazio quando a lista não pôde ser lida.
std::vector<ProcessoFilho> filhosDoProcesso(int pid);

}  // namespace plataforma
