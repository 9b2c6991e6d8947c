#pragma once
#include <string>

namespace plataforma {

// Descrição curta, em português, de um código de erro do sistema.
std::string textoDoErro(int codigo);

}  // namespace plataforma
