#include "plataforma/arquivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "plataforma/escrita_linux.h"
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

CopiaNova copiarParaNomeNovo(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    ArquivoComum entrada;
    std::string motivo;
    if (!entrada.abrir(origem, motivo)) return CopiaNova::falhou;
    int fd;
    do {
        fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == EEXIST ? CopiaNova::destinoOcupado : CopiaNova::falhou;
    std::vector<char> bloco(std::size_t{1} << 20);
    std::uint64_t copiados = 0;
    bool certo = true;
    for (;;) {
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
    if (::close(fd) != 0) certo = false;
    if (!certo) ::unlink(destino.c_str());
    return certo ? CopiaNova::feita : CopiaNova::falhou;
}

Mudanca moverCaminho(const std::filesystem::path& origem, const std::filesystem::path& destino) {
    namespace fs = std::filesystem;
    if (::rename(origem.c_str(), destino.c_str()) == 0) return {};
    if (errno != EXDEV) return {Mudanca::trocaDeNome, errno};
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destino, ec))) return {Mudanca::copia, EEXIST};
    fs::copy(origem, destino, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code limpeza;
        fs::remove_all(destino, limpeza);
        return {Mudanca::copia, ec.value()};
    }
    fs::remove_all(origem, ec);
    if (ec) return {Mudanca::remocaoDaOrigem, ec.value()};
    return {};
}

}  // namespace plataforma
