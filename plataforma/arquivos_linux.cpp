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

}  // namespace plataforma
