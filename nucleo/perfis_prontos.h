#pragma once
#include <array>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

namespace nucleo {

// Os 62 perfis prontos, normalizados e em ordem de categoria e nome.
std::vector<Perfil> perfisProntos();

// Ordem da lista pronta: categoria e depois nome, ambos sem acentos, byte a byte.
bool ordemDosProntos(const Perfil& a, const Perfil& b);

}  // namespace nucleo
