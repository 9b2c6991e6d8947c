#pragma once
#include <filesystem>
#include <string>

#include "veiculos/anotacao.h"

namespace nucleo {

// Um arquivo salvo numa pasta de veículo (ou na de capturas), com a sua anotação.
struct ArquivoSalvo {
    std::filesystem::path caminho;
    std::string chave;   // data e hora do nome, para ordenar; vazia sem data
    std::string data;    // dd/mm/aaaa hh:mm, ou vazia
    std::string titulo;
    bool simulado = false;
    Anotacao anotacao;
};

}  // namespace nucleo
