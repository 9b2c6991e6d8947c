#include "plataforma/caixa_mensagem.h"

#include <cstdio>

#include <SDL.h>

namespace plataforma {

void mostrarErro(const std::string& titulo, const std::string& texto, bool semNinguem) {
    if (!semNinguem &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titulo.c_str(), texto.c_str(), SDL_GL_GetCurrentWindow()) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", titulo.c_str(), texto.c_str());
    std::fflush(stderr);
}

}  // namespace plataforma
