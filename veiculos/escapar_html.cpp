/*
 * Replaces four HTML characters in a single pass over the input, so the "&" of an entity just
 * written is never escaped again.
 */
#include "veiculos/escapar_html.h"

namespace tela {

std::string escaparHtml(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (const char c : texto) {
        switch (c) {
            case '&': saida += "&amp;"; break;
            case '<': saida += "&lt;"; break;
            case '>': saida += "&gt;"; break;
            case '"': saida += "&quot;"; break;
            default: saida += c;
        }
    }
    return saida;
}

}  // namespace tela
