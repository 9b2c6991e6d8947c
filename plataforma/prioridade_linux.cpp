#include "plataforma/prioridade.h"

#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace plataforma {

void elevarPrioridade() {
    // No Linux o "nice" de PRIO_PROCESS com o id da thread vale só para ela.
    const id_t thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int atual = ::getpriority(PRIO_PROCESS, thread);
    if (errno != 0) return;
    ::setpriority(PRIO_PROCESS, thread, atual - 2);  // falha sem privilégio: fica como está
}

}  // namespace plataforma
