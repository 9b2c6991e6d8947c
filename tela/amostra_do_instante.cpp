/*
 * Converts a time offset into an absolute sample index, or nothing when it cannot be represented.
 */
#include "tela/amostra_do_instante.h"

#include <cmath>

namespace tela {

std::optional<std::uint64_t> amostraDoInstante(std::uint64_t primeira, double segundos, double taxa) {
    const double posicao = segundos * taxa;
    // Staying below 2^63 keeps the cast defined.
    if (!std::isfinite(posicao) || posicao < 0.0 || posicao >= 9.0e18) return std::nullopt;
    const auto deslocamento = static_cast<std::uint64_t>(posicao);
    if (deslocamento > UINT64_MAX - primeira) return std::nullopt;
    return primeira + deslocamento;
}

}  // namespace tela
