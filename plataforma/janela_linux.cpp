/*
 * Runs the program's single SDL2 window with its OpenGL 3 context and links both to Dear ImGui.
 * Real input, injected input and timer ticks go through one SDL queue: esvaziarFila drains it and
 * tratar turns each event into state kept in Interno, or hands it to the back-end. iniciarQuadro
 * drains the queue again and copies that state to ImGui, so criar and then iniciarInterface must
 * have succeeded before input and drawing reach the interface. After each buffer swap the limiter
 * may sleep, to hold the pace when vertical sync does not.
 */
#include "plataforma/janela.h"

#include <algorithm>
#include <thread>

#include <GL/gl.h>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "plataforma/janela_sdl.h"

#if defined(__SANITIZE_ADDRESS__)
// Só na compilação com o verificador de memória: a libdbus, que a SDL usa para
// o método de entrada e a proteção de tela, perde um bloco ao conectar.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace plataforma {

namespace {

std::string comMotivo(const char* texto) { return std::string(texto) + " (" + SDL_GetError() + ")"; }

// Translates SDL's button numbers to ImGui's order, which swaps right and middle: SDL counts right
// as 3 and middle as 2, ImGui as 1 and 2. The result indexes the five-entry button arrays, so an
// unknown button gives -1 and the caller must drop it.
int indiceDoBotao(Uint8 botao) {
    switch (botao) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

// While off, it counts swaps that came less than half a period after the previous one. At 60 Hz
// half a period is about 8.3 ms, so frames 5 ms apart count, and the 30th in a row turns the
// limiter on; one longer frame resets the count. The first call has no previous swap and never
// counts as short.
void LimitadorDeQuadros::depoisDaTroca() {
    const auto agora = Relogio::now();
    if (!ligado) {
        const bool curto = anterior != Relogio::time_point{} && agora - anterior < periodo / 2;
        curtosSeguidos = curto ? curtosSeguidos + 1 : 0;
        anterior = agora;
        if (curtosSeguidos < 30) return;
        ligado = true;
        alvo = agora;
    }
    // The target advances by whole periods instead of starting from now, so small sleep errors do
    // not add up. After a late frame the target is already past and is reset to now; otherwise the
    // next frames would run without waiting to catch up.
    alvo += std::chrono::duration_cast<Relogio::duration>(periodo);
    if (alvo > agora)
        std::this_thread::sleep_until(alvo);
    else
        alvo = agora;
}

// The exchange lets one tick at a time into the queue: while the interface thread has not handled
// the last one, further periods push nothing. If the push fails the flag must be cleared, or no
// later tick would ever be queued. Returning the same interval keeps the SDL timer running;
// returning 0 would cancel it.
Uint32 Janela::Interno::aoTemporizador(Uint32 intervalo, void* dados) {
    auto* m = static_cast<Interno*>(dados);
    if (!m->tiquePendente.exchange(true)) {
        SDL_Event e{};
        e.type = m->eventoTique;
        if (SDL_PushEvent(&e) != 1) m->tiquePendente = false;
    }
    return intervalo;
}

void Janela::Interno::enviar(SDL_Event e) {
    if (janela) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
}

void Janela::Interno::esvaziarFila() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) tratar(e);
}

// Mouse motion and buttons only update the fields here and return without reaching the back-end,
// because iniciarQuadro writes them to ImGui itself. The wheel is added straight to ImGui's
// totals, so several turns in one frame sum up. What leaves the switch by break goes on to the
// SDL2 back-end.
void Janela::Interno::tratar(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: pedidoDeSaida = true; return;
        case SDL_MOUSEMOTION:
            mouseX = float(e.motion.x);
            mouseY = float(e.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int i = indiceDoBotao(e.button.button);
            if (i < 0) return;
            botaoAbaixo[i] = e.type == SDL_MOUSEBUTTONDOWN;
            // Remembers the press until the next frame. If press and release arrive in the same
            // drain, botaoAbaixo is already false again, and without this the click would be lost.
            if (botaoAbaixo[i]) botaoApertado[i] = true;
            return;
        }
        case SDL_MOUSEWHEEL:
            if (interface) {
                const float sinal = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                ImGui::GetIO().MouseWheel += sinal * e.wheel.preciseY;
                ImGui::GetIO().MouseWheelH += sinal * e.wheel.preciseX;
            }
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) pedidoDeSaida = true;
            // With no button held, the pointer goes to -FLT_MAX, ImGui's mark for no mouse. With
            // one held the last position stays, so a drag that leaves the window is not cut short.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE &&
                std::none_of(botaoAbaixo, botaoAbaixo + botoes, [](bool b) { return b; }))
                mouseX = mouseY = -FLT_MAX;
            break;
        default:
            if (e.type == eventoTique) {
                // Cleared before the call, so the timer can queue the next tick while this one
                // runs. An event still in the queue after pararTemporizador finds tique empty and
                // does nothing.
                tiquePendente = false;
                if (tique) tique();
                return;
            }
            break;
    }
    if (interface) ImGui_ImplSDL2_ProcessEvent(&e);
}

