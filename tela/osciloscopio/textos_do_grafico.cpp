/*
 * Turns times, values, filter cutoffs and volts per division into the texts shown on the plot. The
 * axis callbacks build a string with the matching text function, then pass it to escreverRotulo,
 * which fits it into the caller's buffer.
 */
#include "tela/osciloscopio/textos_do_grafico.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

namespace tela {

// Cuts the text to leave room for the terminator and returns the bytes copied, without it. Sizes
// are in bytes, not characters: "12,5 µs" needs 9, since µ takes two in UTF-8.
int escreverRotulo(const std::string& s, char* texto, int tamanho) {
    if (!texto || tamanho <= 0) return 0;
    const auto n = std::min(s.size(), static_cast<std::size_t>(tamanho - 1));
    std::memcpy(texto, s.data(), n);
    texto[n] = '\0';
    return static_cast<int>(n);
}

namespace {

// Sem os zeros à direita da vírgula nem a vírgula que sobra.
void tirarZerosDaDireita(std::string& numero) {
    // Without a comma the zeros are part of the integer, so "100" must stay whole, while "2,500"
    // becomes "2,5" and "3,000" becomes "3".
    if (numero.find(',') == std::string::npos) return;
    while (!numero.empty() && numero.back() == '0') numero.pop_back();
    if (!numero.empty() && numero.back() == ',') numero.pop_back();
}

}  // namespace

// The unit follows the window and not the value, so all ticks of one axis share it. With a window
// of 0.01, 0.0025 is divided by 1e-3 and shown as 2.5 in ms.
std::string textoDoTempo(double valor, double janela) {
    double unidade = 1e-6;
    const char* nome = " µs";
    if (janela >= 2.0) {
        unidade = 1.0;
        nome = " s";
    } else if (janela >= 0.002) {
        unidade = 1e-3;
        nome = " ms";
    }
    std::string numero = nucleo::formatarNumero(valor / unidade, 3);
    tirarZerosDaDireita(numero);
    return (numero.empty() || numero == "-" ? std::string("0") : numero).append(nome);
}

std::string textoDoValor(double valor, const std::string& unidade) {
    // Tiny rounding residue is shown as a plain zero.
    if (std::fabs(valor) < 1e-9) return "0 " + unidade;
    if (unidade == "V" || unidade == "A") return nucleo::formatarCompacto(valor, unidade);
    const double a = std::fabs(valor);
    // Decimals shrink as the value grows, keeping about three digits: two below 10, one below 100,
    // none from there on.
    return nucleo::formatarNumero(valor, a < 10.0 ? 2 : a < 100.0 ? 1 : 0) + " " + unidade;
}

int formatarEixoTempo(double valor, char* texto, int tamanho, void* dados) {
    // dados must point to a double with the window; null gives 0, which selects microseconds.
    const double janela = dados ? *static_cast<const double*>(dados) : 0.0;
    return escreverRotulo(textoDoTempo(valor, janela), texto, tamanho);
}

int rotuloDeNumero(double valor, char* texto, int tamanho, void*) {
    std::string numero = nucleo::formatarNumero(valor, 2);
    tirarZerosDaDireita(numero);
    return escreverRotulo(numero.empty() ? std::string("0") : numero, texto, tamanho);
}

int formatarEixoValor(double valor, char* texto, int tamanho, void* dados) {
    // dados must point to a CanalPerfil; with null the unit is V.
    const auto* canal = static_cast<const nucleo::CanalPerfil*>(dados);
    return escreverRotulo(textoDoValor(valor, canal ? canal->textoUnidade() : std::string("V")), texto, tamanho);
}

std::string textoDoFiltro(double filtroHz, double janela) {
    const bool automatico = filtroHz == -1.0;
    const double corte = automatico ? nucleo::corteAutomatico(janela) : filtroHz;
    // Written as a negation so that NaN, like zero or a negative cutoff, also gives an empty text.
    if (!(corte > 0.0)) return {};
    return std::string(automatico ? "   filtro automático " : "   filtro ") + nucleo::formatarCompacto(corte, "Hz");
}

std::string textoDoVoltsPorDivisao(double vdiv, const nucleo::CanalPerfil& canal) {
    // A channel's own unit takes priority over the A or V chosen by pinca.
    if (!canal.unidade.empty()) return nucleo::formatarSemZeros(vdiv) + " " + canal.unidade;
    return nucleo::formatarCompacto(vdiv, canal.pinca ? "A" : "V");
}

}  // namespace tela
