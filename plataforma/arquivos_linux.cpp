/*
 * Reads, copies, moves, creates, appends to and removes files with direct system calls, checking
 * the kind of file where opening the wrong one could block or have side effects. Whole-file reads
 * and copies go through ArquivoComum, which owns the descriptor and reads by absolute position.
 * New files follow the order criar, escrever, concluir, and only the last step forces the data to
 * disk. Functions that report a reason turn errno into text right after the failing call, before
 * another call can change it.
 */
#include "plataforma/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "plataforma/escrita_linux.h"
#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

// Uses the largest unit that divides the limit exactly: 4194304 gives "4 MB", 4096 gives "4 kB",
// and 1536 stays "1536 bytes" because 512 is left over.
std::string textoDoLimite(std::uint64_t limite) {
    if (limite >= (1u << 20) && limite % (1u << 20) == 0) return std::to_string(limite >> 20) + " MB";
    if (limite >= (1u << 10) && limite % (1u << 10) == 0) return std::to_string(limite >> 10) + " kB";
    return std::to_string(limite) + " bytes";
}

}  // namespace

bool sincronizarNoDisco(const std::filesystem::path& caminho) {
    int fd;
    do {
        // Read-only access is enough for fsync and is also the mode in which a folder can be
        // opened. A signal may interrupt the open, hence the retry.
        fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool certo = ::fsync(fd) == 0;
    ::close(fd);
    return certo;
}

ArquivoComum::~ArquivoComum() {
    if (descritor_ >= 0) ::close(descritor_);
}

bool ArquivoComum::abrir(const std::filesystem::path& caminho, std::string& motivo) {
    // The object can be reused: the earlier descriptor is closed and the size zeroed first, so a
    // failed abrir leaves nothing of the previous file.
    if (descritor_ >= 0) ::close(descritor_);
    descritor_ = -1;
    tamanho_ = 0;
    // O tipo antes de abrir: abrir um dispositivo já pode mexer nele.
    struct stat antes {};
    if (::stat(caminho.c_str(), &antes) != 0) {
        motivo = textoDoErro(errno);
        return false;
    }
    if (!S_ISREG(antes.st_mode)) {
        motivo = "não é um arquivo comum";
        return false;
    }
    // Sem bloqueio: se o caminho virou um FIFO nesse meio-tempo, a abertura não espera.
    int fd;
    do {
        fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        motivo = textoDoErro(errno);
        return false;
    }
    struct stat aberto {};
    // Repeats the type check on the open descriptor, since the path may have come to name
    // something else after the stat. From here on the path no longer matters.
    if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
        ::close(fd);
        motivo = "não é um arquivo comum";
        return false;
    }
    descritor_ = fd;
    tamanho_ = static_cast<std::uint64_t>(aberto.st_size);
    return true;
}

// Keeps asking until n bytes arrive, because one read may return fewer. Without an open file it
// returns 0.
std::size_t ArquivoComum::ler(std::uint64_t posicao, void* destino, std::size_t n) {
    if (descritor_ < 0) return 0;
    auto* p = static_cast<char*>(destino);
    std::size_t lidos = 0;
    while (lidos < n) {
        // Pedaços de até 1 GiB: o sistema corta leituras maiores.
        const std::size_t pedaco = std::min<std::size_t>(n - lidos, std::size_t{1} << 30);
        // pread takes the position explicitly and leaves the descriptor's own offset alone, so
        // calls may come in any order.
        const ssize_t r = ::pread(descritor_, p + lidos, pedaco, static_cast<off_t>(posicao + lidos));
        if (r < 0 && errno == EINTR) continue;
        // Zero is the end of the file and a negative value a failure; both stop here, so callers
        // compare the total with tamanho() to tell them apart.
        if (r <= 0) break;
        lidos += static_cast<std::size_t>(r);
    }
    return lidos;
}