Janela::Janela() : m_(std::make_unique<Interno>()) {}

// The order matters: the timer callback holds a raw pointer to Interno, so it stops first, and the
// OpenGL back-end frees its objects while the context still exists. If the ImGui context is
// already gone, the back-ends' shutdown is skipped because it needs that context.
Janela::~Janela() {
    pararTemporizador();
    if (m_->interface && ImGui::GetCurrentContext()) encerrarInterface();
    if (m_->contexto) SDL_GL_DeleteContext(m_->contexto);
    if (m_->janela) SDL_DestroyWindow(m_->janela);
    // Para a thread dos temporizadores. A conexão com a tela fica aberta até o fim
    // do processo, como a do programa: fechá-la descarrega o driver de OpenGL com
    // a memória que ele ainda guarda.
    if (m_->sdlIniciado) SDL_QuitSubSystem(SDL_INIT_TIMER);
}

bool Janela::criar(const std::string& titulo, int largura, int altura, int larguraMinima, int alturaMinima,
                   std::string& erro) {
    if (m_->janela) {
        erro = "a janela já existe";
        return false;
    }
    // Só telas de verdade: sem isto, não havendo tela, a SDL usaria a invisível
    // "offscreen". SDL_VIDEODRIVER no ambiente ainda vale.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // Não impede a proteção de tela nem desliga o compositor da área de trabalho.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        erro = comMotivo("não foi possível iniciar o vídeo");
        return false;
    }
    m_->sdlIniciado = true;
    // SDL_RegisterEvents gives Uint32(-1) when no number is left; iniciarTemporizador checks for
    // it and refuses to start.
    m_->eventoTique = SDL_RegisterEvents(1);

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. Version 3.0 goes with the "#version 130" shaders asked for in iniciarInterface.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // Maior que a tela, o contexto OpenGL pode não caber (o desenho por software tem um
    // teto de pixels): a janela fica do tamanho da tela.
    SDL_Rect tela{};
    if (SDL_GetDisplayBounds(0, &tela) == 0 && tela.w > 0 && tela.h > 0) {
        largura = std::min(largura, tela.w);
        altura = std::min(altura, tela.h);
    }
    // The minimum is applied last and wins over the screen limit. A request for 1600x900 on a
    // 1366x768 screen, with a minimum of 800x600, gives 1366x768.
    largura = std::max(largura, larguraMinima);
    altura = std::max(altura, alturaMinima);
    m_->janela = SDL_CreateWindow(titulo.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, largura,
                                  altura,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                                      SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_->janela) {
        erro = comMotivo("não foi possível criar a janela");
        return false;
    }
    SDL_SetWindowMinimumSize(m_->janela, larguraMinima, alturaMinima);
    m_->contexto = SDL_GL_CreateContext(m_->janela);
    if (!m_->contexto) {
        erro = comMotivo("não foi possível criar o contexto OpenGL 3");
        return false;
    }
    SDL_GL_MakeCurrent(m_->janela, m_->contexto);
    // A refused vertical sync turns the limiter on from the first frame, without waiting for the
    // run of short ones.
    if (SDL_GL_SetSwapInterval(1) != 0) m_->limitador.ligado = true;
    SDL_DisplayMode modo{};
    // A rate of 0 means SDL does not know it, and the default of 1/60 s stays. At 144 Hz the
    // period becomes about 6.9 ms.
    if (SDL_GetWindowDisplayMode(m_->janela, &modo) == 0 && modo.refresh_rate > 0)
        m_->limitador.periodo = std::chrono::duration<double>(1.0 / modo.refresh_rate);
    return true;
}

void Janela::mostrarSemAtivar() {
    if (!m_->janela) return;
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    SDL_ShowWindow(m_->janela);
}

void Janela::mostrarMaximizada() {
    if (!m_->janela) return;
    // The hint is global and outlives the call, so a previous mostrarSemAtivar has to be undone
    // here for the window to take the focus.
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
    SDL_ShowWindow(m_->janela);
    SDL_MaximizeWindow(m_->janela);
}

float Janela::escala() const { return 1.0f; }

bool Janela::iniciarInterface(std::string& erro) {
    if (!m_->contexto || !ImGui::GetCurrentContext()) {
        erro = "sem janela ou sem contexto da interface";
        return false;
    }
    if (m_->interface) return true;
    if (!ImGui_ImplSDL2_InitForOpenGL(m_->janela, m_->contexto)) {
        erro = "não foi possível ligar a interface à janela";
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 130")) {
        // Undoes the first back-end, so that a later attempt starts from nothing instead of
        // initialising it twice.
        ImGui_ImplSDL2_Shutdown();
        erro = "não foi possível ligar a interface ao OpenGL";
        return false;
    }
    m_->interface = true;
    return true;
}

