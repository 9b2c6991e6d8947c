/*
 * Measures the offset between the two channels of a difference pair from one stretch of raw 8-bit
 * codes, and returns either a correction or a refusal with its message. The checks run in order:
 * enabled channels and samples, codes inside the range, then a mean difference small enough to be
 * an offset. The key is built only on success, from the same profile and settings that were
 * measured.
 */
#include "analise/medidas/zero_da_diferenca.h"

#include <algorithm>
#include <cmath>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/diferenca.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"

namespace tela {

namespace {

constexpr double kPassosDoZero = 13.0;

bool foraDaEscala(std::span<const std::uint8_t> codigos) {
    return std::any_of(codigos.begin(), codigos.end(), [](std::uint8_t c) { return c == 0 || c == 255; });
}

}  // namespace

ZeroDaDiferenca zerarDiferencaNoTrecho(const nucleo::Perfil& perfil, const nucleo::AjustesAquisicao& ajustes,
                                       std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    const nucleo::ParDiferenca par(perfil);
    // The pair's channel numbers index ajustes.canais, so the range test must come before ligado
    // is read.
    const auto canalOk = [](int c) { return c >= 0 && c < nucleo::canaisAquisicao; };
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0 || !canalOk(par.a) || !canalOk(par.b) ||
        !ajustes.canais[static_cast<std::size_t>(par.a)].ligado || !ajustes.canais[static_cast<std::size_t>(par.b)].ligado)
        return {false, 0.0, {}, "Não há sinal para zerar"};
    a = a.first(n);
    b = b.first(n);
    // A code of 0 or 255 may stand for a voltage beyond the range, which would bias the mean, so
    // one such sample refuses the whole stretch.
    if (foraDaEscala(a) || foraDaEscala(b)) return {false, 0.0, {}, "Não zerou: há um canal fora da escala"};
    const auto escala = [&](int c, double ponta, bool inverter) {
        const nucleo::CanalAquisicao& k = ajustes.canais[static_cast<std::size_t>(c)];
        return nucleo::escalaEmVolts(std::clamp(k.vdiv, 0, nucleo::kIndicesVoltDiv - 1), k.zero, ponta, inverter);
    };
    const nucleo::Escala ea = escala(par.a, par.pontaA, par.inverterA);
    const nucleo::Escala eb = escala(par.b, par.pontaB, par.inverterB);
    const double m = nucleo::medirDiferenca(a, b, ea, eb, 0.0).media;
    // With gains of 0.04 and 0.02 the limit is 13 x 0.04 = 0.52 V. The negated comparison also
    // refuses a NaN mean.
    if (!(std::fabs(m) <= kPassosDoZero * std::max(std::fabs(ea.ganho), std::fabs(eb.ganho))))
        return {false, 0.0, {},
                "Não zerou: a diferença é de " + nucleo::formatarNumero(m, 2) + " V. Ponha as duas pontas no mesmo ponto"};
    return {true, m, nucleo::chaveZeroDiferenca(perfil, ajustes), "Diferença zerada. Agora ponha cada ponta no seu lugar"};
}

}  // namespace tela