bool lerArquivoComum(const std::filesystem::path& caminho, std::uint64_t limite, std::string& conteudo,
                     std::string& motivo) {
    conteudo.clear();
    ArquivoComum arquivo;
    if (!arquivo.abrir(caminho, motivo)) return false;
    const std::string grande = "grande demais (mais de " + textoDoLimite(limite) + ")";
    // Rejects a file already known to be too big before reading anything.
    if (arquivo.tamanho() > limite) {
        motivo = grande;
        return false;
    }
    // Lê até o fim de verdade: o arquivo pode ter crescido depois de aberto.
    constexpr std::size_t pedaco = 64 * 1024;
    // Fills a local string, so that conteudo stays empty on each failure path.
    std::string texto;
    for (;;) {
        const std::size_t antes = texto.size();
        texto.resize(antes + pedaco);
        const std::size_t n = arquivo.ler(antes, texto.data() + antes, pedaco);
        texto.resize(antes + n);
        // Checked again because the file can grow while being read. A file of exactly 4194304
        // bytes under that same limit passes: 64 full pieces reach the limit without exceeding it,
        // and the next read returns 0.
        if (texto.size() > limite) {
            motivo = grande;
            return false;
        }
        if (n < pedaco) break;
    }
    // Fewer bytes than at opening time means that a read failed or the file shrank.
    if (texto.size() < arquivo.tamanho()) {
        motivo = "falha de leitura";
        return false;
    }
    conteudo = std::move(texto);
    return true;
}

// An empty file and a failed read give the same result; use lerArquivoComum when the difference
// matters.
std::string conteudoDoArquivo(const std::filesystem::path& caminho, std::uint64_t limite) {
    std::string conteudo;
    std::string motivo;
    lerArquivoComum(caminho, limite, conteudo, motivo);
    return conteudo;
}

