/*
 * Starts a program with fork and execve, then polls for its end. The child reports a failed chdir
 * or execve by writing errno into a close-on-exec pipe, so the parent reads either an error code
 * or, once the exec succeeds, end of file. pid_ is the shared state: it is positive from a
 * successful fork until terminou reaps the child, and zero otherwise. Killing only sends the
 * signal, so a wait has to follow it to collect the process.
 */
#include "plataforma/execucao.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plataforma/texto_do_erro.h"

extern char** environ;

namespace plataforma {

namespace {

std::string nomeDa(const std::string& variavel) { return variavel.substr(0, variavel.find('=')); }

// O ambiente herdado sem as variáveis tiradas nem as trocadas, e então as trocadas.
std::vector<std::string> ambienteDo(const OpcoesDeExecucao& opcoes) {
    // Inherited "A=1" and "B=2", with B in semVariaveis and "A=3" in variaveis, leave just "A=3":
    // both inherited entries are dropped and the new one is appended below.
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

// The pointers refer into textos, so that vector must stay alive and unchanged until execve; the
// closing null is how execve finds the end of the list.
std::vector<char*> ponteiros(std::vector<std::string>& textos) {
    std::vector<char*> p;
    for (std::string& t : textos) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

// No filho, entre fork e exec: só chamadas seguras após fork.
[[noreturn]] void executarNoFilho(const char* caminho, char* const* argv, char* const* envp, const char* pasta,
                                  int saida, int avisar) {
    // A blocked-signal mask survives both fork and exec, so without this the program would start
    // with the calling thread's blocked signals.
    sigset_t vazio;
    sigemptyset(&vazio);
    ::sigprocmask(SIG_SETMASK, &vazio, nullptr);
    // The copies made by dup2 do not inherit close-on-exec, so they stay open in the new program,
    // and both share one file offset.
    if (saida >= 0 && (::dup2(saida, 1) < 0 || ::dup2(saida, 2) < 0)) ::_exit(127);
    if (*pasta && ::chdir(pasta) != 0) {
        const int codigo = errno;
        ssize_t escrito = ::write(avisar, &codigo, sizeof codigo);
        (void)escrito;
        ::_exit(127);
    }
    ::execve(caminho, argv, envp);
    // Reached only when execve failed, since on success it does not return.
    const int codigo = errno;
    ssize_t escrito = ::write(avisar, &codigo, sizeof codigo);
    (void)escrito;
    ::_exit(127);
}

}  // namespace

Execucao::~Execucao() {
    matar();
    esperar(~0u);
}

bool Execucao::iniciar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                       const OpcoesDeExecucao& opcoes, std::string& erro) {
    // An object follows one process at a time, so an earlier one is killed and reaped before pid_
    // is reused.
    matar();
    esperar(~0u);
    const std::string caminho = programa.string();
    const std::string pasta = opcoes.pasta.string();
    std::vector<std::string> textos{caminho};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<std::string> ambiente = ambienteDo(opcoes);
    // Everything that allocates is done before fork: in a child of a multithreaded process another
    // thread's heap lock could remain held forever.
    const std::vector<char*> argv = ponteiros(textos);
    const std::vector<char*> envp = ponteiros(ambiente);

    int saida = -1;
    if (!opcoes.saida.empty()) {
        saida = ::open(opcoes.saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saida < 0) {
            erro = "não foi possível criar a saída (" + textoDoErro(errno) + ")";
            return false;
        }
    }
    int aviso[2];
    if (::pipe2(aviso, O_CLOEXEC) != 0) {
        erro = "não foi possível iniciar o processo (" + textoDoErro(errno) + ")";
        if (saida >= 0) ::close(saida);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(aviso[0]);
        executarNoFilho(caminho.c_str(), argv.data(), envp.data(), pasta.c_str(), saida, aviso[1]);
    }
    // Saved at once because the close calls below may change errno.
    const int erroDoFork = errno;
    ::close(aviso[1]);
    if (saida >= 0) ::close(saida);
    if (pid < 0) {
        ::close(aviso[0]);
        erro = "não foi possível iniciar o processo (" + textoDoErro(erroDoFork) + ")";
        return false;
    }
    int codigo = 0;
    ssize_t lidos;
    // The parent's write end is already closed, otherwise this read would never see end of file
    // after a successful exec.
    while ((lidos = ::read(aviso[0], &codigo, sizeof codigo)) < 0 && errno == EINTR) {
    }
    ::close(aviso[0]);
    pid_ = pid;
    if (lidos == static_cast<ssize_t>(sizeof codigo)) {
        // The child is already exiting after its report; this reaps it and returns pid_ to zero.
        esperar(~0u);
        erro = "o programa não pôde ser executado (" + textoDoErro(codigo) + ")";
        return false;
    }
    return true;
}

bool Execucao::terminou() {
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return false;
    fim_ = {};
    if (r == pid_ && WIFSIGNALED(status)) fim_ = {true, WTERMSIG(status)};
    else if (r == pid_) fim_ = {false, WEXITSTATUS(status)};
    // Once reaped, the number may be given to another process, so it is forgotten here and matar
    // can no longer signal it.
    pid_ = 0;
    return true;
}

bool Execucao::esperar(unsigned ms) {
    // Polls about once per millisecond; with ms at 0 the loop is skipped and a single check is
    // made.
    for (unsigned i = 0; i < ms; ++i) {
        if (terminou()) return true;
        timespec t{0, 1000000L};
        ::nanosleep(&t, nullptr);
    }
    return terminou();
}

void Execucao::matar() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

}  // namespace plataforma
