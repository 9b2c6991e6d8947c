/*
 * Holds an open descriptor to a directory and does every file operation relative to it, so later
 * changes to the path do not redirect them. abrir must succeed first; until then criar returns an
 * ArquivoNovo without a file, renomear returns false and remover does nothing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "plataforma/pasta_privada.h"

namespace plataforma {

namespace {

constexpr mode_t kSoDoDono = 0700;
constexpr mode_t kArquivoDoDono = 0600;

void soltar(int& descritor) {
    if (descritor >= 0) ::close(descritor);
    descritor = -1;
}

// As pastas que faltam no caminho, de cima para baixo.
void criarPastas(const std::filesystem::path& pasta) {
    std::filesystem::path parcial;
    for (const std::filesystem::path& parte : pasta) {
        parcial /= parte;
        // EEXIST is the normal case for the upper folders, starting with "/". Any other error ends
        // the loop, and the open in abrir then decides the result.
        if (::mkdir(parcial.c_str(), kSoDoDono) != 0 && errno != EEXIST) return;
    }
}

}  // namespace

PastaPrivada::~PastaPrivada() { soltar(descritor_); }

bool PastaPrivada::abrir(const std::filesystem::path& pasta) {
    soltar(descritor_);
    caminho_ = pasta;
    if (pasta.empty() || !pasta.is_absolute()) return false;
    criarPastas(pasta);
    int fd;
    do {
        fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat dados {};
    // Checks the opened descriptor, not the path, so the folder examined is the one kept. Mode
    // 0755 is corrected to 0700; 0700 skips the fchmod.
    if (::fstat(fd, &dados) != 0 || !S_ISDIR(dados.st_mode) || dados.st_uid != ::geteuid() ||
        ((dados.st_mode & 07777) != kSoDoDono && ::fchmod(fd, kSoDoDono) != 0)) {
        ::close(fd);
        return false;
    }
    descritor_ = fd;
    return true;
}

ArquivoNovo PastaPrivada::criar(const std::string& nome) {
    if (descritor_ < 0) return {};
    int fd;
    do {
        fd = ::openat(descritor_, nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kArquivoDoDono);
    } while (fd < 0 && errno == EINTR);
    return ArquivoNovo(fd);
}

bool PastaPrivada::renomear(const std::string& de, const std::string& para) {
    return descritor_ >= 0 && ::renameat(descritor_, de.c_str(), descritor_, para.c_str()) == 0;
}

void PastaPrivada::remover(const std::string& nome) {
    if (descritor_ >= 0) ::unlinkat(descritor_, nome.c_str(), 0);
}

}  // namespace plataforma
