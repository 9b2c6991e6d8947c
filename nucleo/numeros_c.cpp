/*
 * Reads numbers from the start of a text with fixed ASCII tests and std::from_chars, so the
 * process locale has no influence. The readers strip blanks and one sign, parse the magnitude
 * alone and put the sign back at the end. When from_chars reports a real out of range it does not
 * say in which direction, so the text it consumed is scanned again to choose infinity or zero.
 */
#include "nucleo/numeros_c.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace nucleo {

namespace {

bool branco(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool digito(char c) { return c >= '0' && c <= '9'; }

int valorHex(char c) {
    if (digito(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Tira os brancos do começo e um sinal; diz se o sinal era de menos.
std::string_view semSinal(std::string_view t, bool& negativo) {
    while (!t.empty() && branco(t.front())) t.remove_prefix(1);
    // Blanks after the sign are not skipped, so "- 5" meets a space where a digit is expected and
    // reads as 0.
    negativo = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    return t;
}

// "0x" seguido de um dígito hexadecimal (o "0" sozinho já é um número).
bool prefixoHex(std::string_view t) {
    // For "0xg" this is false, so the callers read the "0" and stop at the "x".
    return t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X') && valorHex(t[2]) >= 0;
}

}  // namespace

std::int32_t inteiroComoAtoi(std::string_view texto) {
    bool negativo = false;
    const std::string_view t = semSinal(texto, negativo);
    // One above the int32 maximum, because the negative side reaches 2147483648; the positive
    // return takes the 1 off again.
    constexpr std::int64_t teto = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t v = 0;
    for (const char c : t) {
        if (!digito(c)) break;
        // Clamping at every digit keeps v * 10 + 9 far inside 64 bits, however long the text is.
        v = std::min(v * 10 + (c - '0'), teto);
    }
    if (negativo) return static_cast<std::int32_t>(-v);
    return static_cast<std::int32_t>(std::min(v, teto - 1));
}

std::optional<double> realDoComeco(std::string_view texto) {
    bool negativo = false;
    const std::string_view t = semSinal(texto, negativo);
    // O from_chars aceitaria um segundo "-".
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) return std::nullopt;
    double v = 0.0;
    const bool hex = prefixoHex(t);
    const std::string_view numero = hex ? t.substr(2) : t;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), v,
                                   hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        const std::string_view lido(numero.data(), static_cast<std::size_t>(r.ptr - numero.data()));
        // No hexadecimal só o expoente binário passa da faixa: o sinal dele decide.
        const auto p = lido.find_first_of("pP");
        const bool grande = hex ? !(p != std::string_view::npos && lido.substr(p + 1, 1) == "-")
                                : grandeDemaisParaDouble(lido);
        v = grande ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc{}) {
        return std::nullopt;
    }
    // The sign also survives a zero result: "-1e-999" gives -0.0.
    return negativo ? -v : v;
}

double realComoAtof(std::string_view texto) { return realDoComeco(texto).value_or(0.0); }

std::uint32_t hexComoStrtoul(std::string_view texto) {
    bool negativo = false;
    std::string_view t = semSinal(texto, negativo);
    if (prefixoHex(t)) t.remove_prefix(2);
    std::uint64_t v = 0;
    for (const char c : t) {
        const int d = valorHex(c);
        if (d < 0) break;
        v = v * 16 + static_cast<std::uint64_t>(d);
        // Overflow returns before the negation below, so "-100000000" gives 0xFFFFFFFF too.
        if (v > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    const auto u = static_cast<std::uint32_t>(v);
    // Unsigned subtraction wraps modulo 2^32: "-2" gives 0xFFFFFFFE.
    return negativo ? static_cast<std::uint32_t>(0u - u) : u;
}

bool grandeDemaisParaDouble(std::string_view decimal) {
    const char* p = decimal.data();
    const char* const fim = p + decimal.size();
    if (p < fim && (*p == '+' || *p == '-')) ++p;
    bool achou = false;  // já passou do primeiro dígito não nulo
    long long inteiros = 0;
    long long zerosDepoisDoPonto = 0;
    for (; p < fim && digito(*p); ++p) {
        if (*p != '0') achou = true;
        if (achou) ++inteiros;
    }
    if (p < fim && *p == '.') {
        for (++p; p < fim && digito(*p); ++p) {
            if (!achou && *p == '0') ++zerosDepoisDoPonto;
            if (*p != '0') achou = true;
        }
    }
    // Casa decimal do primeiro dígito não nulo, somada ao expoente escrito.
    long long expoente = inteiros > 0 ? inteiros - 1 : -(zerosDepoisDoPonto + 1);
    if (p < fim && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativo = false;
        if (p < fim && (*p == '+' || *p == '-')) negativo = *p++ == '-';
        long long e = 0;
        // The cap stops a long run of exponent digits from overflowing e.
        for (; p < fim && digito(*p); ++p) e = std::min(e * 10 + (*p - '0'), 1'000'000'000LL);
        expoente += negativo ? -e : e;
    }
    // Comparing with 0 is enough, since out-of-range values lie hundreds of decades from 1:
    // "0.0001e400" gives -4 + 400 = 396, too large, and "1e-400" gives -400, too small.
    return expoente > 0;
}

}  // namespace nucleo
