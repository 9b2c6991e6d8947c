#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "nucleo/perfil_texto.h"

namespace nucleo {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// Para um número decimal que o from_chars não representou: verdadeiro quando ele é grande demais
// (e não pequeno demais) para um double.
bool grandeDemais(const char* p, const char* fim) {
    if (p < fim && *p == '-') ++p;
    long long expoente = 0;  // casa decimal do primeiro dígito não nulo
    bool achou = false;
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
    expoente = inteiros > 0 ? inteiros - 1 : -(zerosDepoisDoPonto + 1);
    if (p < fim && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativo = false;
        if (p < fim && (*p == '+' || *p == '-')) negativo = *p++ == '-';
        long long e = 0;
        for (; p < fim && digito(*p); ++p) e = std::min(e * 10 + (*p - '0'), 1'000'000'000LL);
        expoente += negativo ? -e : e;
    }
    return expoente > 0;
}

}  // namespace

std::string textoDoNumero(double valor) {
    std::string texto;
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
    const auto [ptr, ec] = std::from_chars(inicio, fim, valor, std::chars_format::general);
    if (ec == std::errc::invalid_argument) return padrao;
    if (ec == std::errc::result_out_of_range) {
        if (grandeDemais(inicio, ptr)) return padrao;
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
