#include "plataforma/arquivos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plataforma {

bool sincronizarNoDisco(const std::filesystem::path& caminho) {
    int fd;
    do {
        fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool certo = ::fsync(fd) == 0;
    ::close(fd);
    return certo;
}

}  // namespace plataforma
