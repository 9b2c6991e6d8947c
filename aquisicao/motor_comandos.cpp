/*
 * Decides which command codes may be sent, appends integers to a command in little-endian order
 * and parses hexadecimal text into bytes.
 */
#include "aquisicao/motor_comandos.h"

namespace motor {

bool comandoPermitido(std::uint8_t codigo) {
    return codigo <= 8 || (codigo >= 11 && codigo <= 18) || codigo == 30 || codigo == 48;
}

// 0x1234 with two bytes appends 0x34, then 0x12. bytes must not exceed 8, the width of valor.
void anexarLittleEndian(Comando& comando, std::uint64_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) comando.push_back(std::uint8_t(valor >> (8 * i)));
}

namespace {

int digitoHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> bytesDeHex(std::string_view texto) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(texto.size() / 2);
    // Comparing i + 1 avoids the unsigned underflow that size() - 1 would have on empty text.
    for (std::size_t i = 0; i + 1 < texto.size(); i += 2) {
        const int alto = digitoHex(texto[i]);
        const int baixo = digitoHex(texto[i + 1]);
        // "4g" gives 4, and "g4" gives 0.
        if (alto < 0)
            bytes.push_back(0);
        else if (baixo < 0)
            bytes.push_back(std::uint8_t(alto));
        else
            bytes.push_back(std::uint8_t(alto * 16 + baixo));
    }
    return bytes;
}

}  // namespace motor
