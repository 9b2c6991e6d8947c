/*
 * Turns an errno value into a short phrase that callers append to their own messages. Codes
 * without a case still yield text with their number, so EBADF gives "erro 9".
 */
#include "plataforma/texto_do_erro.h"

#include <cerrno>

namespace plataforma {

std::string textoDoErro(int codigo) {
    switch (codigo) {
        case ENOENT: return "não encontrado";
        case ENOTDIR: return "parte do caminho não é uma pasta";
        case EACCES:
        case EPERM: return "sem permissão";
        case ENOMEM: return "memória insuficiente";
        case ENOSPC: return "o disco está cheio";
        case EDQUOT: return "a cota do disco acabou";
        case EROFS: return "o disco só permite leitura";
        case EFBIG: return "arquivo grande demais para o disco";
        case EIO: return "falha do disco";
        case EISDIR: return "é uma pasta";
        case ENAMETOOLONG: return "nome grande demais";
        case ELOOP: return "atalhos demais no caminho";
        case EBUSY: return "em uso";
        case EEXIST: return "já existe";
        // EMFILE is this process's limit and ENFILE the whole system's; both get the same text.
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case ENOEXEC: return "não é um programa executável";
        // On Linux EWOULDBLOCK has this same value, so giving it its own case would not compile.
        case EAGAIN: return "recurso temporariamente indisponível";
        default: return "erro " + std::to_string(codigo);
    }
}

}  // namespace plataforma
