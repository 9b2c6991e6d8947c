#include "analise/roda/analise_roda.h"

#include <span>
#include <utility>

namespace nucleo {

AnaliseRoda analisarRoda(const std::uint8_t* codigos, std::size_t n, double taxa, const Escala& escala) {
    if (n < 2 || !(taxa > 0.0)) return AnaliseRoda{};
    bool paraBaixo = true;
    std::vector<Pulso> pulsos =
        pulsosDoCanal(std::span<const std::uint8_t>(codigos, n), taxa, escala.ganho < 0.0, paraBaixo);
    return analisarDentesDaRoda(std::move(pulsos), taxa, paraBaixo);
}

}  // namespace nucleo
