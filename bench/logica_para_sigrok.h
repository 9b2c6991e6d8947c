#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analise/medidas/barramento_linha.h"

// Peças das comparações dos barramentos com o sigrok-cli.
namespace medicao {

// O arquivo que o sigrok-cli lê: um byte por amostra com o mesmo bit que o nosso
// decodificador vê (os limiares dele); falso quando o nível não muda.
inline bool gravarLogica(const std::filesystem::path& arquivo, const std::vector<std::uint8_t>& codigos,
                         double limiarBaixo, double limiarAlto, bool altoEUm) {
    const std::optional<nucleo::LinhaDigital> linha = nucleo::linhaDosCodigos(codigos, limiarBaixo, limiarAlto);
    if (!linha) {
        std::cerr << "a captura não muda de nível\n";
        return false;
    }
    std::vector<char> logica(codigos.size());
    for (std::size_t k = 0; k < linha->segmentos(); ++k)
        std::fill(logica.begin() + static_cast<std::ptrdiff_t>(linha->transicoes[k]),
                  logica.begin() + static_cast<std::ptrdiff_t>(linha->fimDoSegmento(k)),
                  linha->nivelDoSegmento(k) == altoEUm ? 1 : 0);
    std::ofstream(arquivo, std::ios::binary).write(logica.data(), static_cast<std::streamsize>(logica.size()));
    return true;
}

// Os quadros lidos por nós, entre as duas etapas: uma linha de números por quadro.
inline void gravarLinhas(const std::filesystem::path& arquivo, const std::vector<std::vector<std::uint64_t>>& linhas) {
    std::ofstream f(arquivo);
    for (const std::vector<std::uint64_t>& l : linhas) {
        for (std::size_t k = 0; k < l.size(); ++k) f << (k ? " " : "") << l[k];
        f << '\n';
    }
}

inline std::vector<std::vector<std::uint64_t>> lerLinhas(const std::filesystem::path& arquivo) {
    std::vector<std::vector<std::uint64_t>> linhas;
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha)) {
        std::istringstream l(linha);
        std::vector<std::uint64_t> numeros;
        std::uint64_t x = 0;
        while (l >> x) numeros.push_back(x);
        linhas.push_back(std::move(numeros));
    }
    return linhas;
}

// Os segundos de n execuções de f, do menor ao maior.
template <class F>
std::vector<double> temposDe(int n, F&& f) {
    std::vector<double> tempos;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        tempos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos;
}

}  // namespace medicao
