/*
 * Tracks one process until it ends, through a pidfd or, where the kernel lacks that call, through
 * its bare number. abrir decides which of the two fields is filled, and terminou follows that
 * choice.
 */
#include "plataforma/processo_vigiado.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "plataforma/texto_do_erro.h"

namespace plataforma {

ProcessoVigiado::~ProcessoVigiado() {
    if (descritor_ >= 0) ::close(descritor_);
}

bool ProcessoVigiado::abrir(int pid, std::string& erro) {
    if (descritor_ >= 0) ::close(descritor_);
    descritor_ = -1;
    pid_ = 0;
    if (pid <= 0) {
        erro = "processo inválido";
        return false;
    }
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        descritor_ = static_cast<int>(fd);
        pid_ = pid;
        return true;
    }
    const int codigo = errno;
    // Signal 0 delivers nothing and only tests existence; EPERM still means the process exists.
    // codigo was saved first because kill overwrites errno.
    if (codigo == ENOSYS && (::kill(pid, 0) == 0 || errno == EPERM)) {
        pid_ = pid;
        return true;
    }
    erro = codigo == ESRCH || codigo == EINVAL || codigo == ENOSYS ? "processo não encontrado"
                                                                  : "processo: " + textoDoErro(codigo);
    return false;
}

bool ProcessoVigiado::terminou() const {
    if (descritor_ >= 0) {
        // A pidfd becomes readable when its process ends, so a zero timeout answers at once.
        pollfd p{descritor_, POLLIN, 0};
        int r;
        do {
            r = ::poll(&p, 1, 0);
        } while (r < 0 && errno == EINTR);
        return r > 0;
    }
    if (pid_ <= 0) return true;
    return !(::kill(pid_, 0) == 0 || errno == EPERM);
}

}  // namespace plataforma
