/*
 * Keeps one device descriptor open across the library's repeated opens and closes. The descriptor
 * and its path change together under the mutex, and only a successful open of another path or
 * soltarHandleCache really closes the kept one.
 */
#include "fabricante/cache_handle.h"

#include <mutex>
#include <string>

namespace fabricante {

namespace {

struct CacheHandle {
    std::mutex mutex;
    plataforma::Descritor descritor = plataforma::descritorInvalido;
    std::string caminho;
};

CacheHandle& cache() {
    static CacheHandle unico;
    return unico;
}

}  // namespace

plataforma::Descritor ganchoCreateFileA(const char* caminho) {
    CacheHandle& c = cache();
    std::lock_guard trava(c.mutex);
    if (c.descritor != plataforma::descritorInvalido && c.caminho == caminho) return c.descritor;
    const plataforma::Descritor novo = plataforma::abrirDescritor(caminho);
    if (novo != plataforma::descritorInvalido) {
        // The old descriptor is closed only after the new open succeeded, so a failed open leaves
        // the cache as it was.
        if (c.descritor != plataforma::descritorInvalido) plataforma::fecharDescritor(c.descritor);
        c.descritor = novo;
        c.caminho = caminho;
    }
    return novo;
}

bool ganchoCloseHandle(plataforma::Descritor descritor) {
    CacheHandle& c = cache();
    std::lock_guard trava(c.mutex);
    // Reporting success keeps the descriptor valid for the next open of the same path.
    if (descritor != plataforma::descritorInvalido && descritor == c.descritor) return true;
    return plataforma::fecharDescritor(descritor);
}

void soltarHandleCache() {
    CacheHandle& c = cache();
    std::lock_guard trava(c.mutex);
    if (c.descritor != plataforma::descritorInvalido) plataforma::fecharDescritor(c.descritor);
    c.descritor = plataforma::descritorInvalido;
    c.caminho.clear();
}

}  // namespace fabricante
