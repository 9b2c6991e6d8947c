#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Escrita por descritor, comum às implementações Linux dos serviços de arquivo.
namespace plataforma {

// Escreve os n bytes inteiros, retomando depois de um sinal; falso numa falha.
inline bool gravarTudo(int descritor, const char* dados, std::size_t n) {
    std::size_t feito = 0;
    while (feito < n) {
        const ssize_t r = ::write(descritor, dados + feito, n - feito);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) errno = EIO;
        if (r <= 0) return false;
        feito += static_cast<std::size_t>(r);
    }
    return true;
}

}  // namespace plataforma
