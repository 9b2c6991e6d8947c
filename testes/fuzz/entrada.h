#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// Apoio dos alvos: os leitores que recebem um caminho leem a entrada gravada numa pasta
// deste processo (apagada no fim da execução).
namespace fuzz {

struct PastaDoProcesso {
    std::filesystem::path raiz =
        std::filesystem::temp_directory_path() / ("ondaris_fuzz_" + std::to_string(::getpid()));
    PastaDoProcesso() { std::filesystem::create_directories(raiz); }
    ~PastaDoProcesso() {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
};

inline const std::filesystem::path& pastaDoProcesso() {
    static const PastaDoProcesso pasta;
    return pasta.raiz;
}

inline std::string_view texto(const std::uint8_t* dados, std::size_t n) {
    return {reinterpret_cast<const char*>(dados), n};
}

// Grava a entrada em `nome` na pasta do processo e devolve o caminho.
inline std::filesystem::path gravar(const std::uint8_t* dados, std::size_t n, const char* nome) {
    const std::filesystem::path caminho = pastaDoProcesso() / nome;
    std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
    saida.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(n));
    return caminho;
}

// Uma propriedade que não vale é uma falha do alvo, como uma quebra.
inline void exigir(bool condicao) {
    if (!condicao) __builtin_trap();
}

}  // namespace fuzz
