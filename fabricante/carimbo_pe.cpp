/*
 * Reads the PE time stamp with two short reads, the DOS header and then the start of the PE
 * header; a short read or wrong signature gives an empty result.
 */
#include "fabricante/carimbo_pe.h"

#include <array>
#include <fstream>

namespace fabricante {

namespace {

std::uint32_t palavra32(const unsigned char* p) {
    // Builds the little-endian value byte by byte, so neither host byte order nor alignment
    // matters.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

template <std::size_t N>
bool lerEm(std::ifstream& f, std::uint32_t posicao, std::array<unsigned char, N>& bytes) {
    f.seekg(posicao);
    f.read(reinterpret_cast<char*>(bytes.data()), N);
    return f.gcount() == std::streamsize(N);
}

}  // namespace

std::optional<std::uint32_t> carimboPe(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::array<unsigned char, 64> dos{};
    if (!f || !lerEm(f, 0, dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    // e_lfanew aponta a assinatura "PE\0\0"; o carimbo vem depois de Machine e NumberOfSections.
    std::array<unsigned char, 12> pe{};
    if (!lerEm(f, palavra32(&dos[0x3C]), pe)) return std::nullopt;
    if (pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0) return std::nullopt;
    // Offset 8 is 4 signature bytes plus two 16-bit fields.
    return palavra32(&pe[8]);
}

}  // namespace fabricante
