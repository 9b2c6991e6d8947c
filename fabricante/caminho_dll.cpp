/*
 * Chooses the library path: a non-empty environment variable wins, and the file's existence is not
 * checked.
 */
#include "fabricante/caminho_dll.h"

#include "plataforma/ambiente.h"

namespace fabricante {

std::filesystem::path caminhoDaDll() {
    const std::string definido = plataforma::lerVariavel("ONDARIS_HTHARD");
    if (!definido.empty()) return definido;
    return "/opt/Hantek6000/HTHardDll.so";
}

}  // namespace fabricante
