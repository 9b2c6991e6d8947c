/*
 * Translates key names into SDL scancodes and builds synthetic SDL events for scripted input. The
 * inject methods fill in an event addressed to the current window and hand it to Interno::enviar;
 * without a window they do nothing. Mouse and text events go out at once, while keys pass through
 * colocar, which can hold them for later frames. teclaLivre carries the next free frame from one
 * key to the next, so call order is the order of typing.
 */
#include "plataforma/entrada.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "plataforma/janela_sdl.h"

namespace plataforma {

namespace {

struct TeclaNomeada {
    std::string_view nome;
    SDL_Scancode codigo;
};

// As teclas nomeadas que não seguem um padrão de letra, algarismo ou número.
constexpr TeclaNomeada especiais[] = {
    {"Tab", SDL_SCANCODE_TAB},
    {"LeftArrow", SDL_SCANCODE_LEFT},
    {"RightArrow", SDL_SCANCODE_RIGHT},
    {"UpArrow", SDL_SCANCODE_UP},
    {"DownArrow", SDL_SCANCODE_DOWN},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Space", SDL_SCANCODE_SPACE},
    {"Enter", SDL_SCANCODE_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"LeftCtrl", SDL_SCANCODE_LCTRL},
    {"LeftShift", SDL_SCANCODE_LSHIFT},
    {"LeftAlt", SDL_SCANCODE_LALT},
    {"LeftSuper", SDL_SCANCODE_LGUI},
    {"RightCtrl", SDL_SCANCODE_RCTRL},
    {"RightShift", SDL_SCANCODE_RSHIFT},
    {"RightAlt", SDL_SCANCODE_RALT},
    {"RightSuper", SDL_SCANCODE_RGUI},
    {"Menu", SDL_SCANCODE_APPLICATION},
    {"Apostrophe", SDL_SCANCODE_APOSTROPHE},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"LeftBracket", SDL_SCANCODE_LEFTBRACKET},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"RightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {"GraveAccent", SDL_SCANCODE_GRAVE},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
    {"Pause", SDL_SCANCODE_PAUSE},
    {"KeypadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"KeypadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"KeypadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"KeypadSubtract", SDL_SCANCODE_KP_MINUS},
    {"KeypadAdd", SDL_SCANCODE_KP_PLUS},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER},
    {"KeypadEqual", SDL_SCANCODE_KP_EQUALS},
    {"AppBack", SDL_SCANCODE_AC_BACK},
    {"AppForward", SDL_SCANCODE_AC_FORWARD},
    {"Oem102", SDL_SCANCODE_NONUSBACKSLASH},
};

// Número sem zeros à esquerda logo depois do prefixo ("F12" -> 12); -1 se não for.
int numeroDepois(std::string_view nome, std::string_view prefixo) {
    // Requires at least one character after the prefix, so "F" alone gives -1.
    if (nome.size() <= prefixo.size() || nome.substr(0, prefixo.size()) != prefixo) return -1;
    const std::string_view resto = nome.substr(prefixo.size());
    // Rejects "F01" but accepts a lone "0", as in "Keypad0".
    if (resto.size() > 1 && resto[0] == '0') return -1;
    int n = -1;
    const auto [fim, erro] = std::from_chars(resto.data(), resto.data() + resto.size(), n);
    // The whole remainder must be a number: "F1x" stops before the end, and "KeypadAdd" does not
    // even start.
    return erro == std::errc{} && fim == resto.data() + resto.size() ? n : -1;
}

// Algarismos: a SDL põe o 0 depois do 9.
int algarismo(int n) { return n == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (n - 1); }

}  // namespace

// Tries letters, digits, F keys and keypad digits by arithmetic, then the table. Names such as
// "KeypadAdd" give -1 in the number test and so reach the table.
int codigoDaTecla(std::string_view nome) {
    if (nome.size() == 1 && nome[0] >= 'A' && nome[0] <= 'Z') return SDL_SCANCODE_A + (nome[0] - 'A');
    if (nome.size() == 1 && nome[0] >= '0' && nome[0] <= '9') return algarismo(nome[0] - '0');
    // SDL numbers F1 to F12 and F13 to F24 in two separate runs: "F12" becomes F1 + 11 and "F14"
    // becomes F13 + 1. "F0" and "F25" match nothing and end in -1.
    if (const int n = numeroDepois(nome, "F"); n >= 1 && n <= 24)
        return n <= 12 ? SDL_SCANCODE_F1 + (n - 1) : SDL_SCANCODE_F13 + (n - 13);
    if (const int n = numeroDepois(nome, "Keypad"); n >= 0 && n <= 9)
        return n == 0 ? SDL_SCANCODE_KP_0 : SDL_SCANCODE_KP_1 + (n - 1);
    for (const TeclaNomeada& t : especiais)
        if (t.nome == nome) return t.codigo;
    return -1;
}

