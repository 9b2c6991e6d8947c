/*
 * Plays WAVE bytes through SDL's audio queue without waiting. Each call decodes the sound, then
 * under a lock prepares the shared output, replaces whatever is queued and starts playback. The
 * device is reused while the format stays the same and reopened when it changes.
 */
#include "plataforma/som.h"

#include <mutex>

#include <SDL.h>

namespace plataforma {

namespace {

// A saída de áudio fica aberta depois do primeiro som, como a conexão com a tela.
struct Saida {
    // Guards the fields below, and keeps one call from clearing the queue between another's clear
    // and queue steps.
    std::mutex trava;
    bool iniciada = false;
    SDL_AudioDeviceID aparelho = 0;
    SDL_AudioSpec formato{};
};

Saida& saida() {
    static Saida s;
    return s;
}

bool mesmoFormato(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

std::string comMotivo(const std::string& texto) {
    const char* motivo = SDL_GetError();
    return motivo && *motivo ? texto + " (" + motivo + ")" : texto;
}

}  // namespace

bool tocarWav(const std::vector<std::uint8_t>& wav, std::string& erro) {
    SDL_AudioSpec formato{};
    Uint8* dados = nullptr;
    Uint32 tamanho = 0;
    SDL_RWops* leitor = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes SDL close leitor, even when loading fails.
    if (!leitor || !SDL_LoadWAV_RW(leitor, 1, &formato, &dados, &tamanho)) {
        erro = comMotivo("o som não é um WAVE legível");
        return false;
    }
    // Frees the samples on every later return; this is fine after success too, because
    // SDL_QueueAudio copies them.
    struct Liberar {
        Uint8* dados;
        ~Liberar() { SDL_FreeWAV(dados); }
    } liberar{dados};

    Saida& s = saida();
    std::lock_guard trava(s.trava);
    if (!s.iniciada) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            erro = comMotivo("sem saída de áudio");
            return false;
        }
        s.iniciada = true;
    }
    if (s.aparelho != 0 && !mesmoFormato(s.formato, formato)) {
        SDL_CloseAudioDevice(s.aparelho);
        // Zeroed so that a failed reopening does not leave a closed device's id behind.
        s.aparelho = 0;
    }
    if (s.aparelho == 0) {
        s.aparelho = SDL_OpenAudioDevice(nullptr, 0, &formato, nullptr, 0);
        if (s.aparelho == 0) {
            erro = comMotivo("sem saída de áudio");
            return false;
        }
        s.formato = formato;
    }
    SDL_ClearQueuedAudio(s.aparelho);
    if (SDL_QueueAudio(s.aparelho, dados, tamanho) != 0) {
        erro = comMotivo("o som não pôde ser tocado");
        return false;
    }
    // A newly opened device starts paused; on one already playing this changes nothing.
    SDL_PauseAudioDevice(s.aparelho, 0);
    return true;
}

}  // namespace plataforma
