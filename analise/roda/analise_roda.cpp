/*
 * Gives the wheel analysis its entry points, for raw channel codes or for a ready list of pulses.
 * Both end in analisarDentesDaRoda, except codes that look inductive, which take their own path.
 * pulsosDaRoda stops earlier and hands back the plain start and width pairs.
 */
#include "analise/roda/analise_roda.h"

#include <span>
#include <utility>

#include "analise/roda/roda_indutiva.h"

namespace nucleo {

AnaliseRoda analisarRoda(const std::uint8_t* codigos, std::size_t n, double taxa, const Escala& escala) {
    // Written as a negation so that a NaN rate is refused too.
    if (n < 2 || !(taxa > 0.0)) return AnaliseRoda{};
    if (pareceIndutivo(codigos, n, escala)) return analisarCodigosIndutivos(codigos, n, taxa, escala).analise;
    bool paraBaixo = true;
    std::vector<Pulso> pulsos =
        pulsosDoCanal(std::span<const std::uint8_t>(codigos, n), taxa, escala.ganho < 0.0, paraBaixo);
    return analisarDentesDaRoda(std::move(pulsos), taxa, paraBaixo);
}

AnaliseRoda analisarPulsosDaRoda(const std::vector<PulsoRoda>& pulsos, double taxa, bool pulsoParaBaixo) {
    // The core takes its list over, so the caller's const list is copied into a new one.
    std::vector<Pulso> lista;
    lista.reserve(pulsos.size());
    for (const PulsoRoda& p : pulsos) lista.push_back(Pulso{p.inicio, p.largura, false});
    return analisarDentesDaRoda(std::move(lista), taxa, pulsoParaBaixo);
}

std::vector<PulsoRoda> pulsosDaRoda(const std::uint8_t* codigos, std::size_t n, double taxa) {
    std::vector<PulsoRoda> lista;
    if (n < 2 || !(taxa > 0.0)) return lista;
    bool paraBaixo = true;
    const std::vector<Pulso> pulsos = pulsosDoCanal(std::span<const std::uint8_t>(codigos, n), taxa, false, paraBaixo);
    lista.reserve(pulsos.size());
    for (const Pulso& p : pulsos) lista.push_back(PulsoRoda{p.inicio, p.largura});
    return lista;
}

}  // namespace nucleo
