#include "sonda/texto.h"

#include <algorithm>
#include <charconv>

namespace sonda {

namespace {

// Sem espaços iniciais e sem o "+" que from_chars não aceita; diz se havia "-".
std::string_view semPrefixo(std::string_view t, bool& negativo) {
    while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
    negativo = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    return t;
}

}  // namespace

std::string fixo(double valor, int casas) {
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed, casas);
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
    if (int(texto.size()) < digitos) texto.insert(0, std::size_t(digitos) - texto.size(), '0');
    return texto;
}

std::int32_t inteiroDoTexto(std::string_view texto) {
    bool negativo = false;
    const std::string_view t = semPrefixo(texto, negativo);
    std::int32_t valor = 0;
    std::from_chars(t.data(), t.data() + t.size(), valor);
    return negativo ? -valor : valor;
}

double realDoTexto(std::string_view texto) {
    bool negativo = false;
    const std::string_view t = semPrefixo(texto, negativo);
    double valor = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), valor);
    return negativo ? -valor : valor;
}

}  // namespace sonda
