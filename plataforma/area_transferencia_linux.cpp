/*
 * Passes clipboard text to and from SDL.
 */
#include "plataforma/area_transferencia.h"

#include <SDL.h>

namespace plataforma {

bool copiarTexto(const std::string& texto) { return SDL_SetClipboardText(texto.c_str()) == 0; }

std::string textoCopiado() {
    // SDL allocates this buffer, so it is copied before being freed.
    char* t = SDL_GetClipboardText();
    std::string texto = t ? t : "";
    SDL_free(t);
    return texto;
}

}  // namespace plataforma
