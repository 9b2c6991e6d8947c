#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "analise/medidas/barramento_linha.h"

// O arquivo que o sigrok-cli lê nas comparações dos barramentos: um byte por amostra com o
// mesmo bit que o nosso decodificador vê (os limiares dele); falso quando o nível não muda.
namespace medicao {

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

}  // namespace medicao
