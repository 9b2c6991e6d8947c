/*
 * Trims, compares and folds UTF-8 text byte by byte, without the locale. Case changes go through
 * minusculaAscii, which leaves bytes outside A..Z alone, so multi-byte characters survive it.
 * semAcentos goes further and turns each two-byte sequence starting with 0xC3 into one ASCII
 * character, for use as a search or sorting key rather than for display.
 */
#include "nucleo/texto.h"

#include <algorithm>

namespace nucleo {

namespace {

// Letra latina de dois bytes (0xC3 e o segundo byte) dobrada numa letra sem acento.
char letraSemAcento(unsigned char segundo) {
    // Setting bit 0x20 joins upper and lower case: É has second byte 0x89, which becomes 0xA9, the
    // same as é, and gives 'e'.
    const unsigned char b = segundo | 0x20;
    if (b >= 0xA0 && b <= 0xA6) return 'a';
    if (b == 0xA7) return 'c';
    if (b >= 0xA8 && b <= 0xAB) return 'e';
    if (b >= 0xAC && b <= 0xAF) return 'i';
    if (b >= 0xB2 && b <= 0xB6) return 'o';
    if (b >= 0xB9 && b <= 0xBC) return 'u';
    // Everything else folds to '~', ñ included, which sorts after 'z'.
    return '~';
}

}  // namespace

char minusculaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string minusculasAscii(std::string texto) {
    for (char& c : texto) c = minusculaAscii(c);
    return texto;
}

std::string aparar(std::string_view texto) {
    constexpr std::string_view brancos = " \t\r\n";
    const auto inicio = texto.find_first_not_of(brancos);
    // Text with only blanks ends here; substr would throw with npos as its start.
    if (inicio == std::string_view::npos) return {};
    const auto fim = texto.find_last_not_of(brancos);
    return std::string(texto.substr(inicio, fim - inicio + 1));
}

bool menorSemCaixaAscii(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Where char is signed, bytes from 0x80 up would be negative and sort before the letters.
        return static_cast<unsigned char>(minusculaAscii(x)) < static_cast<unsigned char>(minusculaAscii(y));
    });
}

std::size_t inicioDoCaractere(std::string_view texto, std::size_t posicao) {
    posicao = std::min(posicao, texto.size());
    // A position at the end of the text is returned as it is, without reading past the last byte.
    while (posicao > 0 && posicao < texto.size() && (static_cast<unsigned char>(texto[posicao]) & 0xC0) == 0x80) {
        --posicao;
    }
    return posicao;
}

std::string semAcentos(const std::string& texto) {
    std::string dobrado;
    semAcentos(texto, dobrado);
    return dobrado;
}

void semAcentos(std::string_view texto, std::string& destino) {
    // Escrito pelo ponteiro: a busca dos veículos dobra dez campos por ficha a cada quadro.
    destino.resize(texto.size());
    // The output never outgrows the input, since a pair gives one byte and any other byte gives
    // one, so the size reserved above is enough and the last resize trims it.
    char* saida = destino.data();
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // A 0xC3 at the very end has no second byte to fold and is copied unchanged.
        if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < texto.size()) {
            *saida++ = letraSemAcento(static_cast<unsigned char>(texto[++i]));
        } else {
            *saida++ = minusculaAscii(c);
        }
    }
    destino.resize(static_cast<std::size_t>(saida - destino.data()));
}

}  // namespace nucleo
