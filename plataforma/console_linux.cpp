/*
 * Handles signals for a console program along two paths. Termination signals set a flag that the
 * main code polls, while fatal ones gather the processor state, call the registered reporter and
 * then let the process die. Both handlers take no user argument, so aoInterromper and aoFalhar
 * leave their targets in file-level pointers before installing them.
 */
#include "plataforma/console.h"

#include <dlfcn.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plataforma {

namespace {

std::atomic<bool>* bandeiraDeInterrupcao = nullptr;
void (*relatorDeFalha)(const FalhaDoProcesso&) = nullptr;
// Static memory, already available when the fault happens and the normal stack may be exhausted.
alignas(16) unsigned char pilhaDoTratador[64 * 1024];

// Does no more than an atomic store, since little else is allowed inside a signal handler.
void aoSinalDeTermino(int) {
    if (bandeiraDeInterrupcao != nullptr) bandeiraDeInterrupcao->store(true);
}

const std::uint32_t* pilhaDoContexto(void* contexto) {
    const auto* uc = static_cast<const ucontext_t*>(contexto);
#if defined(__x86_64__)
    return reinterpret_cast<const std::uint32_t*>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__i386__)
    return reinterpret_cast<const std::uint32_t*>(uc->uc_mcontext.gregs[REG_ESP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const std::uint32_t*>(uc->uc_mcontext.sp);
#else
    (void)uc;
    return nullptr;
#endif
}

std::uintptr_t instrucaoDoContexto(void* contexto) {
    const auto* uc = static_cast<const ucontext_t*>(contexto);
#if defined(__x86_64__)
    return std::uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return std::uintptr_t(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// The signal stays blocked while its handler runs, so the one raised at the end is delivered on
// return, by then with the default action.
void aoSinalDeFalha(int sinal, siginfo_t* info, void* contexto) {
    FalhaDoProcesso f;
    f.codigo = sinal;
    f.endereco = instrucaoDoContexto(contexto);
    f.acesso = reinterpret_cast<std::uintptr_t>(info->si_addr);
    f.pilha = pilhaDoContexto(contexto);
    Dl_info modulo{};
    // dladdr finds the module that contains the instruction; a jump to a bad address finds none
    // and leaves the base at 0.
    if (f.endereco != 0 && ::dladdr(reinterpret_cast<void*>(f.endereco), &modulo) != 0) {
        f.baseDoModulo = reinterpret_cast<std::uintptr_t>(modulo.dli_fbase);
        if (modulo.dli_fname != nullptr) f.modulo = modulo.dli_fname;
    }
    Dl_info programa{};
    if (::dladdr(reinterpret_cast<void*>(&aoSinalDeFalha), &programa) != 0)
        f.baseDoPrograma = reinterpret_cast<std::uintptr_t>(programa.dli_fbase);
    if (relatorDeFalha != nullptr) relatorDeFalha(f);
    // O tratador voltou ao padrão (SA_RESETHAND): o sinal termina o processo.
    ::raise(sinal);
}

}  // namespace

void saidaSemBuffer() { std::setvbuf(stdout, nullptr, _IONBF, 0); }

void aoInterromper(std::atomic<bool>& bandeira) {
    // Keeps the address only, so the flag must outlive the handlers.
    bandeiraDeInterrupcao = &bandeira;
    struct sigaction acao {};
    acao.sa_handler = aoSinalDeTermino;
    sigemptyset(&acao.sa_mask);
    // Without SA_RESTART, a blocking call can return EINTR and give the program a chance to check
    // the flag.
    for (int sinal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(sinal, &acao, nullptr);
}

void aoFalhar(void (*relatar)(const FalhaDoProcesso&)) {
    // Set before the handlers are installed, so an immediate fault already finds it.
    relatorDeFalha = relatar;
    // Pilha própria, para relatar também um estouro da pilha.
    stack_t pilha{};
    pilha.ss_sp = pilhaDoTratador;
    pilha.ss_size = sizeof pilhaDoTratador;
    ::sigaltstack(&pilha, nullptr);
    struct sigaction acao {};
    acao.sa_sigaction = aoSinalDeFalha;
    acao.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&acao.sa_mask);
    for (int sinal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) ::sigaction(sinal, &acao, nullptr);
}

void escreverNaSaida(std::string_view texto) {
    while (!texto.empty()) {
        // write may accept only part of the text; the loop sends the rest and gives up silently on
        // an error.
        const ssize_t n = ::write(STDOUT_FILENO, texto.data(), texto.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        texto.remove_prefix(std::size_t(n));
    }
}

}  // namespace plataforma
