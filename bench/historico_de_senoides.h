#pragma once
// O histórico vivo cheio das bancadas de quadro: 2^26 amostras (50 s a 1,34 MS/s), dando
// a volta, com uma senoide com ruído em cada canal ligado.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/historico.h"

inline constexpr unsigned kBitsDoHistoricoCheio = 26;
inline constexpr double kTaxaDoHistoricoCheio = static_cast<double>(std::uint64_t{1} << kBitsDoHistoricoCheio) / 50.0;

// Os `ligados` primeiros canais ligados (os outros desligados e sem dados), cada um
// `defasagem` radianos depois do anterior.
inline nucleo::Historico historicoDeSenoides(int ligados, double defasagem) {
    nucleo::Historico h(kBitsDoHistoricoCheio);
    nucleo::AjustesAquisicao a;
    for (int c = 0; c < nucleo::Historico::canais; ++c)
        a.canais[static_cast<std::size_t>(c)] = {c < ligados ? 1 : 0, 8, 127, 0};
    h.novoTrecho(kTaxaDoHistoricoCheio, 0.0, 0, a);
    constexpr std::size_t n = 1 << 20;
    std::array<std::vector<std::uint8_t>, nucleo::Historico::canais> blocos;
    std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
    std::uint32_t ruido = 12345;
    for (int c = 0; c < ligados; ++c) {
        std::vector<std::uint8_t>& bloco = blocos[static_cast<std::size_t>(c)];
        bloco.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            ruido = ruido * 1664525u + 1013904223u;
            const double fase = static_cast<double>(i) * 0.0005 + defasagem * static_cast<double>(c);
            bloco[i] = static_cast<std::uint8_t>(127.0 + 100.0 * std::sin(fase) + (ruido >> 28));
        }
        codigos[static_cast<std::size_t>(c)] = bloco.data();
    }
    for (std::uint64_t k = 0; k < (std::uint64_t{1} << kBitsDoHistoricoCheio) / n + 1; ++k) h.acrescentar(codigos, n);
    return h;
}
