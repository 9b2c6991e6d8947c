/*
 * Formats numbers with to_chars, which ignores the process locale, and adjusts the resulting text
 * where needed.
 */
#include "sonda/texto.h"

#include <algorithm>
#include <charconv>

namespace sonda {

std::string fixo(double valor, int casas) {
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, casas);
    // Text that does not fit in the 512 characters comes back as an empty string.
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string();
}

std::string comVirgula(std::string texto) {
    std::replace(texto.begin(), texto.end(), '.', ',');
    return texto;
}

std::string hexa(std::uint64_t valor, int digitos) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, 16);
    std::string texto(buffer, r.ptr);
    std::transform(texto.begin(), texto.end(), texto.begin(), [](char c) { return c >= 'a' ? char(c - 32) : c; });
    // Pads but never cuts: 0x1A with 4 digits gives 001A, and a longer number keeps all its
    // digits.
    if (int(texto.size()) < digitos) texto.insert(0, std::size_t(digitos) - texto.size(), '0');
    return texto;
}

}  // namespace sonda
