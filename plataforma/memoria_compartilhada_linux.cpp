/*
 * Wraps POSIX shared memory in an object that owns one mapping at a time. Both criar and abrir
 * first close what the object holds, then commit the fields only after mmap succeeds, so a failed
 * call leaves it closed. The creator flag travels with moves and decides whether fechar also
 * removes the name. The free functions work on names alone, and the orphan sweep removes what a
 * dead creator left in the folder.
 */
#include "plataforma/memoria_compartilhada.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/processo.h"
#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

// Onde a glibc guarda os objetos de shm_open.
constexpr const char* pastaShm = "/dev/shm";

// Refusing "/" and "." keeps the name a single entry directly under the shared memory folder.
bool nomeValido(const std::string& nome) {
    if (nome.empty() || nome.size() > 200) return false;
    for (char c : nome)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::string caminhoPosix(const std::string& nome) { return "/" + nome; }

std::string falhaEm(const char* acao, int codigo) { return std::string(acao) + ": " + textoDoErro(codigo); }

}  // namespace

MemoriaCompartilhada::~MemoriaCompartilhada() { fechar(); }

// The source is left without mapping or creator flag, so its destructor neither unmaps the block
// nor removes the name.
MemoriaCompartilhada::MemoriaCompartilhada(MemoriaCompartilhada&& outra) noexcept
    : nome_(std::move(outra.nome_)),
      dados_(std::exchange(outra.dados_, nullptr)),
      tamanho_(std::exchange(outra.tamanho_, 0)),
      criador_(std::exchange(outra.criador_, false)) {}

MemoriaCompartilhada& MemoriaCompartilhada::operator=(MemoriaCompartilhada&& outra) noexcept {
    // Without this test, a self-move would close the very block it is meant to keep.
    if (this != &outra) {
        fechar();
        nome_ = std::move(outra.nome_);
        dados_ = std::exchange(outra.dados_, nullptr);
        tamanho_ = std::exchange(outra.tamanho_, 0);
        criador_ = std::exchange(outra.criador_, false);
    }
    return *this;
}

Criacao MemoriaCompartilhada::criar(const std::string& nome, std::size_t tamanho, std::string& erro) {
    fechar();
    if (!nomeValido(nome)) {
        erro = "nome de memória inválido";
        return Criacao::falhou;
    }
    const std::string caminho = caminhoPosix(nome);
    // O_EXCL makes the existence check and the creation one step, so of two processes racing for a
    // name only one gets criada.
    const int fd = ::shm_open(caminho.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) {
            erro = "a memória já existe";
            return Criacao::jaExiste;
        }
        erro = falhaEm("shm_open", errno);
        return Criacao::falhou;
    }
    // Reserva o bloco inteiro agora: sem isso, faltar memória daria SIGBUS no primeiro acesso.
    int falha = ::ftruncate(fd, static_cast<off_t>(tamanho)) == 0 ? 0 : errno;
    // posix_fallocate returns the error code instead of setting errno. A size of 0 fails here with
    // EINVAL, and the name just created is removed below.
    if (falha == 0) falha = ::posix_fallocate(fd, 0, static_cast<off_t>(tamanho));
    void* p = MAP_FAILED;
    if (falha == 0) {
        p = ::mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) falha = errno;
    }
    ::close(fd);
    if (falha != 0) {
        ::shm_unlink(caminho.c_str());
        erro = falhaEm("memória compartilhada", falha);
        return Criacao::falhou;
    }
    nome_ = nome;
    dados_ = p;
    tamanho_ = tamanho;
    criador_ = true;
    return Criacao::criada;
}

bool MemoriaCompartilhada::abrir(const std::string& nome, std::size_t tamanho, std::string& erro) {
    fechar();
    if (!nomeValido(nome)) {
        erro = "nome de memória inválido";
        return false;
    }
    const int fd = ::shm_open(caminhoPosix(nome).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        erro = falhaEm("shm_open", errno);
        return false;
    }
    struct stat st {};
    // A mapping may extend past the end of the object, but touching those pages raises SIGBUS,
    // hence the size check before mmap.
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<std::size_t>(st.st_size) < tamanho) {
        ::close(fd);
        erro = "memória compartilhada menor que o esperado";
        return false;
    }
    void* p = ::mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // Saved before close, which may overwrite errno.
    const int codigo = errno;
    ::close(fd);
    if (p == MAP_FAILED) {
        erro = falhaEm("mmap", codigo);
        return false;
    }
    nome_ = nome;
    dados_ = p;
    tamanho_ = tamanho;
    criador_ = false;
    return true;
}

// Can be repeated: the cleared fields make a second call do nothing. Removing the name does not
// disturb processes that already mapped the block; their memory lasts until they unmap it.
void MemoriaCompartilhada::fechar() {
    if (dados_) ::munmap(dados_, tamanho_);
    if (criador_) ::shm_unlink(caminhoPosix(nome_).c_str());
    nome_.clear();
    dados_ = nullptr;
    tamanho_ = 0;
    criador_ = false;
}

bool memoriaExiste(const std::string& nome) {
    if (!nomeValido(nome)) return false;
    const int fd = ::shm_open(caminhoPosix(nome).c_str(), O_RDONLY | O_CLOEXEC, 0);
    // EACCES means the block is there but belongs to someone who denies reading, so it still
    // counts as existing.
    if (fd < 0) return errno == EACCES;
    ::close(fd);
    return true;
}

int removerMemoriasOrfas(const std::string& prefixo) {
    int removidas = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(pastaShm, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.size() <= prefixo.size() || nome.compare(0, prefixo.size(), prefixo) != 0) continue;
        const char* inicio = nome.data() + prefixo.size();
        const char* final = nome.data() + nome.size();
        int pid = 0;
        const auto [resto, erro] = std::from_chars(inicio, final, pid);
        // With prefix "app-", "app-1234-x" gives pid 1234 and stops at "-", so it goes on.
        // "app-1234" has nothing after the number and "app-x" has no number; both are skipped, as
        // is a number too large for int.
        if (erro != std::errc() || resto == inicio || resto == final || *resto != '-' || pid <= 0) continue;
        if (pid == idDoProcesso() || processoExiste(pid)) continue;
        if (::shm_unlink(caminhoPosix(nome).c_str()) == 0) ++removidas;
    }
    return removidas;
}

}  // namespace plataforma
