/*
 * Shows errors in an SDL message box, on stderr, or both, according to the function called and
 * whether anyone is there.
 */
#include "plataforma/caixa_mensagem.h"

#include <cstdio>

#include <SDL.h>

namespace plataforma {

namespace {

bool mostrarCaixa(const std::string& titulo, const std::string& texto) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titulo.c_str(), texto.c_str(), SDL_GL_GetCurrentWindow()) == 0;
}

void escreverNaSaidaDeErros(const std::string& titulo, const std::string& texto) {
    std::fprintf(stderr, "%s: %s\n", titulo.c_str(), texto.c_str());
    std::fflush(stderr);
}

}  // namespace

void mostrarErro(const std::string& titulo, const std::string& texto, bool semNinguem) {
    // When the box fails, execution falls through to stderr.
    if (!semNinguem && mostrarCaixa(titulo, texto)) return;
    escreverNaSaidaDeErros(titulo, texto);
}

void avisarErro(const std::string& titulo, const std::string& texto, bool semNinguem) {
    // Written first, because the box blocks until it is dismissed.
    escreverNaSaidaDeErros(titulo, texto);
    if (!semNinguem) mostrarCaixa(titulo, texto);
}

}  // namespace plataforma
