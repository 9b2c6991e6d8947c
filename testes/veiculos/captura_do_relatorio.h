#pragma once
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "nucleo/captura.h"

// Capturas pequenas feitas na memória para o relatório e as suas ondas.
struct CapturaDeTeste {
    // `canais` canais gravados (CH1 em diante), n amostras de código(i) cada.
    static nucleo::Captura feita(int canais, std::uint64_t n, double janela, double taxa = 1000.0,
                                 std::uint64_t disparo = 0,
                                 const std::function<std::uint8_t(std::uint64_t)>& codigo = onda) {
        nucleo::Captura c;
        c.taxa = taxa;
        c.amostras = n;
        c.disparo = disparo;
        c.instante = 1.7e9;
        c.perfil.nome = "Teste";
        c.perfil.janela_s = janela;
        c.perfil.pre_disparo = 0.4;
        for (int k = 0; k < canais; ++k) {
            c.perfil.canais[static_cast<std::size_t>(k)].ligado = true;
            c.perfil.canais[static_cast<std::size_t>(k)].nome = "Sinal " + std::to_string(k + 1);
            auto& dados = c.dados[static_cast<std::size_t>(k)];
            dados.resize(n);
            for (std::uint64_t i = 0; i < n; ++i) dados[i] = codigo(i);
        }
        return c;
    }
    // Dente de serra de 50 a 199.
    static std::uint8_t onda(std::uint64_t i) { return static_cast<std::uint8_t>(50 + i % 150); }
};

inline std::size_t contar(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (std::size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + trecho.size())) ++n;
    return n;
}

// Os grupos 1 de cada acerto da expressão.
inline std::vector<std::string> achados(const std::string& texto, const std::string& expressao) {
    std::vector<std::string> r;
    const std::regex re(expressao);
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), re); it != std::sregex_iterator(); ++it)
        r.push_back((*it)[1].str());
    return r;
}
