/*
 * Reads groups of bits from a raw CAN stream, dropping stuffing bits and carrying the run of equal
 * bits from one read to the next.
 */
#include "analise/medidas/barramento_bits_can.h"

namespace nucleo {

namespace {

constexpr int kBitsIguais = 5;

}  // namespace

ResultadoBits LeitorDeBits::lerBit(std::uint8_t& bit) {
    if (pos >= crus.size()) return ResultadoBits::SemMaisBits;
    bit = crus[pos++];
    corrida = bit == ultimo ? corrida + 1 : 1;
    ultimo = bit;
    if (corrida == kBitsIguais) {
        if (pos >= crus.size()) return ResultadoBits::SemMaisBits;
        if (crus[pos] == bit) return ResultadoBits::ErroDeEnchimento;
        // The skipped bit opens the next run: in 0 0 0 0 0 1 the 1 is dropped but already counts
        // as the first of its run.
        ultimo = crus[pos++];
        corrida = 1;
    }
    return ResultadoBits::Lido;
}

// On failure, the bits read before it remain in valor and lidos.
ResultadoBits LeitorDeBits::ler(int n, std::uint32_t& valor, std::vector<std::uint8_t>& lidos) {
    valor = 0;
    for (int i = 0; i < n; ++i) {
        std::uint8_t bit = 0;
        const ResultadoBits r = lerBit(bit);
        if (r != ResultadoBits::Lido) return r;
        valor = (valor << 1) | bit;
        lidos.push_back(bit);
    }
    return ResultadoBits::Lido;
}

}  // namespace nucleo
