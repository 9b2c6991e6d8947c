/*
 * Loads a shared library with dlopen and looks up its symbols, holding at most one module, which
 * the destructor releases.
 */
#include "plataforma/biblioteca.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plataforma {

Biblioteca::~Biblioteca() { descarregar(); }

bool Biblioteca::carregar(const std::filesystem::path& caminho, int& erro) {
    // Addresses obtained from the previous library must not be used after this.
    descarregar();
    std::error_code ec;
    const std::filesystem::path absoluto = std::filesystem::absolute(caminho, ec);
    if (ec) {
        erro = ec.value();
        return false;
    }
    // O dlopen não diz o errno; abrir o arquivo antes dá o motivo de um arquivo ausente.
    int fd;
    do {
        fd = ::open(absoluto.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        erro = errno;
        return false;
    }
    ::close(fd);
    // The absolute path contains a slash, which keeps dlopen from searching. RTLD_NOW resolves
    // functions at once, so a missing one fails here and not at its first call.
    modulo_ = ::dlopen(absoluto.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (modulo_ == nullptr) {
        erro = ENOEXEC;
        return false;
    }
    erro = 0;
    return true;
}

void* Biblioteca::simbolo(const char* nome) const {
    return modulo_ != nullptr ? ::dlsym(modulo_, nome) : nullptr;
}

void Biblioteca::descarregar() {
    if (modulo_ != nullptr) ::dlclose(modulo_);
    modulo_ = nullptr;
}

}  // namespace plataforma
