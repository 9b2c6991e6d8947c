/*
 * Starts detached programs and builds on that to open files and folders with xdg-open. The openers
 * check the target and pass it to iniciarSolto, which resolves the program in PATH, forks twice
 * and learns through a pipe whether exec worked. Success therefore means the program was started,
 * not that it did its job. The URL functions stand apart and only transform text.
 */
#include "plataforma/shell.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

// No neto, entre fork e exec: só chamadas seguras após fork.
[[noreturn]] void executarNoNeto(const char* caminho, char* const* argv, int avisar, int maxDescritores) {
    // Blocked and ignored signals survive exec, so both are reset here; otherwise the new program
    // would inherit this process's settings.
    sigset_t vazio;
    sigemptyset(&vazio);
    ::sigprocmask(SIG_SETMASK, &vazio, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // Standard input becomes /dev/null so the program cannot consume input meant for this process.
    const int nulo = ::open("/dev/null", O_RDONLY);
    if (nulo >= 0) ::dup2(nulo, 0);
    // Descriptors are marked close-on-exec rather than closed, because avisar must stay usable to
    // report an exec failure. The loop covers kernels where close_range fails.
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < maxDescritores; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(avisar, F_SETFD, FD_CLOEXEC);
    ::execv(caminho, argv);
    // Reached only when execv failed, since on success it does not return. The raw errno goes to
    // the parent, which turns it into text.
    const int codigo = errno;
    ssize_t escrito = ::write(avisar, &codigo, sizeof codigo);
    (void)escrito;
    ::_exit(127);
}

}  // namespace

std::string programaNoPath(const std::string& nome) {
    if (nome.find('/') != std::string::npos) return ::access(nome.c_str(), X_OK) == 0 ? nome : std::string();
    const char* path = std::getenv("PATH");
    std::string_view resto = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t fim = resto.find(':');
        // An empty PATH entry means the current folder: "/a::/b" tries "/a", "." and "/b" in that
        // order.
        const std::string_view pasta = resto.substr(0, fim);
        const std::string candidato = (std::filesystem::path(pasta.empty() ? "." : pasta) / nome).string();
        if (::access(candidato.c_str(), X_OK) == 0) return candidato;
        if (fim == std::string_view::npos) return {};
        resto.remove_prefix(fim + 1);
    }
}

// Inicia o programa com os argumentos num neto numa sessão própria: o filho
// intermediário sai logo e é recolhido aqui, o neto fica com o init.
bool iniciarSolto(const std::string& programa, const std::vector<std::string>& argumentos, std::string& erro) {
    const std::string caminho = programaNoPath(programa);
    if (caminho.empty()) {
        erro = programa + " não encontrado";
        return false;
    }
    // Everything that allocates memory is done before fork, since the child may not allocate
    // safely. argv points into these strings, so textos must not change after the pointers are
    // taken.
    std::vector<std::string> textos{caminho};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    rlimit lim{};
    // Upper bound for the fallback loop only: a limit of 1024 stays 1024, while an unlimited or
    // unreadable one becomes 65536, keeping the loop short.
    const int maxDescritores =
        ::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < 65536 ? static_cast<int>(lim.rlim_cur) : 65536;

    int aviso[2];
    // The pipe is close-on-exec, so a successful exec closes the last write end and the parent
    // reads end-of-file.
    if (::pipe2(aviso, O_CLOEXEC) != 0) {
        erro = "não foi possível iniciar " + programa + " (" + textoDoErro(errno) + ")";
        return false;
    }
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(aviso[0]);
        ::setsid();
        // The second fork happens after setsid, so the grandchild is in the new session without
        // leading it and cannot acquire a controlling terminal by opening one.
        const pid_t neto = ::fork();
        if (neto == 0) executarNoNeto(caminho.c_str(), argv.data(), aviso[1], maxDescritores);
        ::_exit(neto < 0 ? 1 : 0);
    }
    // Saved before later calls change errno. The parent's write end must be closed before the read
    // below, or end-of-file would never come.
    const int codigoDoFork = errno;
    ::close(aviso[1]);
    int status = 0;
    bool filhoOk = false;
    if (filho > 0) {
        while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
        }
        filhoOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // O canal fecha sem dados quando o exec deu certo; senão traz o errno.
    int codigo = 0;
    ssize_t lidos;
    while ((lidos = ::read(aviso[0], &codigo, sizeof codigo)) < 0 && errno == EINTR) {
    }
    ::close(aviso[0]);
    if (filho < 0 || !filhoOk) {
        // The intermediate child reports a failed second fork only by its exit status, so EAGAIN
        // stands in for the errno that is not passed on.
        erro = "não foi possível iniciar " + programa + " (" + textoDoErro(filho < 0 ? codigoDoFork : EAGAIN) + ")";
        return false;
    }
    if (lidos == static_cast<ssize_t>(sizeof codigo)) {
        erro = "não foi possível iniciar " + programa + " (" + textoDoErro(codigo) + ")";
        return false;
    }
    return true;
}

std::string codificarCaminhoUrl(std::string_view caminho) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string saida;
    saida.reserve(caminho.size());
    for (const char c : caminho) {
        // Unsigned keeps both hex indexes within 0 to 15. The "ã" in UTF-8 is the bytes C3 A3 and
        // becomes "%C3%A3".
        const auto b = static_cast<unsigned char>(c);
        const bool livre = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                           b == '.' || b == '_' || b == '~' || b == '/';
        if (livre) {
            saida += c;
        } else {
            saida += '%';
            saida += hex[b >> 4];
            saida += hex[b & 0xF];
        }
    }
    return saida;
}

std::string enderecoDeArquivo(const std::filesystem::path& caminho) {
    std::error_code ec;
    std::filesystem::path absoluto = std::filesystem::absolute(caminho, ec);
    if (ec) absoluto = caminho;
    return "file://" + codificarCaminhoUrl(absoluto.lexically_normal().string());
}

bool abrirComProgramaPadrao(const std::string& alvo, std::string& erro) {
    // "--" não serve ao xdg-open; um alvo que comece com "-" vira caminho explícito.
    const std::string argumento = !alvo.empty() && alvo[0] == '-' ? "./" + alvo : alvo;
    return iniciarSolto("xdg-open", {argumento}, erro);
}

bool abrirArquivo(const std::filesystem::path& arquivo, std::string& erro) {
    std::error_code ec;
    const std::filesystem::path absoluto = std::filesystem::absolute(arquivo, ec);
    if (ec || !std::filesystem::exists(absoluto, ec)) {
        erro = "arquivo não encontrado";
        return false;
    }
    // Caminho absoluto: nunca parece uma opção nem um endereço.
    return abrirComProgramaPadrao(absoluto.string(), erro);
}

bool mostrarNaPasta(const std::filesystem::path& arquivo, std::string& erro) {
    std::error_code ec;
    std::filesystem::path pasta = std::filesystem::absolute(arquivo, ec).parent_path();
    // Only the folder has to exist; the file itself may already be gone.
    if (ec || pasta.empty() || !std::filesystem::is_directory(pasta, ec)) {
        erro = "pasta não encontrada";
        return false;
    }
    return abrirComProgramaPadrao(pasta.string(), erro);
}

}  // namespace plataforma
