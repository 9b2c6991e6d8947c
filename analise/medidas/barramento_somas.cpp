/*
 * Computes the check values of CAN and LIN frames and formats bytes and identifiers as uppercase
 * hexadecimal. The functions keep no state, and the two public formatters share one digit-by-digit
 * helper.
 */
#include "analise/medidas/barramento_somas.h"


namespace nucleo {

std::uint16_t crcCan(std::span<const std::uint8_t> bits) {
    std::uint32_t registro = 0;
    for (const std::uint8_t bit : bits) {
        // The incoming bit is compared with the bit about to leave the 15-bit register, and the
        // generator is applied when they differ. A single 1 from the zero start gives 0x4599.
        const std::uint32_t x = (bit & 1u) ^ ((registro >> 14) & 1u);
        registro = (registro << 1) & 0x7FFFu;
        if (x != 0) registro ^= 0x4599u;
    }
    return static_cast<std::uint16_t>(registro);
}

std::uint8_t idProtegidoLin(std::uint8_t id) {
    const auto bit = [id](int i) { return (id >> i) & 1; };
    const int p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
    // P1 is inverted parity, unlike P0. For id 0x01 both come out as 1, giving 0xC1.
    const int p1 = 1 ^ (bit(1) ^ bit(3) ^ bit(4) ^ bit(5));
    return static_cast<std::uint8_t>((id & 0x3F) | (p0 << 6) | (p1 << 7));
}

std::uint8_t somaLin(std::uint8_t idProtegido, std::span<const std::uint8_t> bytes, bool aprimorada) {
    unsigned soma = aprimorada ? idProtegido : 0u;
    for (const std::uint8_t b : bytes) {
        soma += b;
        // Subtracting 255 drops the carry and adds it back at the bottom: F0 + 20 = 110 hex
        // becomes 11. One subtraction is enough, as the sum can't exceed 510.
        if (soma >= 256) soma -= 255;
    }
    return static_cast<std::uint8_t>(~soma & 0xFFu);
}

namespace {

// Os n dígitos hexadecimais (maiúsculos) mais baixos de v.
std::string hex(std::uint32_t v, int n) {
    static constexpr char digitos[] = "0123456789ABCDEF";
    std::string t(static_cast<std::size_t>(n), '0');
    for (int i = n - 1; i >= 0; --i, v >>= 4) t[static_cast<std::size_t>(i)] = digitos[v & 0xFu];
    return t;
}

}  // namespace

std::string hex2(std::uint8_t byte) { return hex(byte, 2); }

std::string hexIdCan(std::uint32_t id, bool estendido) {
    // Como "%08X" e "%03X": um valor que não cabe nos dígitos mostra os que faltam.
    int n = estendido ? 8 : 3;
    while (n < 8 && (id >> (4 * n)) != 0) ++n;
    return hex(id, n);
}

}  // namespace nucleo
