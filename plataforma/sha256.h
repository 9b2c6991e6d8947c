#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 de bytes entregues em partes.
namespace plataforma {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void somar(const void* dados, std::size_t quantos);
    // O resumo dos bytes somados; chamado uma vez. Sem a função de resumo, zeros.
    std::array<std::uint8_t, 32> terminar();

private:
    void* contexto_;
};

}  // namespace plataforma
