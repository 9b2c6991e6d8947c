#pragma once
#include <filesystem>

namespace fabricante {

// Onde fica a biblioteca do fabricante: a variável de ambiente ONDARIS_HTHARD,
// quando dada, senão /opt/Hantek6000/HTHardDll.so.
std::filesystem::path caminhoDaDll();

}  // namespace fabricante
