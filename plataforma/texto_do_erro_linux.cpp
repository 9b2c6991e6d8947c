#include "plataforma/texto_do_erro.h"

#include <cerrno>

namespace plataforma {

std::string textoDoErro(int codigo) {
    switch (codigo) {
        case ENOENT:
        case ENOTDIR: return "não encontrado";
        case EACCES:
        case EPERM: return "sem permissão";
        case ENOMEM:
        case ENOSPC: return "memória insuficiente";
        case EEXIST: return "já existe";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case ENOEXEC: return "não é um programa executável";
        case EAGAIN: return "recurso temporariamente indisponível";
        default: return "erro " + std::to_string(codigo);
    }
}

}  // namespace plataforma