void Janela::encerrarInterface() {
    if (!m_->interface) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    m_->interface = false;
}

bool Janela::iniciarTemporizador(unsigned periodoMs, std::function<void()> tique) {
    // Stopping first means that a second call replaces the timer instead of leaving two running.
    pararTemporizador();
    if (!m_->sdlIniciado || m_->eventoTique == Uint32(-1)) return false;
    m_->tique = std::move(tique);
    m_->temporizador = SDL_AddTimer(periodoMs, Interno::aoTemporizador, m_.get());
    return m_->temporizador != 0;
}

void Janela::pararTemporizador() {
    if (m_->temporizador) SDL_RemoveTimer(m_->temporizador);
    m_->temporizador = 0;
    m_->tique = nullptr;
}

// The request is kept in a flag, so a close that arrives while iniciarQuadro drains the queue is
// still reported by the next call.
bool Janela::processarEventos() {
    m_->esvaziarFila();
    return m_->pedidoDeSaida;
}

bool Janela::minimizada() const {
    return m_->janela && (SDL_GetWindowFlags(m_->janela) & SDL_WINDOW_MINIMIZED);
}

bool Janela::oculta() const { return !m_->janela || (SDL_GetWindowFlags(m_->janela) & SDL_WINDOW_HIDDEN); }

// Drains the queue once more, so what was injected since processarEventos enters this frame. The
// deferred events are pushed only after that drain, and so wait for the next frame.
void Janela::iniciarQuadro() {
    m_->esvaziarFila();
    if (!m_->interface) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // O back-end lê o mouse do estado do sistema; vale o que os eventos mostraram,
    // para que a entrada injetada chegue igual à real.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(m_->mouseX, m_->mouseY);
    for (int i = 0; i < Interno::botoes; ++i) {
        // A quick click shows as pressed for this one frame, then as released in the next, since
        // the mark is cleared just below.
        io.MouseDown[i] = m_->botaoAbaixo[i] || m_->botaoApertado[i];
        m_->botaoApertado[i] = false;
    }
    if (!m_->adiados.empty()) {
        for (const SDL_Event& e : m_->adiados.front()) m_->enviar(e);
        m_->adiados.pop_front();
    }
    m_->teclaLivre = std::max(0, m_->teclaLivre - 1);
}

void Janela::desenhar(ImDrawData* dados, CorRgba fundo) {
    if (!m_->contexto) return;
    int w = 0, h = 0;
    tamanhoEmPixels(w, h);
    glViewport(0, 0, w, h);
    glClearColor(fundo.r, fundo.g, fundo.b, fundo.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (dados && m_->interface) ImGui_ImplOpenGL3_RenderDrawData(dados);
}

void Janela::apresentar() {
    if (!m_->janela) return;
    SDL_GL_SwapWindow(m_->janela);
    m_->limitador.depoisDaTroca();
}

void Janela::alternarTelaCheia() {
    if (!m_->janela) return;
    // The desktop mode keeps the screen's resolution. Its value includes the SDL_WINDOW_FULLSCREEN
    // bit, which is what telaCheia tests.
    SDL_SetWindowFullscreen(m_->janela, telaCheia() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Janela::telaCheia() const {
    return m_->janela && (SDL_GetWindowFlags(m_->janela) & SDL_WINDOW_FULLSCREEN);
}

void Janela::minimizar() {
    if (m_->janela) SDL_MinimizeWindow(m_->janela);
}

void Janela::tamanhoEmPixels(int& largura, int& altura) const {
    largura = altura = 0;
    if (m_->janela) SDL_GL_GetDrawableSize(m_->janela, &largura, &altura);
}

bool lerTela(ImagemRgb& imagem) {
    SDL_Window* janela = SDL_GL_GetCurrentWindow();
    if (!janela) return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(janela, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // Discards errors left by earlier drawing, so the check after the read speaks only of the
    // read. The limit of 8 prevents an endless loop if the driver keeps reporting an error.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    const std::size_t linha = std::size_t(w) * 3;
    std::vector<std::uint8_t> baixoParaCima(linha * h);
    GLint alinhamento = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alinhamento);
    // Rows must be packed without padding to fit the buffer: at a width of 5 a row has 15 bytes,
    // but alignment 4 would write 16. The previous value is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, baixoParaCima.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alinhamento);
    if (glGetError() != GL_NO_ERROR) return false;
    ImagemRgb saida;
    saida.largura = w;
    saida.altura = h;
    saida.bytes.resize(baixoParaCima.size());
    // OpenGL delivers the bottom row first, so rows are copied in reverse: with h = 3, output row
    // 0 comes from row 2. The caller's image is replaced only once everything has worked.
    for (int y = 0; y < h; ++y)
        std::copy_n(baixoParaCima.begin() + std::ptrdiff_t(linha) * (h - 1 - y), linha,
                    saida.bytes.begin() + std::ptrdiff_t(linha) * y);
    imagem = std::move(saida);
    return true;
}

}  // namespace plataforma
