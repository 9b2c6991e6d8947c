/*
 * Opens device files for reading and writing, retrying when a signal interrupts, and closes them.
 */
#include "plataforma/descritor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plataforma {

Descritor abrirDescritor(const char* caminho) {
    int fd;
    do {
        fd = ::open(caminho, O_RDWR | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? descritorInvalido : fd;
}

// A negative descriptor returns false without a system call.
bool fecharDescritor(Descritor descritor) { return descritor >= 0 && ::close(descritor) == 0; }

}  // namespace plataforma
