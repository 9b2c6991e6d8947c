/*
 * Folds text byte by byte to unaccented lowercase, so that search and sorting can compare plain
 * strings.
 */
#include <string>

#include "nucleo/perfil.h"

namespace nucleo {

namespace {

// Letra latina de dois bytes (0xC3 e o segundo byte) dobrada numa letra sem acento.
char letraSemAcento(unsigned char segundo) {
    // Setting bit 0x20 joins both cases: the second byte of Á, 0x81, becomes 0xA1, the same as for
    // á, and gives 'a'.
    const unsigned char b = segundo | 0x20;
    if (b >= 0xA0 && b <= 0xA6) return 'a';
    if (b == 0xA7) return 'c';
    if (b >= 0xA8 && b <= 0xAB) return 'e';
    if (b >= 0xAC && b <= 0xAF) return 'i';
    if (b >= 0xB2 && b <= 0xB6) return 'o';
    if (b >= 0xB9 && b <= 0xBC) return 'u';
    return '~';
}

}  // namespace

std::string semAcentos(const std::string& texto) {
    std::string dobrado;
    dobrado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // A 0xC3 that ends the text has no second byte, so it is copied as it stands.
        if (c == 0xC3 && i + 1 < texto.size()) {
            dobrado += letraSemAcento(static_cast<unsigned char>(texto[++i]));
        } else if (c >= 'A' && c <= 'Z') {
            dobrado += static_cast<char>(c - 'A' + 'a');
        } else {
            dobrado += static_cast<char>(c);
        }
    }
    return dobrado;
}

std::string chaveDeBusca(const std::string& texto) { return semAcentos(texto); }

}  // namespace nucleo
