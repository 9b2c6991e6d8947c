/*
 * Builds the linear scale of a channel in two steps, raw code to volts and then volts to
 * transducer units, which CanalPerfil::escala chains with the channel's own settings.
 */
#include "nucleo/escala.h"

#include <algorithm>
#include <array>

#include "nucleo/perfil.h"

namespace nucleo {

namespace {
constexpr std::array<double, kIndicesVoltDiv> kVoltDiv = {0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                                          0.2,   0.5,   1.0,  2.0,  5.0,  10.0};
}

double voltsPorDivisao(int indice) {
    return kVoltDiv[static_cast<std::size_t>(std::clamp(indice, 0, kIndicesVoltDiv - 1))];
}

Escala escalaEmVolts(int voltDiv, int zero, double ponta, bool inverter) {
    double ganho = voltsPorDivisao(voltDiv) * 8.0 / 255.0 * ponta;
    if (inverter) ganho = -ganho;
    // The offset uses the gain after inversion, so code zero reads 0 V with either sign: at 1 V
    // per division, ponta 1 and zero 128, ganho is about 0.03137 and the offset about -4.016.
    return {ganho, -static_cast<double>(zero) * ganho};
}

Escala escalaNoTransdutor(const Escala& volts, const std::string& unidade, double voltsPorUnidade,
                          double voltsNoZero) {
    if (unidade.empty() || voltsPorUnidade == 0.0) return volts;
    return {volts.ganho / voltsPorUnidade, (volts.deslocamento - voltsNoZero) / voltsPorUnidade};
}

Escala CanalPerfil::escala() const {
    return escalaNoTransdutor(escalaEmVolts(volt_div, zero, ponta, inverter), unidade, volts_por_unidade,
                              volts_no_zero);
}

std::string CanalPerfil::textoUnidade() const {
    if (pinca) return "A";
    return unidade.empty() ? "V" : unidade;
}

}  // namespace nucleo
