/*
 * Takes an exclusive flock on a file so that one program at a time holds the device. tomar opens
 * the file once, then retries without blocking until a monotonic deadline. The descriptor stays
 * open between attempts and, once locked, until destruction, since closing it gives up the lock.
 */
#include "plataforma/trava_dispositivo.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

std::uint64_t msMonotonico() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000u + std::uint64_t(t.tv_nsec) / 1000000u;
}

void dormir(std::uint64_t ms) {
    timespec t{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void dormirAte(std::uint64_t limite) {
    const std::uint64_t agora = msMonotonico();
    // The test also keeps the unsigned subtraction from wrapping once the limit has passed.
    if (agora < limite) dormir(limite - agora);
}

}  // namespace

std::filesystem::path arquivoDaTravaPadrao() {
    const char* pasta = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value falls through to /tmp, where the uid gives each user a
    // separate file.
    if (pasta && pasta[0] == '/') return std::filesystem::path(pasta) / "voltrilha-aquisicao.lock";
    return "/tmp/voltrilha-aquisicao-" + std::to_string(::getuid()) + ".lock";
}

TravaDispositivo::TravaDispositivo(std::filesystem::path arquivo) : arquivo_(std::move(arquivo)) {}

TravaDispositivo::~TravaDispositivo() {
    if (descritor_ >= 0) ::close(descritor_);  // fechar solta o flock
}

EstadoTrava TravaDispositivo::tomar(unsigned ms, std::string& erro) {
    if (tomada_) return EstadoTrava::tomada;
    const std::uint64_t limite = msMonotonico() + ms;
    if (descritor_ < 0) {
        do {
            // Without O_CLOEXEC a program started from here could inherit the descriptor and keep
            // the lock held. O_NOFOLLOW makes the open fail if the file name is a symbolic link.
            descritor_ = ::open(arquivo_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        } while (descritor_ < 0 && errno == EINTR);
        if (descritor_ < 0) {
            erro = "trava do aparelho " + arquivo_.string() + ": " + textoDoErro(errno);
            dormirAte(limite);
            return EstadoTrava::falhou;
        }
    }
    for (;;) {
        if (::flock(descritor_, LOCK_EX | LOCK_NB) == 0) {
            tomada_ = true;
            return EstadoTrava::tomada;
        }
        const int codigo = errno;
        if (codigo == EINTR) continue;
        const std::uint64_t agora = msMonotonico();
        // EWOULDBLOCK means another holder, which is worth retrying; other errors end the attempt.
        if (codigo != EWOULDBLOCK) {
            erro = "trava do aparelho " + arquivo_.string() + ": " + textoDoErro(codigo);
            dormirAte(limite);
            return EstadoTrava::falhou;
        }
        if (agora >= limite) return EstadoTrava::ocupada;
        // Short steps notice a release soon, and the last is trimmed to the deadline: with 12 ms
        // left the sleeps are about 5, 5 and 2.
        dormir(std::min<std::uint64_t>(5, limite - agora));
    }
}

}  // namespace plataforma
