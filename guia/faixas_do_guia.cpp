/*
 * Turns motor phases, timed in seconds of the guided result, into coloured and labelled bands on
 * the chart's time axis, dropping those outside the visible range.
 */
#include "guia/faixas_do_guia.h"

#include <array>

#include "guia/corrente_partida.h"

namespace nucleo {

namespace {

constexpr std::array<CoresDaFase, 4> kCores{{
    {0xE0605A, 0xFF9A90, 0.16f},
    {0x6FB3F2, 0xA6D4FF, 0.08f},
    {0xB0B0B0, 0xDADADA, 0.08f},
    {0x7CC47F, 0xA8E8AA, 0.08f},
}};
constexpr std::int32_t kExpansao = 1;

}  // namespace

const CoresDaFase& coresDaFase(std::int32_t tipo) {
    return kCores[tipo >= 0 && tipo < static_cast<std::int32_t>(kCores.size()) ? static_cast<std::size_t>(tipo) : 0];
}

std::vector<FaixaNoGrafico> faixasNoGrafico(const std::vector<FaseMotor>& fases, double taxaDoResultado,
                                            std::uint64_t primeira, std::uint64_t amostraDaVista,
                                            double taxaDoTrecho, double minimo, double maximo) {
    std::vector<FaixaNoGrafico> faixas;
    // Converted to double before subtracting, because the unsigned difference would wrap when the
    // view sample comes after the first one. With both rates 1000, primeira 2000 and
    // amostraDaVista 3000, a phase starting at 0.5 s lands at (500 - 1000) / 1000 = -0.5 s.
    const double base = static_cast<double>(primeira) - static_cast<double>(amostraDaVista);
    for (const FaseMotor& f : fases) {
        FaixaNoGrafico b;
        b.de = (taxaDoResultado * f.inicio + base) / taxaDoTrecho;
        b.ate = (taxaDoResultado * f.fim + base) / taxaDoTrecho;
        // A band that only touches a limit stays.
        if (b.ate < minimo || b.de > maximo) continue;
        b.tipo = f.tipo;
        b.pms = f.tipo == kExpansao;
        b.rotulo = b.pms ? "PMS, " + nomeDaFase(f.tipo) : nomeDaFase(f.tipo);
        faixas.push_back(std::move(b));
    }
    return faixas;
}

}  // namespace nucleo
