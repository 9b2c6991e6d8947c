/*
 * Binary-searches a sorted sample list for a strict neighbour, and converts time offsets to sample
 * indices.
 */
#include "tela/amostra_vizinha.h"

#include <algorithm>
#include <cmath>

namespace tela {

std::optional<std::uint64_t> amostraVizinha(std::span<const std::uint64_t> amostras, std::uint64_t agora, int direcao) {
    if (direcao < 0) {
        // With {10, 20, 30} and agora 20, this lands on 20, so 10 is returned.
        const auto p = std::lower_bound(amostras.begin(), amostras.end(), agora);
        if (p == amostras.begin()) return std::nullopt;
        return *(p - 1);
    }
    // Skips entries equal to agora; direction zero also comes here.
    const auto p = std::upper_bound(amostras.begin(), amostras.end(), agora);
    if (p == amostras.end()) return std::nullopt;
    return *p;
}

std::optional<std::uint64_t> amostraDoInstante(std::uint64_t primeira, double segundos, double taxa) {
    const double posicao = segundos * taxa;
    if (!std::isfinite(posicao) || posicao < 0.0 || posicao >= 9.0e18) return std::nullopt;
    // Truncates: 0.5 s at 25 Hz gives 12.
    const auto deslocamento = static_cast<std::uint64_t>(posicao);
    // Tested before adding, because the unsigned sum would wrap.
    if (deslocamento > UINT64_MAX - primeira) return std::nullopt;
    return primeira + deslocamento;
}

}  // namespace tela
