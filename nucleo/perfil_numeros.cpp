/*
 * Converts doubles to text and back with to_chars and from_chars, so the locale plays no part.
 * Finite values written by textoDoNumero can be read again by lerNumero, which answers bad input
 * with the default instead of an error. The map is only read here.
 */
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "nucleo/numeros_c.h"
#include "nucleo/perfil_texto.h"

namespace nucleo {

std::string textoDoNumero(double valor) {
    std::string texto;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss, so it is
    // written "-0".
    if (std::signbit(valor)) texto += '-';
    const double absoluto = std::fabs(valor);
    if (std::isinf(absoluto)) return texto + "inf";
    if (std::isnan(absoluto)) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(valor);
        const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t silencioso = std::uint64_t{1} << 51;
        if (std::signbit(valor) && mantissa == silencioso) return texto + "nan(ind)";
        return texto + ((mantissa & silencioso) != 0 ? "nan" : "nan(snan)");
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, absoluto);
    return texto.append(buf, r.ptr);
}

std::string lerValor(const Chaves& chaves, const std::string& chave) {
    const auto it = chaves.find(chave);
    return it == chaves.end() ? std::string() : it->second;
}

double lerNumero(const Chaves& chaves, const std::string& chave, double padrao, double minimo,
                 double maximo) {
    const auto it = chaves.find(chave);
    if (it == chaves.end()) return padrao;
    const std::string& texto = it->second;
    const char* inicio = texto.data();
    const char* fim = inicio + texto.size();
    double valor = 0.0;
    // Only a numeric prefix is needed: "12abc" gives 12, but a leading space or '+' gives the
    // default.
    const auto [ptr, ec] = std::from_chars(inicio, fim, valor, std::chars_format::general);
    if (ec == std::errc::invalid_argument) return padrao;
    if (ec == std::errc::result_out_of_range) {
        // Out of range means too large or too small; "1e999" gives the default, while "-1e-400"
        // becomes -0.0.
        if (grandeDemaisParaDouble({inicio, static_cast<std::size_t>(ptr - inicio)})) return padrao;
        valor = *inicio == '-' ? -0.0 : 0.0;
    }
    if (!std::isfinite(valor)) return padrao;
    return std::clamp(valor, minimo, maximo);
}

std::string semQuebras(const std::string& texto) {
    std::string limpo = texto;
    std::replace_if(limpo.begin(), limpo.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return limpo;
}

}  // namespace nucleo
