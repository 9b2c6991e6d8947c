#include "plataforma/memoria_fisica.h"

#include <unistd.h>

namespace plataforma {

std::uint64_t memoriaFisicaTotal() {
    const long paginas = sysconf(_SC_PHYS_PAGES);
    const long tamanho = sysconf(_SC_PAGE_SIZE);
    if (paginas <= 0 || tamanho <= 0) return 0;
    return static_cast<std::uint64_t>(paginas) * static_cast<std::uint64_t>(tamanho);
}

}  // namespace plataforma
