/*
 * Starts, watches and reaps child processes with fork and execve. iniciar prepares arguments,
 * environment and output before the fork, then waits on a pipe that tells whether the exec worked.
 * From then on pid_ is the only link to the child: terminou collects it without blocking, esperar
 * polls terminou, and descartar kills and reaps it. A positive pid_ means a child not yet reaped,
 * so each path that reaps must clear it.
 */
#include "plataforma/processo.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plataforma/proc_linux.h"
#include "plataforma/texto_do_erro.h"

extern char** environ;

namespace plataforma {

namespace {

std::string nomeDa(const std::string& variavel) { return variavel.substr(0, variavel.find('=')); }

// O ambiente herdado sem as variáveis tiradas nem as trocadas, e então as trocadas.
std::vector<std::string> ambienteDo(const OpcoesDeExecucao& opcoes) {
    // A variable being replaced is dropped from the inherited list as well, otherwise the program
    // would receive two entries with the same name.
    auto fora = [&](const std::string& nome) {
        return std::find(opcoes.semVariaveis.begin(), opcoes.semVariaveis.end(), nome) != opcoes.semVariaveis.end() ||
               std::any_of(opcoes.variaveis.begin(), opcoes.variaveis.end(),
                           [&](const std::string& v) { return nomeDa(v) == nome; });
    };
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v) {
        if (!fora(nomeDa(*v))) ambiente.push_back(*v);
    }
    ambiente.insert(ambiente.end(), opcoes.variaveis.begin(), opcoes.variaveis.end());
    return ambiente;
}

// The pointers refer to the strings' own buffers: textos must outlive the result and not change
// meanwhile. The final null marks the end of the list for execve.
std::vector<char*> ponteiros(std::vector<std::string>& textos) {
    std::vector<char*> p;
    p.reserve(textos.size() + 1);
    for (std::string& t : textos) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// errno is copied before anything can change it. _exit skips the exit handlers and stdio buffers
// copied from the parent, which would otherwise run or be flushed twice.
[[noreturn]] void avisarEFechar(int avisar) {
    const int codigo = errno;
    ssize_t escrito = ::write(avisar, &codigo, sizeof codigo);
    (void)escrito;
    ::_exit(127);
}

// Monotonic, so setting the system clock does not stretch or cut a wait. 2 s and 500000000 ns give
// 2500.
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
[[noreturn]] void executarNoFilho(const char* caminho, char* const* argv, char* const* envp, const char* pasta,
                                  int saida, int avisar, pid_t pai, int maxDescritores) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pai) ::_exit(127);  // o pai já acabou antes do prctl
    // Blocked signals and ignored ones survive exec; without this reset the program would inherit
    // this process's choices.
    sigset_t vazio;
    sigemptyset(&vazio);
    ::sigprocmask(SIG_SETMASK, &vazio, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // dup2 leaves the copies without close-on-exec, so 1 and 2 stay open in the program while the
    // original descriptor closes.
    if (saida >= 0 && (::dup2(saida, 1) < 0 || ::dup2(saida, 2) < 0)) avisarEFechar(avisar);
    if (*pasta && ::chdir(pasta) != 0) avisarEFechar(avisar);
    // Nenhum descritor além de 0, 1 e 2 chega ao programa.
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
        for (int fd = 3; fd < maxDescritores; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::execve(caminho, argv, envp);
    // Reached only when execve failed, since on success it does not return.
    avisarEFechar(avisar);
}

}  // namespace

int idDoProcesso() { return static_cast<int>(::getpid()); }

bool processoExiste(int pid) {
    if (pid <= 0) return false;
    // EPERM means the process exists but may not be signalled. A child that ended and was not
    // reaped yet also counts as existing.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::filesystem::path caminhoDoPrograma() {
    std::error_code ec;
    // On failure the error goes to ec and the result is an empty path.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

std::vector<std::string> argumentosDoProcesso() { return proc::argumentos("/proc/self"); }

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
    // SIGKILL cannot be ignored, so this wait ends with the child. It also prevents a zombie. fim_
    // is not updated here.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

bool Processo::iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                       std::string& erro) {
    return iniciar(programa, argumentos, OpcoesDeExecucao{}, erro);
}

bool Processo::iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                       const OpcoesDeExecucao& opcoes, std::string& erro) {
    // Starting again on the same object kills and reaps the previous child first.
    descartar();
    // Tudo o que o filho usa é preparado antes do fork.
    const std::string caminho = programa.string();
    const std::string pasta = opcoes.pasta.string();
    std::vector<std::string> textos;
    textos.reserve(argumentos.size() + 1);
    textos.push_back(caminho);
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<std::string> ambiente = ambienteDo(opcoes);
    // Taken only after textos is complete, because growing the vector would invalidate the
    // pointers.
    const std::vector<char*> argv = ponteiros(textos);
    const std::vector<char*> envp = ponteiros(ambiente);
    rlimit lim{};
    // Used only by the fallback loop when close_range fails; the cap keeps that loop bounded when
    // the limit is huge or infinite.
    const int maxDescritores =
        ::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < 65536 ? static_cast<int>(lim.rlim_cur) : 65536;

    int saida = -1;
    if (!opcoes.saida.empty()) {
        saida = ::open(opcoes.saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saida < 0) {
            erro = "não foi possível criar a saída (" + textoDoErro(errno) + ")";
            return false;
        }
    }
    int aviso[2];
    // Close-on-exec on the write end is what signals success: a working exec closes it and the
    // parent reads end of file.
    if (::pipe2(aviso, O_CLOEXEC) != 0) {
        erro = "não foi possível iniciar o processo (" + textoDoErro(errno) + ")";
        if (saida >= 0) ::close(saida);
        return false;
    }
    // Read before the fork so the child can compare it with getppid and notice that the parent has
    // already gone.
    const pid_t pai = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int codigo = errno;
        ::close(aviso[0]);
        ::close(aviso[1]);
        if (saida >= 0) ::close(saida);
        erro = "não foi possível iniciar o processo (" + textoDoErro(codigo) + ")";
        return false;
    }
    if (pid == 0) {
        ::close(aviso[0]);
        executarNoFilho(caminho.c_str(), argv.data(), envp.data(), pasta.c_str(), saida, aviso[1], pai,
                        maxDescritores);
    }
    ::close(aviso[1]);
    if (saida >= 0) ::close(saida);
    // O canal fecha sem dados quando o exec deu certo; senão traz o errno.
    int codigo = 0;
    ssize_t lidos;
    // Blocks until the child execs, reports an error or dies. The parent's own write end had to be
    // closed first, or end of file would not arrive.
    while ((lidos = ::read(aviso[0], &codigo, sizeof codigo)) < 0 && errno == EINTR) {
    }
    ::close(aviso[0]);
    // Stored before the result is examined, so that descartar can reap a child whose exec failed.
    pid_ = pid;
    if (lidos == static_cast<ssize_t>(sizeof codigo)) {
        descartar();
        erro = motivoDoExec(codigo);
        return false;
    }
    return true;
}

bool Processo::terminou() {
    // With no child there is nothing to wait for, so the answer is true and fim_ keeps its earlier
    // value.
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return false;
    // If waitpid itself failed, for instance because the child was already reaped elsewhere, how
    // it ended is unknown and fim_ returns to its defaults.
    fim_ = r == pid_ ? fimDoStatus(status) : FimDoProcesso{};
    pid_ = 0;
    return true;
}

bool Processo::esperar(unsigned ms) {
    const std::uint64_t limite = msMonotonico() + ms;
    while (!terminou()) {
        // Checked after terminou, so esperar(0) still makes one test. The pause between tests is 1
        // ms.
        if (msMonotonico() >= limite) return false;
        timespec t{0, 1000000L};
        ::nanosleep(&t, nullptr);
    }
    return true;
}

void Processo::matar() {
    // Only sends the signal. pid_ stays set until terminou, esperar or descartar reaps the child.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

}  // namespace plataforma
