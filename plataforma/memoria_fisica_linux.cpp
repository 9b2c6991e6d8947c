/*
 * Reads the total RAM through sysconf and passes a huge page hint to the kernel.
 */
#include "plataforma/memoria_fisica.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace plataforma {

std::uint64_t memoriaFisicaTotal() {
    const long paginas = sysconf(_SC_PHYS_PAGES);
    const long tamanho = sysconf(_SC_PAGE_SIZE);
    if (paginas <= 0 || tamanho <= 0) return 0;
    return static_cast<std::uint64_t>(paginas) * static_cast<std::uint64_t>(tamanho);
}

void sugerirPaginasGrandes(void* inicio, std::size_t bytes) {
    // Só as páginas grandes inteiras dentro da faixa.
    constexpr std::uintptr_t pagina = std::uintptr_t{1} << 21;
    const auto comeco = reinterpret_cast<std::uintptr_t>(inicio);
    // Rounds the start up and the end down to 2 MiB. A 6 MiB range starting at 3 MiB gives 4 to 8
    // MiB; a 1 MiB one gives nothing.
    const std::uintptr_t de = (comeco + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t ate = (comeco + bytes) & ~(pagina - 1);
    if (ate > de) madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
}

}  // namespace plataforma
