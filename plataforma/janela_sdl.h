#pragma once
// Interno da janela, partilhado entre janela_linux.cpp e entrada_linux.cpp.
#include <atomic>
#include <cfloat>
#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include <SDL.h>

#include "plataforma/janela.h"

namespace plataforma {

// Segura os quadros no período da tela quando a troca de buffers não espera a
// sincronia vertical (Xvfb, drivers sem suporte): liga-se sozinho depois de uma
// sequência de quadros bem mais curtos que o período.
struct LimitadorDeQuadros {
    using Relogio = std::chrono::steady_clock;
    std::chrono::duration<double> periodo{1.0 / 60.0};
    bool ligado = false;
    int curtosSeguidos = 0;
    Relogio::time_point anterior{};
    Relogio::time_point alvo{};

    void depoisDaTroca();
};

struct Janela::Interno {
    SDL_Window* janela = nullptr;
    SDL_GLContext contexto = nullptr;
    bool sdlIniciado = false;
    bool interface = false;
    bool pedidoDeSaida = false;

    SDL_TimerID temporizador = 0;
    Uint32 eventoTique = Uint32(-1);
    std::atomic<bool> tiquePendente{false};
    std::function<void()> tique;

    // Mouse como os eventos o mostram (reais e injetados): a interface o lê daqui.
    static constexpr int botoes = 5;
    float mouseX = -FLT_MAX, mouseY = -FLT_MAX;
    bool botaoAbaixo[botoes] = {};
    bool botaoApertado[botoes] = {};  // apertado desde o último quadro

    // Eventos injetados para os próximos quadros: adiados[0] entra no seguinte.
    // teclaLivre: primeiro quadro (0 = este) em que outra tecla pode ser apertada.
    std::deque<std::vector<SDL_Event>> adiados;
    int teclaLivre = 0;

    LimitadorDeQuadros limitador;

    // Roda na thread do temporizador da SDL: só põe o tique na fila.
    static Uint32 aoTemporizador(Uint32 intervalo, void* dados);
    void esvaziarFila();
    void tratar(const SDL_Event& e);
    void enviar(SDL_Event e);
    // Evento injetado no quadro de índice `quadro` a contar deste (0).
    void colocar(int quadro, const SDL_Event& e);
};

}  // namespace plataforma
