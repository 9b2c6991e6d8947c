/*
 * Chooses tick positions for an axis and turns values into labels. calcularTiques gets a round
 * step from passoRedondo and emits its integer multiples; the default formatter derives its
 * decimals from such a step, and compactarRotulo swaps labels that are too long for the scientific
 * form. The formatters write a terminated string into the caller's buffer and return its length.
 */
#include "grafico/tiques.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace grafico {

double passoRedondo(double minimo) {
    if (!(minimo > 0.0) || !std::isfinite(minimo)) return 0.0;
    const double expoente = std::floor(std::log10(minimo));
    // log10 pode errar a potência por um; o laço cobre a vizinha de baixo.
    for (int k = -1; k <= 1; ++k) {
        const double base = std::pow(10.0, expoente + k);
        for (double m : {1.0, 2.0, 5.0}) {
            // For 30 the candidates run 1, 2, 5, 10, 20, 50 and stop at 50. The tolerance keeps a
            // minimum a hair above 20 from jumping to 50.
            if (m * base >= minimo * (1.0 - 1e-12)) return m * base;
        }
    }
    return std::pow(10.0, expoente + 2);
}

double calcularTiques(double inicio, double fim, double pixels, double espaco, std::vector<double>& valores) {
    valores.clear();
    if (!std::isfinite(inicio) || !std::isfinite(fim) || !(fim > inicio) || !(pixels > 0.0) || !(espaco > 0.0)) {
        return 0.0;
    }
    // A range of 100 over 400 px with espaco 60 needs at least 15, so the step is 20 and 0 to 100
    // gets six ticks.
    const double passo = passoRedondo((fim - inicio) * espaco / pixels);
    if (!(passo > 0.0) || !std::isfinite(passo)) return 0.0;
    // The 1e-9 slack keeps ticks on the range ends despite rounding in the division.
    const double k0 = std::ceil(inicio / passo - 1e-9);
    const double k1 = std::floor(fim / passo + 1e-9);
    // Sem precisão para distinguir tiques vizinhos, ou quantidade absurda: nenhum.
    if (!(k1 >= k0) || k1 - k0 > 10000.0 || k0 + 1.0 == k0) return 0.0;
    const int n = static_cast<int>(k1 - k0) + 1;
    for (int i = 0; i < n; ++i) {
        // Multiplying an index avoids the error that repeated addition of passo would build up.
        const double k = k0 + i;
        valores.push_back(k == 0.0 ? 0.0 : k * passo);
    }
    return passo;
}

int formatarTiquePadrao(double valor, char* texto, int tamanho, void* dados) {
    if (tamanho <= 0) return 0;
    const double passo = dados ? *static_cast<const double*>(dados) : 0.0;
    int casas = 0;
    if (passo > 0.0 && std::isfinite(passo)) {
        // Step 0.05 gives 2 decimals, 0.1 gives 1 and 20 gives 0.
        casas = std::clamp(static_cast<int>(std::ceil(-std::log10(passo) - 1e-9)), 0, 15);
    }
    if (valor == 0.0) valor = 0.0;  // sem "-0"
    const auto r = std::to_chars(texto, texto + tamanho - 1, valor, std::chars_format::fixed, casas);
    // A number that does not fit leaves an empty label and returns 0.
    char* fim = r.ec == std::errc() ? r.ptr : texto;
    std::replace(texto, fim, '.', ',');
    *fim = '\0';
    return static_cast<int>(fim - texto);
}

int formatarTiqueCompacto(double valor, char* texto, int tamanho) {
    if (tamanho <= 0) return 0;
    if (valor == 0.0) valor = 0.0;  // sem "-0"
    char bruto[32];
    const auto r = std::to_chars(bruto, bruto + sizeof bruto, valor, std::chars_format::scientific, 2);
    std::string numero(bruto, r.ec == std::errc() ? r.ptr : bruto);
    const std::size_t e = numero.find('e');
    if (e != std::string::npos) {
        std::string mantissa = numero.substr(0, e);
        std::string expoente = numero.substr(e + 1);
        // Requiring a point protects the integer digits: "1.50" becomes "1.5" and "1.00" becomes
        // "1".
        while (mantissa.find('.') != std::string::npos && (mantissa.back() == '0' || mantissa.back() == '.'))
            mantissa.pop_back();
        const bool negativo = !expoente.empty() && expoente[0] == '-';
        if (!expoente.empty() && (expoente[0] == '+' || expoente[0] == '-')) expoente.erase(0, 1);
        while (expoente.size() > 1 && expoente[0] == '0') expoente.erase(0, 1);
        numero = mantissa + "e" + (negativo ? "-" : "") + expoente;
    }
    std::replace(numero.begin(), numero.end(), '.', ',');
    // Unlike the default formatter, a short buffer gets a truncated label.
    const std::size_t n = std::min(numero.size(), static_cast<std::size_t>(tamanho - 1));
    std::memcpy(texto, numero.data(), n);
    texto[n] = '\0';
    return static_cast<int>(n);
}

int compactarRotulo(double valor, char* texto, int tamanho) {
    if (tamanho <= 0) return 0;
    // texto must already hold the label; the search stops at tamanho.
    const int n = static_cast<int>(strnlen(texto, static_cast<std::size_t>(tamanho)));
    if (n <= larguraMaximaDoRotulo) return n;
    return formatarTiqueCompacto(valor, texto, tamanho);
}

}  // namespace grafico
