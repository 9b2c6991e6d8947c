#pragma once
// Sinais sintéticos e atalhos para as análises do perfil.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analise/perfil/analise_perfil.h"

namespace perfil_teste {

// f(t) amostrada à taxa por "segundos".
inline std::vector<double> amostrar(double segundos, double taxa, const std::function<double(double)>& f) {
    std::vector<double> v(static_cast<std::size_t>(std::llround(segundos * taxa)));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = f(static_cast<double>(i) / taxa);
    return v;
}

// Onda quadrada que fica em "baixo" uma fração do período, começando em alto.
inline std::vector<double> quadrada(double hz, double fracaoBaixo, double baixo, double alto, double segundos,
                                    double taxa) {
    return amostrar(segundos, taxa, [=](double t) {
        const double fase = t * hz - std::floor(t * hz);
        return fase < 1.0 - fracaoBaixo ? alto : baixo;
    });
}

inline double seno(double t, double hz, double fase = 0.0) { return std::sin(2.0 * std::numbers::pi * hz * t + fase); }

struct Canais {
    nucleo::SeriesDosCanais series;
    nucleo::UnidadesDosCanais unidades;
};

inline nucleo::ResultadoAnalise analisar(const nucleo::AnalisePerfil& analise, const Canais& c, double taxa) {
    return nucleo::analisarPerfil(analise, c.series, taxa, c.unidades);
}

// Tipo lendo CH1 (e CH2, CH3 como b e c).
inline nucleo::ResultadoAnalise analisarTipo(int tipo, std::vector<double> a, double taxa, std::string unidade = "V",
                                             std::vector<double> b = {}, std::vector<double> c = {}) {
    nucleo::AnalisePerfil p;
    p.tipo = tipo;
    p.a = 0;
    p.b = 1;
    p.c = 2;
    Canais canais;
    canais.series = {std::move(a), std::move(b), std::move(c), {}};
    canais.unidades[0] = std::move(unidade);
    return analisar(p, canais, taxa);
}

// A linha do item; nula quando não há.
inline const nucleo::LinhaResultado* linha(const nucleo::ResultadoAnalise& r, const std::string& item) {
    for (const nucleo::LinhaResultado& l : r.linhas)
        if (l.item == item) return &l;
    return nullptr;
}

// O número no começo de um texto com vírgula decimal ("49,98 A" dá 49,98).
inline double numero(std::string texto) {
    for (char& c : texto)
        if (c == ',') c = '.';
    return std::stod(texto);
}

inline std::vector<std::string> itens(const nucleo::ResultadoAnalise& r) {
    std::vector<std::string> v;
    for (const nucleo::LinhaResultado& l : r.linhas) v.push_back(l.item);
    return v;
}

}  // namespace perfil_teste
