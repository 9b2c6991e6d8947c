#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "plataforma/ambiente.h"
#include "plataforma/arquivos.h"

// Leitura de /sys, comum às implementações Linux da alimentação e das portas seriais.
// A variável ONDARIS_SYSFS, quando definida, troca a raiz /sys (testes).
namespace plataforma::sysfs {

inline std::filesystem::path raiz() {
    const std::string outra = lerVariavel("ONDARIS_SYSFS");
    return outra.empty() ? std::filesystem::path("/sys") : std::filesystem::path(outra);
}

// O atributo de uma linha, sem o fim de linha; vazio quando não se lê. Os atributos
// dizem 4096 bytes de tamanho e entregam menos: lê até o que vier.
inline std::string atributo(const std::filesystem::path& caminho) {
    ArquivoComum arquivo;
    std::string motivo;
    if (!arquivo.abrir(caminho, motivo)) return {};
    std::string texto(256, '\0');
    texto.resize(arquivo.ler(0, texto.data(), texto.size()));
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

}  // namespace plataforma::sysfs