// Frame 0 or less means now. Later frames are stored one position down: frame 1 goes to adiados[0]
// and frame 3 to adiados[2], growing the list as needed.
void Janela::Interno::colocar(int quadro, const SDL_Event& e) {
    if (quadro <= 0) {
        enviar(e);
        return;
    }
    if (adiados.size() < std::size_t(quadro)) adiados.resize(std::size_t(quadro));
    // Events for the same frame keep the order in which they were added.
    adiados[std::size_t(quadro) - 1].push_back(e);
}

void Janela::injetarMouse(float x, float y) {
    if (!m_->janela) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(m_->janela);
    // SDL motion events carry whole pixels, so 10.6 becomes 11.
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    m_->enviar(e);
}

void Janela::injetarBotao(int botao, bool apertado) {
    // Callers count left, right, middle, while SDL numbers the middle button before the right one;
    // the table makes the exchange.
    static constexpr Uint8 botoesSdl[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (!m_->janela || botao < 0 || botao > 2) return;
    SDL_Event e{};
    e.type = apertado ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m_->janela);
    e.button.button = botoesSdl[botao];
    e.button.state = apertado ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    m_->enviar(e);
}

void Janela::injetarRoda(float dentes) {
    if (!m_->janela) return;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(m_->janela);
    // The whole-number field rounds a small turn away (0.4 becomes 0), so preciseY carries the
    // exact value.
    e.wheel.y = Sint32(std::lround(dentes));
    e.wheel.preciseY = dentes;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    m_->enviar(e);
}

bool Janela::injetarTecla(std::string_view nome) {
    // False means an unknown name or no window; in both cases nothing is queued.
    const int codigo = codigoDaTecla(nome);
    if (codigo < 0 || !m_->janela) return false;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(m_->janela);
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_Scancode(codigo);
    // The symbol depends on the active keyboard layout, whereas the scancode names the physical
    // position.
    e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(codigo));
    e.key.keysym.mod = Uint16(SDL_GetModState());
    // O quadro só vê o aperto se a tecla ficar abaixo até ele: solta no seguinte,
    // e a próxima tecla injetada aperta depois disso.
    const int quadro = m_->teclaLivre;
    m_->colocar(quadro, e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    m_->colocar(quadro + 1, e);
    // Starting from 0, the first key goes down now and up in frame 1, leaving 2 here. A second
    // call right after it goes down in frame 2 and up in frame 3, so the two presses never
    // overlap.
    m_->teclaLivre = quadro + 2;
    return true;
}

// Splits the text over as many events as needed, since an SDL text event has a fixed-size buffer.
void Janela::injetarTexto(std::string_view utf8) {
    if (!m_->janela) return;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(m_->janela);
    // One byte is kept for the terminating zero.
    constexpr std::size_t cabe = sizeof e.text.text - 1;
    while (!utf8.empty()) {
        // With room for 31 bytes, 30 ASCII letters followed by a two-byte character would be cut
        // at byte 31, a continuation byte; n steps back to 30 and the character goes whole in the
        // next event.
        std::size_t n = std::min(cabe, utf8.size());
        // Não corta um caractere de vários bytes.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        // Only malformed text, a long run of continuation bytes, gets here; cutting it anyway
        // keeps the loop advancing.
        if (n == 0) n = std::min(cabe, utf8.size());
        // Clears what the previous piece left, which also supplies the terminator.
        std::fill(std::begin(e.text.text), std::end(e.text.text), '\0');
        utf8.substr(0, n).copy(e.text.text, n);
        m_->enviar(e);
        utf8.remove_prefix(n);
    }
}

}  // namespace plataforma