CopiaNova copiarParaNomeNovo(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    ArquivoComum entrada;
    std::string motivo;
    if (!entrada.abrir(origem, motivo)) return CopiaNova::falhou;
    int fd;
    do {
        // O_EXCL makes the existence check and the creation a single step, so no other process can
        // slip a file in between. The mode is 0666 less the umask; the source's permissions are
        // not copied.
        fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == EEXIST ? CopiaNova::destinoOcupado : CopiaNova::falhou;
    std::vector<char> bloco(std::size_t{1} << 20);
    std::uint64_t copiados = 0;
    bool certo = true;
    for (;;) {
        // The running total doubles as the read position in the source.
        const std::size_t n = entrada.ler(copiados, bloco.data(), bloco.size());
        if (n == 0) break;
        if (!gravarTudo(fd, bloco.data(), n)) {
            certo = false;
            break;
        }
        copiados += n;
    }
    // Menos bytes que os do arquivo aberto é uma leitura que falhou no meio.
    certo = certo && copiados >= entrada.tamanho();
    // Some file systems report a write error only on close, so its result counts too.
    if (::close(fd) != 0) certo = false;
    // Reached only after this call created the destination, so the unlink does not touch a file
    // that was there before.
    if (!certo) ::unlink(destino.c_str());
    return certo ? CopiaNova::feita : CopiaNova::falhou;
}

Mudanca moverCaminho(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    namespace fs = std::filesystem;
    // Within one file system the rename is a single step: the destination is never seen half made.
    if (::rename(origem.c_str(), destino.c_str()) == 0) return {};
    // Only EXDEV, which means different file systems, leads to the copy; other errors are returned
    // with nothing moved.
    if (errno != EXDEV) return {Mudanca::trocaDeNome, errno};
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link in the destination also counts
    // as occupied.
    if (fs::exists(fs::symlink_status(destino, ec))) return {Mudanca::copia, EEXIST};
    fs::copy(origem, destino, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        // A separate error code for the clean-up, so that ec still holds the reason the copy
        // failed.
        std::error_code limpeza;
        fs::remove_all(destino, limpeza);
        return {Mudanca::copia, ec.value()};
    }
    // The source goes last, once the copy is complete; a failure here can leave duplicates but
    // does not lose content.
    fs::remove_all(origem, ec);
    if (ec) return {Mudanca::remocaoDaOrigem, ec.value()};
    return {};
}

namespace {

// Escreve tudo; falso com o motivo do sistema.
bool escreverTudo(int fd, const void* dados, std::size_t n, std::string& motivo) {
    // The reason comes from the errno left by gravarTudo, so no other call may come between the
    // two.
    if (gravarTudo(fd, static_cast<const char*>(dados), n)) return true;
    motivo = textoDoErro(errno);
    return false;
}

// Por que um caminho que não é um arquivo comum fica de fora.
std::string motivoDoTipo(mode_t tipo) {
    if (S_ISDIR(tipo)) return "é uma pasta";
    if (S_ISLNK(tipo)) return "é um atalho";
    return "é um arquivo especial";
}

// Shared by ArquivoNovo::criar and acrescentarAoArquivo. O_NOFOLLOW refuses a link in the last
// component of the path only; links in parent folders are still followed. Returns a negative value
// with errno set on failure.
int abrirSemSeguir(const std::filesystem::path& caminho, int modo) {
    int fd;
    do {
        fd = ::open(caminho.c_str(), modo | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

ArquivoNovo::~ArquivoNovo() {
    if (descritor_ >= 0) ::close(descritor_);
}

// Leaves -1 in the source object, so that a single destructor closes the descriptor.
ArquivoNovo::ArquivoNovo(ArquivoNovo&& outro) noexcept : descritor_(std::exchange(outro.descritor_, -1)) {}

ArquivoNovo& ArquivoNovo::operator=(ArquivoNovo&& outro) noexcept {
    // Without this test, a self-move would close the file it is meant to keep.
    if (this != &outro) {
        if (descritor_ >= 0) ::close(descritor_);
        descritor_ = std::exchange(outro.descritor_, -1);
    }
    return *this;
}

// Acts on the descriptor rather than the path, and fchmod is not subject to the umask.
bool ArquivoNovo::tornarExecutavel() { return descritor_ >= 0 && ::fchmod(descritor_, 0700) == 0; }

bool ArquivoNovo::criar(const std::filesystem::path& caminho, std::string& motivo) {
    if (descritor_ >= 0) ::close(descritor_);
    descritor_ = abrirSemSeguir(caminho, O_WRONLY | O_CREAT | O_EXCL);
    if (descritor_ < 0) {
        motivo = textoDoErro(errno);
        return false;
    }
    return true;
}

bool ArquivoNovo::escrever(const void* dados, std::size_t n, std::string& motivo) {
    if (descritor_ < 0) {
        motivo = textoDoErro(EBADF);
        return false;
    }
    return escreverTudo(descritor_, dados, n, motivo);
}

bool ArquivoNovo::concluir(std::string& motivo) {
    if (descritor_ < 0) {
        motivo = textoDoErro(EBADF);
        return false;
    }
    // Sem o conteúdo no disco, uma queda logo depois da troca de nome deixaria o destino vazio.
    bool certo = ::fsync(descritor_) == 0;
    if (!certo) motivo = textoDoErro(errno);
    // The first error is the one reported: a close failure replaces the reason only when fsync
    // succeeded.
    if (::close(descritor_) != 0 && certo) {
        certo = false;
        motivo = textoDoErro(errno);
    }
    // Cleared even after a failure, so the destructor does not close the same number again, which
    // might by then belong to another file.
    descritor_ = -1;
    return certo;
}

bool tirarArquivoOuAtalho(const std::filesystem::path& caminho, std::string& motivo) {
    struct stat s {};
    // lstat describes the link itself; stat would describe its target.
    if (::lstat(caminho.c_str(), &s) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        motivo = textoDoErro(errno);
        return false;
    }
    if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) {
        motivo = motivoDoTipo(s.st_mode);
        return false;
    }
    // ENOENT here means that someone else removed it after the lstat, which is the result wanted
    // anyway.
    if (::unlink(caminho.c_str()) != 0 && errno != ENOENT) {
        motivo = textoDoErro(errno);
        return false;
    }
    return true;
}

bool acrescentarAoArquivo(const std::filesystem::path& caminho, std::string_view texto, std::string& motivo) {
    // O tipo antes de abrir: abrir um dispositivo já pode mexer nele.
    struct stat antes {};
    // A missing file passes this test and is created by the open below; other lstat errors also
    // pass, and the open reports its own reason.
    if (::lstat(caminho.c_str(), &antes) == 0 && !S_ISREG(antes.st_mode)) {
        motivo = motivoDoTipo(antes.st_mode);
        return false;
    }
    // Sem bloqueio: se o caminho virou um FIFO nesse meio-tempo, a abertura não espera.
    const int fd = abrirSemSeguir(caminho, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK);
    if (fd < 0) {
        motivo = textoDoErro(errno);
        return false;
    }
    struct stat aberto {};
    bool certo = ::fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode);
    if (!certo) motivo = motivoDoTipo(aberto.st_mode);
    // The text is handed to the system without an fsync, so success does not mean that it is
    // already on disk.
    certo = certo && escreverTudo(fd, texto.data(), texto.size(), motivo);
    ::close(fd);
    return certo;
}

}  // namespace plataforma
