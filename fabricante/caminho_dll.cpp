#include "fabricante/caminho_dll.h"

#include <cstdlib>

namespace fabricante {

std::filesystem::path caminhoDaDll() {
    const char* definido = std::getenv("ONDARIS_HTHARD");
    if (definido != nullptr && *definido != '\0') return definido;
    return "/opt/Hantek6000/HTHardDll.so";
}

}  // namespace fabricante
