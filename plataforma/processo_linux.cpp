#include "plataforma/processo.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plataforma/texto_do_erro.h"

namespace plataforma {

namespace {

std::uint64_t msMonotonico() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000u + std::uint64_t(t.tv_nsec) / 1000000u;
}

FimDoProcesso fimDoStatus(int status) {
    FimDoProcesso f;
    if (WIFSIGNALED(status)) {
        f.porSinal = true;
        f.valor = WTERMSIG(status);
    } else {
        f.valor = WEXITSTATUS(status);
    }
    return f;
}

std::string motivoDoExec(int codigo) {
    switch (codigo) {
        case ENOENT:
        case ENOTDIR: return "programa não encontrado";
        case EACCES:
        case EPERM: return "sem permissão para executar o programa";
        default: return "o programa não pôde ser executado (" + textoDoErro(codigo) + ")";
    }
}

// No filho, entre fork e exec: só chamadas seguras após fork.
[[noreturn]] void executarNoFilho(const char* caminho, char* const* argv, int avisar, pid_t pai, int maxDescritores) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pai) ::_exit(127);  // o pai já acabou antes do prctl
    sigset_t vazio;
    sigemptyset(&vazio);
    ::sigprocmask(SIG_SETMASK, &vazio, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // Nenhum descritor além de 0, 1 e 2 chega ao programa.
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < maxDescritores; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::execv(caminho, argv);
    const int codigo = errno;
    ssize_t escrito = ::write(avisar, &codigo, sizeof codigo);
    (void)escrito;
    ::_exit(127);
}

}  // namespace

int idDoProcesso() { return static_cast<int>(::getpid()); }

bool processoExiste(int pid) {
    if (pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::filesystem::path caminhoDoPrograma() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

std::vector<std::string> argumentosDoProcesso() {
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    const std::string tudo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t inicio = 0;
    while (inicio < tudo.size()) {
        std::size_t fim = tudo.find('\0', inicio);
        if (fim == std::string::npos) fim = tudo.size();
        args.emplace_back(tudo, inicio, fim - inicio);
        inicio = fim + 1;
    }
    return args;
}

Processo::~Processo() { descartar(); }

Processo::Processo(Processo&& outro) noexcept
    : pid_(std::exchange(outro.pid_, 0)), fim_(outro.fim_) {}

Processo& Processo::operator=(Processo&& outro) noexcept {
    if (this != &outro) {
        descartar();
        pid_ = std::exchange(outro.pid_, 0);
        fim_ = outro.fim_;
    }
    return *this;
}

void Processo::descartar() {
    if (pid_ <= 0) return;
    matar();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

bool Processo::iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                       std::string& erro) {
    descartar();
    // Tudo o que o filho usa é preparado antes do fork.
    const std::string caminho = programa.string();
    std::vector<std::string> textos;
    textos.reserve(argumentos.size() + 1);
    textos.push_back(caminho);
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    argv.reserve(textos.size() + 1);
    for (std::string& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    rlimit lim{};
    const int maxDescritores =
        ::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < 65536 ? static_cast<int>(lim.rlim_cur) : 65536;

    int aviso[2];
    if (::pipe2(aviso, O_CLOEXEC) != 0) {
        erro = "não foi possível iniciar o processo (" + textoDoErro(errno) + ")";
        return false;
    }
    const pid_t pai = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int codigo = errno;
        ::close(aviso[0]);
        ::close(aviso[1]);
        erro = "não foi possível iniciar o processo (" + textoDoErro(codigo) + ")";
        return false;
    }
    if (pid == 0) {
        ::close(aviso[0]);
        executarNoFilho(caminho.c_str(), argv.data(), aviso[1], pai, maxDescritores);
    }
    ::close(aviso[1]);
    // O canal fecha sem dados quando o exec deu certo; senão traz o errno.
    int codigo = 0;
    ssize_t lidos;
    while ((lidos = ::read(aviso[0], &codigo, sizeof codigo)) < 0 && errno == EINTR) {
    }
    ::close(aviso[0]);
    pid_ = pid;
    if (lidos == static_cast<ssize_t>(sizeof codigo)) {
        descartar();
        erro = motivoDoExec(codigo);
        return false;
    }
    return true;
}

bool Processo::terminou() {
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return false;
    fim_ = r == pid_ ? fimDoStatus(status) : FimDoProcesso{};
    pid_ = 0;
    return true;
}

bool Processo::esperar(unsigned ms) {
    const std::uint64_t limite = msMonotonico() + ms;
    while (!terminou()) {
        if (msMonotonico() >= limite) return false;
        timespec t{0, 1000000L};
        ::nanosleep(&t, nullptr);
    }
    return true;
}

void Processo::matar() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

}  // namespace plataforma
