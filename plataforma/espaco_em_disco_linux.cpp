#include "plataforma/espaco_em_disco.h"

#include <cerrno>

#include <sys/statvfs.h>

namespace plataforma {

std::optional<std::uint64_t> espacoLivre(const std::filesystem::path& pasta) {
    struct statvfs volume {};
    int r;
    while ((r = ::statvfs(pasta.c_str(), &volume)) != 0 && errno == EINTR) {
    }
    if (r != 0) return std::nullopt;
    // Os blocos livres para quem não é root, no tamanho de bloco do volume.
    return static_cast<std::uint64_t>(volume.f_bavail) * static_cast<std::uint64_t>(volume.f_frsize);
}

}  // namespace plataforma
