#include "plataforma/ambiente.h"

#include <cstdlib>

namespace plataforma {

void definirVariavel(const std::string& nome, const std::string& valor) { ::setenv(nome.c_str(), valor.c_str(), 1); }


}  // namespace plataforma
