/*
 * Narrows the series to float for calcularEspectro and asks it for three peaks.
 */
#include "analise/perfil/frequencias_do_sinal.h"

namespace nucleo {

std::vector<Pico> frequenciasMaisFortes(std::span<const double> serie, double taxa) {
    constexpr std::uint64_t kPicos = 3;
    const std::vector<float> copia(serie.begin(), serie.end());
    return calcularEspectro(copia, taxa, kPicos).picos;
}

}  // namespace nucleo
