#include "plataforma/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

std::string textoDoLimite(std::uint64_t limite) {
    if (limite >= (1u << 20) && limite % (1u << 20) == 0) return std::to_string(limite >> 20) + " MB";
    if (limite >= (1u << 10) && limite % (1u << 10) == 0) return std::to_string(limite >> 10) + " kB";
    return std::to_string(limite) + " bytes";
}

}  // namespace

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

ArquivoComum::~ArquivoComum() {
    if (descritor_ >= 0) ::close(descritor_);
}

bool ArquivoComum::abrir(const std::filesystem::path& caminho, std::string& motivo) {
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
    if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
        ::close(fd);
        motivo = "não é um arquivo comum";
        return false;
    }
    descritor_ = fd;
    tamanho_ = static_cast<std::uint64_t>(aberto.st_size);
    return true;
}

std::size_t ArquivoComum::ler(std::uint64_t posicao, void* destino, std::size_t n) {
    if (descritor_ < 0) return 0;
    auto* p = static_cast<char*>(destino);
    std::size_t lidos = 0;
    while (lidos < n) {
        // Pedaços de até 1 GiB: o sistema corta leituras maiores.
        const std::size_t pedaco = std::min<std::size_t>(n - lidos, std::size_t{1} << 30);
        const ssize_t r = ::pread(descritor_, p + lidos, pedaco, static_cast<off_t>(posicao + lidos));
        if (r < 0 && errno == EINTR) continue;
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
    if (arquivo.tamanho() > limite) {
        motivo = grande;
        return false;
    }
    // Lê até o fim de verdade: o arquivo pode ter crescido depois de aberto.
    constexpr std::size_t pedaco = 64 * 1024;
    std::string texto;
    for (;;) {
        const std::size_t antes = texto.size();
        texto.resize(antes + pedaco);
        const std::size_t n = arquivo.ler(antes, texto.data() + antes, pedaco);
        texto.resize(antes + n);
        if (texto.size() > limite) {
            motivo = grande;
            return false;
        }
        if (n < pedaco) break;
    }
    if (texto.size() < arquivo.tamanho()) {
        motivo = "falha de leitura";
        return false;
    }
    conteudo = std::move(texto);
    return true;
}

std::string conteudoDoArquivo(const std::filesystem::path& caminho, std::uint64_t limite) {
    std::string conteudo;
    std::string motivo;
    lerArquivoComum(caminho, limite, conteudo, motivo);
    return conteudo;
}

namespace {

// Escreve tudo, retomando depois de um sinal e de uma escrita parcial.
bool escreverTudo(int fd, const void* dados, std::size_t n, std::string& motivo) {
    const auto* p = static_cast<const char*>(dados);
    while (n > 0) {
        const ssize_t r = ::write(fd, p, std::min<std::size_t>(n, std::size_t{1} << 30));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            motivo = textoDoErro(r < 0 ? errno : EIO);
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// Por que um caminho que não é um arquivo comum fica de fora.
std::string motivoDoTipo(mode_t tipo) {
    if (S_ISDIR(tipo)) return "é uma pasta";
    if (S_ISLNK(tipo)) return "é um atalho";
    return "é um arquivo especial";
}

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
    if (::close(descritor_) != 0 && certo) {
        certo = false;
        motivo = textoDoErro(errno);
    }
    descritor_ = -1;
    return certo;
}

bool tirarArquivoOuAtalho(const std::filesystem::path& caminho, std::string& motivo) {
    struct stat s {};
    if (::lstat(caminho.c_str(), &s) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        motivo = textoDoErro(errno);
        return false;
    }
    if (!S_ISREG(s.st_mode) && !S_ISLNK(s.st_mode)) {
        motivo = motivoDoTipo(s.st_mode);
        return false;
    }
    if (::unlink(caminho.c_str()) != 0 && errno != ENOENT) {
        motivo = textoDoErro(errno);
        return false;
    }
    return true;
}

bool acrescentarAoArquivo(const std::filesystem::path& caminho, std::string_view texto, std::string& motivo) {
    // O tipo antes de abrir: abrir um dispositivo já pode mexer nele.
    struct stat antes {};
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
    certo = certo && escreverTudo(fd, texto.data(), texto.size(), motivo);
    ::close(fd);
    return certo;
}

}  // namespace plataforma
