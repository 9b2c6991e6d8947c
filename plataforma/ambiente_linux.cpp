/*
 * Reads and writes this process's environment through the C library; setting a name that already
 * exists overwrites its value.
 */
#include "plataforma/ambiente.h"

#include <cstdlib>

namespace plataforma {

void definirVariavel(const std::string& nome, const std::string& valor) { ::setenv(nome.c_str(), valor.c_str(), 1); }

std::string lerVariavel(const std::string& nome) {
    // An unset variable and one set to empty both come back as an empty string.
    const char* valor = std::getenv(nome.c_str());
    return valor != nullptr ? std::string(valor) : std::string();
}

}  // namespace plataforma
